#ifndef ORBISK_SRC_DRIVERS_MOBOTIX_DEVICE_H
#define ORBISK_SRC_DRIVERS_MOBOTIX_DEVICE_H

#include "drivers/mobotix/client.h"

#include "orbisk/device.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace MOBOTIX {

// A camera whose section "general" lists its image sizes with the sizes it accepts. The constructor reads
// the property cache; a camera of another family throws Poco::ProtocolException("Is not a MOBOTIX device").
class Device : public Orbisk::Device {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    // Every camera of the family has the three controls.
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control() override;
    boost::shared_ptr<Orbisk::Media_Control> media_control() override;
    // Whether a head is attached to the serial port cannot be told.
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control() override;
    Device_Information device_information() override;

private:
    bool recognise_();

    boost::shared_ptr<Client> client_;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control_;
    boost::shared_ptr<Orbisk::Media_Control> media_control_;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control_;
};

} // namespace MOBOTIX
} // namespace Orbisk

#endif

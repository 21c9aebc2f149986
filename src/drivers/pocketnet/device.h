#ifndef ORBISK_SRC_DRIVERS_POCKETNET_DEVICE_H
#define ORBISK_SRC_DRIVERS_POCKETNET_DEVICE_H

#include "drivers/pocketnet/client.h"

#include "orbisk/device.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace PocketNet {

// A 3S IP camera, recognised by its brand and product type. The constructor reads the property cache; a
// camera of another family throws Poco::ProtocolException("Is not a 3S IP camera").
class Device : public Orbisk::Device {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    // Only for a camera that reports its sensor's TV standard.
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control() override;
    boost::shared_ptr<Orbisk::Media_Control> media_control() override;
    // Only for a camera that reports PTZ as enabled.
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control() override;
    // A camera that reports no firmware version throws Poco::NotFoundException; the other fields are empty
    // when missing, the serial number always.
    Device_Information device_information() override;

private:
    boost::shared_ptr<Client> client_;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control_;
    boost::shared_ptr<Orbisk::Media_Control> media_control_;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control_;
};

} // namespace PocketNet
} // namespace Orbisk

#endif

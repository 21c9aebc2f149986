#ifndef ORBISK_SRC_DRIVERS_EDIMAX_DEVICE_H
#define ORBISK_SRC_DRIVERS_EDIMAX_DEVICE_H

#include "drivers/edimax/client.h"

#include "orbisk/device.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace Edimax {

// An Edimax network camera, recognised by its brand and product type. The constructor reads the property
// cache; a camera of another family throws Poco::ProtocolException("Is not an Edimax IP camera").
class Device : public Orbisk::Device {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control() override;
    boost::shared_ptr<Orbisk::Media_Control> media_control() override;
    // Only for a camera that reports PTZ.
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control() override;
    // The serial number is the MAC address of the first interface; what is missing reads empty.
    Device_Information device_information() override;

private:
    boost::shared_ptr<Client> client_;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control_;
    boost::shared_ptr<Orbisk::Media_Control> media_control_;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control_;
};

} // namespace Edimax
} // namespace Orbisk

#endif

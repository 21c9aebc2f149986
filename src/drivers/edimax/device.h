#ifndef ORBISK_SRC_DRIVERS_EDIMAX_DEVICE_H
#define ORBISK_SRC_DRIVERS_EDIMAX_DEVICE_H

#include "drivers/cgi/device.h"
#include "drivers/edimax/client.h"
#include "drivers/edimax/imaging_control.h"
#include "drivers/edimax/media_control.h"
#include "drivers/edimax/ptz_control.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace Edimax {

// An Edimax network camera, recognised by its brand and product type. The constructor reads the property
// cache; a camera of another family throws Poco::ProtocolException("Is not an Edimax IP camera").
class Device : public CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control> {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    // The serial number is the MAC address of the first interface; what is missing reads empty.
    Device_Information device_information() override;

private:
    // PTZ only for a camera that reports it.
    bool has_ptz_() override;
};

} // namespace Edimax
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_POCKETNET_DEVICE_H
#define ORBISK_SRC_DRIVERS_POCKETNET_DEVICE_H

#include "drivers/cgi/device.h"
#include "drivers/pocketnet/client.h"
#include "drivers/pocketnet/imaging_control.h"
#include "drivers/pocketnet/media_control.h"
#include "drivers/pocketnet/ptz_control.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace PocketNet {

// A 3S IP camera, recognised by its brand and product type. The constructor reads the property cache; a
// camera of another family throws Poco::ProtocolException("Is not a 3S IP camera").
class Device : public CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control> {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    // A camera that reports no firmware version throws Poco::NotFoundException; the other fields are empty
    // when missing, the serial number always.
    Device_Information device_information() override;

private:
    // Imaging only for a camera that reports its sensor's TV standard, PTZ for one that reports PTZ as
    // enabled.
    bool has_imaging_() override;
    bool has_ptz_() override;
};

} // namespace PocketNet
} // namespace Orbisk

#endif

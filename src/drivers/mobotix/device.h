#ifndef ORBISK_SRC_DRIVERS_MOBOTIX_DEVICE_H
#define ORBISK_SRC_DRIVERS_MOBOTIX_DEVICE_H

#include "drivers/cgi/device.h"
#include "drivers/mobotix/client.h"
#include "drivers/mobotix/imaging_control.h"
#include "drivers/mobotix/media_control.h"
#include "drivers/mobotix/ptz_control.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace MOBOTIX {

// A camera whose section "general" lists its image sizes with the sizes it accepts. The constructor reads
// the property cache; a camera of another family throws Poco::ProtocolException("Is not a MOBOTIX device").
class Device : public CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control> {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    // Every camera of the family has the three controls: whether a head is attached to the serial port
    // cannot be told.
    Device_Information device_information() override;

private:
    bool recognise_();
};

} // namespace MOBOTIX
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_LG_DEVICE_H
#define ORBISK_SRC_DRIVERS_LG_DEVICE_H

#include "drivers/cgi/device.h"
#include "drivers/lg/client.h"
#include "drivers/lg/imaging_control.h"
#include "drivers/lg/media_control.h"
#include "drivers/lg/ptz_control.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace LG {

// An LG camera, recognised by the firmware version among the answers of its cache commands; a camera of
// another family throws Poco::ProtocolException("Is not a LG IP camera"). Its controls exist as its
// capability words say.
class Device : public CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control> {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    Device_Information device_information() override;

private:
    bool recognise_();
    // Imaging with a video input that reports imaging features.
    bool has_imaging_() override;
    // Media with an audio or a video input.
    bool has_media_() override;
    // PTZ when the camera reports PTZ support.
    bool has_ptz_() override;
};

} // namespace LG
} // namespace Orbisk

#endif

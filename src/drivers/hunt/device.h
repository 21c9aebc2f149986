#ifndef ORBISK_SRC_DRIVERS_HUNT_DEVICE_H
#define ORBISK_SRC_DRIVERS_HUNT_DEVICE_H

#include "drivers/cgi/device.h"
#include "drivers/hunt/client.h"
#include "drivers/hunt/imaging_control.h"
#include "drivers/hunt/media_control.h"
#include "drivers/hunt/ptz_control.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace Hunt {

// A Hunt camera, recognised by the firmware version of "/GetVer.cgi"; a camera of another family throws
// Poco::ProtocolException("Is not a Hunt device"). Its controls exist as its camera type says.
class Device : public CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control> {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    // The manufacturer alone; no request is sent.
    Device_Information device_information() override;

private:
    bool recognise_();
    // Imaging with a video input; media with an audio or a video input; PTZ when the camera reports it.
    bool has_imaging_() override;
    bool has_media_() override;
    bool has_ptz_() override;
};

} // namespace Hunt
} // namespace Orbisk

#endif

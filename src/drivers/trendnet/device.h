#ifndef ORBISK_SRC_DRIVERS_TRENDNET_DEVICE_H
#define ORBISK_SRC_DRIVERS_TRENDNET_DEVICE_H

#include "drivers/cgi/device.h"
#include "drivers/trendnet/client.h"
#include "drivers/trendnet/imaging_control.h"
#include "drivers/trendnet/media_control.h"
#include "drivers/trendnet/ptz_control.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace TRENDnet {

// A TRENDnet network camera, recognised by its product type. The constructor reads the property cache; a
// camera without one throws Poco::ProtocolException("Is not a TRENDnet device"), one of another product
// type Poco::ProtocolException("Unsupported product type", type).
class Device : public CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control> {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    Device_Information device_information() override;

private:
    bool recognise_();
    // Imaging for a camera with a video stream, media for one with video or audio, PTZ for one with pan
    // and tilt.
    bool has_imaging_() override;
    bool has_media_() override;
    bool has_ptz_() override;
    bool has_(const char* capability);
    bool has_video_();
};

} // namespace TRENDnet
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_EDIMAX_MEDIA_CONTROL_H
#define ORBISK_SRC_DRIVERS_EDIMAX_MEDIA_CONTROL_H

#include "drivers/edimax/client.h"

#include "orbisk/media_control.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace Edimax {

// One video source with MJPEG configurations at the resolutions of the camera's first image stream, read
// once by the constructor; video is a sequence of snapshots over HTTP. No audio.
class Media_Control : public Orbisk::Media_Control {
public:
    explicit Media_Control(const boost::shared_ptr<Client>& client);

    std::vector<Video_Source> video_sources() override;
    std::vector<Video_Encoder_Config> video_encoder_configs() override;
    // MJPEG only; the frame rate goes to the camera's nearest step at or below it (30 when open).
    void select_video_encoder_config(const Video_Encoder_Config& config) override;
    // One snapshot per request, requested again after each; the transport is not used.
    boost::shared_ptr<Media_Session> start_video_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;

    using Orbisk::Media_Control::start_video_stream;

private:
    boost::shared_ptr<Client> client_;
    std::vector<Video_Resolution> resolutions_;
};

} // namespace Edimax
} // namespace Orbisk

#endif

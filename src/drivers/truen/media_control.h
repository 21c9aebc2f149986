#ifndef ORBISK_SRC_DRIVERS_TRUEN_MEDIA_CONTROL_H
#define ORBISK_SRC_DRIVERS_TRUEN_MEDIA_CONTROL_H

#include "drivers/truen/client.h"

#include "orbisk/media_control.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Orbisk {
namespace Truen {

// One video source with H.264 (over RTSP) and MJPEG (over HTTP) configurations at the resolutions the
// camera reports for each stream; G.711 audio over RTSP when the camera has audio. The configurations are
// fixed at construction; their tokens name the encoding and the resolution's bit ("h0", "m17").
class Media_Control : public Orbisk::Media_Control {
public:
    explicit Media_Control(const boost::shared_ptr<Client>& client);

    std::vector<Audio_Source> audio_sources() override;
    std::vector<Video_Source> video_sources() override;
    std::vector<Audio_Encoder_Config> audio_encoder_configs() override;
    std::vector<Video_Encoder_Config> video_encoder_configs() override;
    // G.711 mu-law only.
    void select_audio_encoder_config(const Audio_Encoder_Config& config) override;
    // H.264 or MJPEG; the resolution's bit is the token's, and the selected encoding decides the next
    // video stream.
    void select_video_encoder_config(const Video_Encoder_Config& config) override;
    boost::shared_ptr<Media_Session> start_audio_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;
    // Empty before a video configuration is selected.
    boost::shared_ptr<Media_Session> start_video_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;

    using Orbisk::Media_Control::start_audio_stream;
    using Orbisk::Media_Control::start_video_stream;

private:
    void add_video_configs_();
    // The camera's RTSP port, or 0 (554) when it does not report one or reports 0.
    std::uint16_t rtsp_port_();

    boost::shared_ptr<Client> client_;
    std::vector<Audio_Encoder_Config> audio_configs_;
    std::vector<Video_Encoder_Config> video_configs_;
    Video_Encoding active_video_encoding_ = static_cast<Video_Encoding>(0);
};

} // namespace Truen
} // namespace Orbisk

#endif

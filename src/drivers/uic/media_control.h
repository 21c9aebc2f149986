#ifndef ORBISK_SRC_DRIVERS_UIC_MEDIA_CONTROL_H
#define ORBISK_SRC_DRIVERS_UIC_MEDIA_CONTROL_H

#include "drivers/uic/client.h"

#include "orbisk/media_control.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace UIC {

// One video source with MJPEG configurations at the camera's resolutions, streamed over HTTP; audio, when
// the camera has it, over RTSP. The constructor reads the resolutions once.
class Media_Control : public Orbisk::Media_Control {
public:
    explicit Media_Control(const boost::shared_ptr<Client>& client);

    std::vector<Audio_Source> audio_sources() override;
    std::vector<Video_Source> video_sources() override;
    std::vector<Audio_Encoder_Config> audio_encoder_configs() override;
    std::vector<Video_Encoder_Config> video_encoder_configs() override;
    void select_audio_encoder_config(const Audio_Encoder_Config& config) override;
    // MJPEG only.
    void select_video_encoder_config(const Video_Encoder_Config& config) override;
    boost::shared_ptr<Media_Session> start_audio_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;
    // The transport is not used: the stream is HTTP.
    boost::shared_ptr<Media_Session> start_video_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;

    using Orbisk::Media_Control::start_audio_stream;
    using Orbisk::Media_Control::start_video_stream;

private:
    boost::shared_ptr<Client> client_;
    std::vector<Audio_Encoding> audio_encodings_;
    std::vector<Video_Encoding> video_encodings_;
    std::vector<Video_Resolution> video_resolutions_;
};

} // namespace UIC
} // namespace Orbisk

#endif

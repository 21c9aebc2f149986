#ifndef ORBISK_SRC_DRIVERS_LG_MEDIA_CONTROL_H
#define ORBISK_SRC_DRIVERS_LG_MEDIA_CONTROL_H

#include "drivers/lg/client.h"

#include "orbisk/media_control.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace LG {

// The configurations the camera's capability words name, built once by the constructor: video ones carry the
// camera's resolution names as tokens. Audio and video stream over RTSP from "/Master-0" on port 554.
class Media_Control : public Orbisk::Media_Control {
public:
    explicit Media_Control(const boost::shared_ptr<Client>& client);

    std::vector<Audio_Source> audio_sources() override;
    std::vector<Video_Source> video_sources() override;
    std::vector<Audio_Encoder_Config> audio_encoder_configs() override;
    std::vector<Video_Encoder_Config> video_encoder_configs() override;
    // The camera's audio configuration written back with the codec of the configuration, when it has one.
    void select_audio_encoder_config(const Audio_Encoder_Config& config) override;
    // The camera's master encoder configuration written back with codec, resolution name and quality; the
    // token must be one of the camera's resolution names.
    void select_video_encoder_config(const Video_Encoder_Config& config) override;
    boost::shared_ptr<Media_Session> start_audio_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;
    boost::shared_ptr<Media_Session> start_video_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;

    using Orbisk::Media_Control::start_audio_stream;
    using Orbisk::Media_Control::start_video_stream;

private:
    void init_audio_configs_();
    void init_video_configs_();

    boost::shared_ptr<Client> client_;
    std::vector<Audio_Encoder_Config> audio_configs_;
    std::vector<Video_Encoder_Config> video_configs_;
};

} // namespace LG
} // namespace Orbisk

#endif

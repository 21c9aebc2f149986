#ifndef ORBISK_SRC_DRIVERS_PSIA_MEDIA_CONTROL_H
#define ORBISK_SRC_DRIVERS_PSIA_MEDIA_CONTROL_H

#include "drivers/psia/encoder_configs.h"

#include "orbisk/media_control.h"

#include "psia/audio.h"
#include "psia/streaming.h"
#include "psia/video.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orbisk {
namespace PSIA {

// The media of a PSIA camera. The encoder configurations come from the streaming channels, read once at
// construction; the active audio channel is the first channel with an audio part and the active video
// channel the first with a video part. When one channel is both, the two roles share its audio, video and
// unicast parts (a unicast part only when the camera's channel had one), and each keeps its own copy of the
// rest: a stream start of one role enables the channel for that role only. Selections and stream starts
// edit a copy of the active channel, PUT it when something changed, and remember it only once the camera
// took it: had the edit been remembered first, a selection that the camera refused would be reported as
// active afterwards, and the same selection made again would send nothing and seem to succeed. A refusal of
// the credentials ends the source lists and the stream starts with Poco::Net::NotAuthenticatedException,
// where they would log it and go on; the construction and the selections let it pass as
// PSIA::Unauthorized_Error.
class Media_Control : public Orbisk::Media_Control {
public:
    // The audio and video services may be empty. The channel request's failures pass.
    Media_Control(const std::shared_ptr<::PSIA::Streaming>& streaming,
                  const std::shared_ptr<::PSIA::Audio>& audio, const std::shared_ptr<::PSIA::Video>& video);

    std::vector<Audio_Source> audio_sources() override;
    Audio_Source active_audio_source() override;
    std::vector<Video_Source> video_sources() override;
    Video_Source active_video_source() override;
    std::vector<Audio_Encoder_Config> audio_encoder_configs() override;
    Audio_Encoder_Config active_audio_encoder_config() override;
    std::vector<Video_Encoder_Config> video_encoder_configs() override;
    Video_Encoder_Config active_video_encoder_config() override;
    // Without the needed part, Poco::NotFoundException with the active getter's text; the camera's refusal
    // (PSIA::Error) and transport failures pass, and the remembered channel stays as it was.
    void select_audio_source(const Audio_Source& source) override;
    void select_video_source(const Video_Source& source) override;
    void select_audio_encoder_config(const Audio_Encoder_Config& config) override;
    void select_video_encoder_config(const Video_Encoder_Config& config) override;
    // A PSIA failure, or no channel with the part, is logged and gives an empty handle. An RTSP port outside
    // 1 to 65535 throws Poco::SyntaxException "Invalid RTSP port" before anything is written.
    boost::shared_ptr<Media_Session> start_audio_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;
    boost::shared_ptr<Media_Session> start_video_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;
    using Orbisk::Media_Control::start_audio_stream;
    using Orbisk::Media_Control::start_video_stream;

private:
    enum Role { audio_role, video_role };

    // The remembered channel of the role; null when no channel has the role's part.
    const ::PSIA::Streaming_Channel* active_(Role role) const;
    // The channel as the camera took it, for the role and, when one channel serves both, its shared parts
    // for the other.
    void remember_(Role role, const ::PSIA::Streaming_Channel& channel);
    // Applies the edit to a copy of the role's channel and, when it changed something, PUTs the copy and
    // remembers it. Throws Poco::NotFoundException with the text when the role has no channel.
    template <class Edit> void select_(Role role, const char* missing, Edit edit);
    boost::shared_ptr<Media_Session> start_stream_(Role role, const Log_Prefix& prefix,
                                                   Media_Listener& listener, RTP_Transport transport);

    std::shared_ptr<::PSIA::Streaming> streaming_;
    std::shared_ptr<::PSIA::Audio> audio_;
    std::shared_ptr<::PSIA::Video> video_;
    std::optional<::PSIA::Streaming_Channel> audio_channel_;
    std::optional<::PSIA::Streaming_Channel> video_channel_;
    // Whether both active channels came from one streaming channel of the camera's list.
    bool one_channel_ = false;
    Audio_Encoder_Configs audio_encoder_configs_;
    Video_Encoder_Configs video_encoder_configs_;
};

} // namespace PSIA
} // namespace Orbisk

#endif

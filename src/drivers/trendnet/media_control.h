#ifndef ORBISK_SRC_DRIVERS_TRENDNET_MEDIA_CONTROL_H
#define ORBISK_SRC_DRIVERS_TRENDNET_MEDIA_CONTROL_H

#include "drivers/trendnet/client.h"

#include "orbisk/media_control.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Orbisk {
namespace TRENDnet {

// One video source with an MJPEG and an MPEG-4 configuration at the resolutions the camera reports, and
// PCM audio; every stream is HTTP, its parts in the camera's framing (part_filters.h). Selecting writes
// nothing to the camera: it chooses the stream that the next start opens.
class Media_Control : public Orbisk::Media_Control {
public:
    explicit Media_Control(const boost::shared_ptr<Client>& client);

    std::vector<Audio_Source> audio_sources() override;
    std::vector<Video_Source> video_sources() override;
    std::vector<Audio_Encoder_Config> audio_encoder_configs() override;
    std::vector<Video_Encoder_Config> video_encoder_configs() override;
    // PCM only.
    void select_audio_encoder_config(const Audio_Encoder_Config& config) override;
    // MJPEG or MPEG-4; only the encoding is used.
    void select_video_encoder_config(const Video_Encoder_Config& config) override;
    // The transport is not used: the streams are HTTP.
    boost::shared_ptr<Media_Session> start_audio_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;
    // Empty before a video configuration is selected.
    boost::shared_ptr<Media_Session> start_video_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;

    using Orbisk::Media_Control::start_audio_stream;
    using Orbisk::Media_Control::start_video_stream;

private:
    void read_resolution_(const char* capability, const std::string& group, Property_List& image,
                          std::vector<Video_Resolution>& resolutions);

    boost::shared_ptr<Client> client_;
    std::vector<Audio_Encoding> audio_encodings_;
    std::vector<Video_Resolution> mjpeg_resolutions_;
    std::vector<Video_Resolution> mpeg4_resolutions_;
    Audio_Encoding active_audio_encoding_ = static_cast<Audio_Encoding>(0);
    Video_Encoding active_video_encoding_ = static_cast<Video_Encoding>(0);
};

} // namespace TRENDnet
} // namespace Orbisk

#endif

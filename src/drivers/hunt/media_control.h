#ifndef ORBISK_SRC_DRIVERS_HUNT_MEDIA_CONTROL_H
#define ORBISK_SRC_DRIVERS_HUNT_MEDIA_CONTROL_H

#include "drivers/hunt/client.h"

#include "orbisk/media_control.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Orbisk {
namespace Hunt {

// The camera's primary stream over HTTP (MJPEG parts, or the camera's binary frames), its secondary stream
// and its audio over RTSP. The lists are read once by the constructor: from the camera type with
// administrator rights, else from "/GetMultimedia.cgi" (MJPEG at 0x0 when that fails). Primary
// configurations have the tokens "0", "1", ..., secondary ones "10", "11", ...; only an administrator's
// selection reaches the camera.
class Media_Control : public Orbisk::Media_Control {
public:
    explicit Media_Control(const boost::shared_ptr<Client>& client);

    std::vector<Audio_Source> audio_sources() override;
    std::vector<Video_Source> video_sources() override;
    std::vector<Audio_Encoder_Config> audio_encoder_configs() override;
    std::vector<Video_Encoder_Config> video_encoder_configs() override;
    void select_audio_source(const Audio_Source& source) override;
    void select_video_source(const Video_Source& source) override;
    void select_audio_encoder_config(const Audio_Encoder_Config& config) override;
    // Encoding, resolution and quality, then the frame rate (2 to 30) when the configuration has one.
    void select_video_encoder_config(const Video_Encoder_Config& config) override;
    // The camera's audio switched on (by an administrator), then RTSP audio.
    boost::shared_ptr<Media_Session> start_audio_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;
    // MJPEG parts of "/GetData.cgi" after an MJPEG selection, the camera's binary frames of
    // "/GetStream.cgi" otherwise; the transport is not used.
    boost::shared_ptr<Media_Session> start_video_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;
    std::vector<Video_Encoder_Config> secondary_video_encoder_configs() override;
    void select_secondary_video_encoder_config(const Video_Encoder_Config& config) override;
    boost::shared_ptr<Media_Session> start_secondary_video_stream(Media_Listener& listener,
                                                                  RTP_Transport transport) override;

    using Orbisk::Media_Control::start_audio_stream;
    using Orbisk::Media_Control::start_video_stream;

private:
    // The primary stream (0) and the secondary one (1); the index is the camera's channel.
    struct Stream {
        std::vector<Video_Encoding> encodings;
        std::vector<Video_Resolution> resolutions;
        // Set by the stream's last selection.
        bool mjpeg = false;
    };

    void read_cached_lists_();
    void read_camera_lists_();
    std::vector<Video_Encoder_Config> stream_configs_(int index) const;
    void select_stream_config_(int index, const Video_Encoder_Config& config);
    std::uint16_t rtsp_port_();

    boost::shared_ptr<Client> client_;
    std::vector<Audio_Encoding> audio_encodings_;
    Stream streams_[2];
    bool server_push_ = false;
    bool rtsp_ = false;
};

} // namespace Hunt
} // namespace Orbisk

#endif

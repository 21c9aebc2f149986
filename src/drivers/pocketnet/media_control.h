#ifndef ORBISK_SRC_DRIVERS_POCKETNET_MEDIA_CONTROL_H
#define ORBISK_SRC_DRIVERS_POCKETNET_MEDIA_CONTROL_H

#include "drivers/pocketnet/client.h"

#include "orbisk/media_control.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <chrono>
#include <vector>

namespace Orbisk {
namespace PocketNet {

// The camera's audio and video as its property cache describes them: H.264 configurations streamed over
// RTSP, MJPEG ones over HTTP, both at the sensor's full and partial scan resolutions; audio over RTSP. The
// constructor reads the capabilities once. A selection blocks the caller for 5 seconds after the last
// update, while the camera applies it.
class Media_Control : public Orbisk::Media_Control {
public:
    explicit Media_Control(const boost::shared_ptr<Client>& client);

    std::vector<Audio_Source> audio_sources() override;
    std::vector<Video_Source> video_sources() override;
    std::vector<Audio_Encoder_Config> audio_encoder_configs() override;
    std::vector<Video_Encoder_Config> video_encoder_configs() override;
    // G.711 (either law) or G.726; G.726 at another rate than 24000 or 32000 bit/s is written with an empty
    // codec name. The camera's other audio settings are written back as it reported them.
    void select_audio_encoder_config(const Audio_Encoder_Config& config) override;
    // MJPEG or H.264; the bit rate is not written. Decides the stream start_video_stream opens.
    void select_video_encoder_config(const Video_Encoder_Config& config) override;
    boost::shared_ptr<Media_Session> start_audio_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;
    // The stream of the last selected encoding: MJPEG over HTTP (the transport is not used), H.264 over
    // RTSP. Before any selection, the RTSP stream of the camera's root.
    boost::shared_ptr<Media_Session> start_video_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;

    using Orbisk::Media_Control::start_audio_stream;
    using Orbisk::Media_Control::start_video_stream;

protected:
    // Blocks the calling thread for the duration.
    using Pause = boost::function<void(std::chrono::seconds)>;
    // Pauses through the given function instead of sleeping, so that a test can record them without
    // waiting 5 seconds for each selection.
    Media_Control(const boost::shared_ptr<Client>& client, const Pause& pause);

private:
    bool is_full_(const Video_Resolution& resolution) const;

    boost::shared_ptr<Client> client_;
    Pause pause_;
    std::vector<Audio_Encoding> audio_encodings_;
    std::vector<Video_Encoding> video_encodings_;
    std::vector<Video_Resolution> full_resolutions_;
    std::vector<Video_Resolution> partial_resolutions_;
    // None (0) until a video configuration is selected.
    Video_Encoding active_encoding_ = Video_Encoding(0);
};

} // namespace PocketNet
} // namespace Orbisk

#endif

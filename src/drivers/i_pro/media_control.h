#ifndef ORBISK_SRC_DRIVERS_I_PRO_MEDIA_CONTROL_H
#define ORBISK_SRC_DRIVERS_I_PRO_MEDIA_CONTROL_H

#include "drivers/i_pro/client.h"
#include "drivers/i_pro/keep_alive_sender.h"

#include "orbisk/media_control.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <memory>
#include <vector>

namespace Orbisk {
namespace Panasonic {
namespace i_Pro {

// The model's MJPEG sizes and, when the camera reports an audio bit rate, G.726 audio, streamed over HTTP
// with the camera's stream UID. While a stream delivers frames, a keep-alive goes to the camera once per
// 30 seconds, sent from a thread of the control's own (Keep_Alive_Sender says why). The streams' callbacks
// hold no pointer to the control, so a control or device released before its streams leaves no callback
// calling freed memory on the HTTP thread; such streams go on without keep-alives. The constructor sends
// the model's start-up settings.
class Media_Control : public Orbisk::Media_Control {
public:
    explicit Media_Control(const boost::shared_ptr<Client>& client);
    ~Media_Control() override;

    std::vector<Audio_Source> audio_sources() override;
    std::vector<Video_Source> video_sources() override;
    std::vector<Audio_Encoder_Config> audio_encoder_configs() override;
    std::vector<Video_Encoder_Config> video_encoder_configs() override;
    void select_audio_encoder_config(const Audio_Encoder_Config& config) override;
    // The encoding is not checked; the frame rate goes with the next video stream.
    void select_video_encoder_config(const Video_Encoder_Config& config) override;
    // The transport is not used: the streams are HTTP. A camera that hands out no stream UID throws
    // Poco::RuntimeException("Max. number of streams reached").
    boost::shared_ptr<Media_Session> start_audio_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;
    boost::shared_ptr<Media_Session> start_video_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;

    using Orbisk::Media_Control::start_audio_stream;
    using Orbisk::Media_Control::start_video_stream;

protected:
    // Keep-alives at the given interval: for the tests, which would otherwise wait 30 seconds for each.
    Media_Control(const boost::shared_ptr<Client>& client, std::chrono::steady_clock::duration interval);

private:
    int acquire_uid_();
    boost::shared_ptr<Media_Session> start_stream_(const char* path, const Property_List& query,
                                                   const char* mode, const Frame_Callback& deliver,
                                                   Media_Listener& listener);
    bool has_audio_();

    boost::shared_ptr<Client> client_;
    std::chrono::steady_clock::duration keep_alive_interval_;
    int uid_ = -1;
    Property_List audio_query_;
    Property_List video_query_;
    // Made with the first stream.
    std::unique_ptr<Keep_Alive_Sender> keep_alive_;
};

} // namespace i_Pro
} // namespace Panasonic
} // namespace Orbisk

#endif

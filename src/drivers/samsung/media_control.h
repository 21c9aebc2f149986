#ifndef ORBISK_SRC_DRIVERS_SAMSUNG_MEDIA_CONTROL_H
#define ORBISK_SRC_DRIVERS_SAMSUNG_MEDIA_CONTROL_H

#include "drivers/samsung/client.h"

#include "orbisk/media_control.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace Samsung {

// The MJPEG configurations of the camera's model and TV standard, each token the camera's own number for
// its resolution, streamed over HTTP; no audio. The constructor builds the list once.
class Media_Control : public Orbisk::Media_Control {
public:
    explicit Media_Control(const boost::shared_ptr<Client>& client);

    // One source, "0", of no stated size.
    std::vector<Video_Source> video_sources() override;
    std::vector<Video_Encoder_Config> video_encoder_configs() override;
    // MJPEG only: the resolution, the quality and the frame rate, written as the model's family takes them;
    // the stream does not depend on it.
    void select_video_encoder_config(const Video_Encoder_Config& config) override;
    // The transport is not used: the stream is HTTP.
    boost::shared_ptr<Media_Session> start_video_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;

    using Orbisk::Media_Control::start_video_stream;

private:
    boost::shared_ptr<Client> client_;
    std::vector<Video_Encoder_Config> configs_;
};

} // namespace Samsung
} // namespace Orbisk

#endif

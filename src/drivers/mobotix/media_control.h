#ifndef ORBISK_SRC_DRIVERS_MOBOTIX_MEDIA_CONTROL_H
#define ORBISK_SRC_DRIVERS_MOBOTIX_MEDIA_CONTROL_H

#include "drivers/mobotix/client.h"

#include "orbisk/media_control.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace MOBOTIX {

// The camera's MJPEG video, one configuration per image size it accepts, streamed over HTTP from
// "/control/faststream.jpg"; no audio. The constructor reads the sizes once and switches MJPEG streaming on.
class Media_Control : public Orbisk::Media_Control {
public:
    explicit Media_Control(const boost::shared_ptr<Client>& client);

    // One source at the largest size the camera lists last; 0x0 when it lists none.
    std::vector<Video_Source> video_sources() override;
    std::vector<Video_Encoder_Config> video_encoder_configs() override;
    // MJPEG only: sets the camera's image size and JPEG quality, then the query of the streams started
    // afterwards (the frame rate when it is 0 or more).
    void select_video_encoder_config(const Video_Encoder_Config& config) override;
    // The transport is not used: the stream is HTTP.
    boost::shared_ptr<Media_Session> start_video_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;

    using Orbisk::Media_Control::start_video_stream;

private:
    boost::shared_ptr<Client> client_;
    std::vector<Video_Resolution> resolutions_;
    Property_List stream_query_;
};

} // namespace MOBOTIX
} // namespace Orbisk

#endif

#include "drivers/edimax/media_control.h"

#include "drivers/cgi/media_lists.h"
#include "drivers/cgi/precondition.h"
#include "drivers/cgi/streams.h"

namespace Orbisk {
namespace Edimax {

namespace {

const char* const source = "edimax-media";
// The image stream that carries MJPEG.
const int mjpeg_stream = 0;
const int max_compression = 4;

// The camera's frame-rate step for a rate: 30 at 30 or more and for an open rate (0 or less), else the
// largest of 15, 10, 5, 3 and 1 that is not above it.
int stream_fps(int frame_rate)
{
    if (frame_rate <= 0)
        return 30;
    for (int step : {30, 15, 10, 5, 3})
        if (frame_rate >= step)
            return step;
    return 1;
}

} // namespace

Media_Control::Media_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    parse_video_resolutions(client_->properties().get("Properties.Image.I0.Resolution", ""), resolutions_,
                            ",");
}

std::vector<Video_Source> Media_Control::video_sources()
{
    return {Video_Source("0", Video_Resolution(0, 0), 0)};
}

std::vector<Video_Encoder_Config> Media_Control::video_encoder_configs()
{
    return CGI::video_encoder_configs(log_source, {MJPEG}, resolutions_);
}

void Media_Control::select_video_encoder_config(const Video_Encoder_Config& config)
{
    ORBISK_CGI_REQUIRE(config.encoding == MJPEG, source);
    Property_List image;
    CGI::add_appearance(image, mjpeg_stream, config, max_compression);
    image.add(CGI::image_parameter(mjpeg_stream, "Stream.FPS"), stream_fps(config.rate_control.frame_rate));
    client_->set_params(image);
}

boost::shared_ptr<Media_Session> Media_Control::start_video_stream(Media_Listener& listener, RTP_Transport)
{
    return CGI::start_http_stream(*client_, "/snapshot.cgi", listener);
}

} // namespace Edimax
} // namespace Orbisk

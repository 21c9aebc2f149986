/*
 * Serves the camera's MJPEG video over HTTP. The constructor parses the accepted image sizes and
 * enables MJPEG. Selecting a configuration writes size and quality to the camera and rebuilds
 * stream_query_, which every stream started later uses.
 */
#include "drivers/mobotix/media_control.h"

#include "drivers/cgi/media_lists.h"
#include "drivers/cgi/precondition.h"
#include "drivers/cgi/streams.h"

#include "orbisk/interpolation.h"
#include "orbisk/request_uri.h"
#include "orbisk/text.h"

namespace Orbisk {
namespace MOBOTIX {

namespace {

const char* const source = "mobotix-media";

// As the camera lists its sizes: "640x480".
std::string text_of(const Video_Resolution& resolution)
{
    return format_number(resolution.width) + "x" + format_number(resolution.height);
}

} // namespace

Media_Control::Media_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    // The list is comma-separated and comes from the "size_values" entry that the client's parser
    // fills.
    parse_video_resolutions(client_->properties().get("size_values", ""), resolutions_, ",");
    // This is written on every construction and lives in the camera's section "jpeg".
    client_->set_param("jpeg", "motionjpeg", "enable");
}

std::vector<Video_Source> Media_Control::video_sources()
{
    // An empty size list gives a 0x0 source.
    const Video_Resolution resolution = resolutions_.empty() ? Video_Resolution(0, 0) : resolutions_.back();
    return {Video_Source("0", resolution, 0)};
}

std::vector<Video_Encoder_Config> Media_Control::video_encoder_configs()
{
    return CGI::video_encoder_configs(log_source, {MJPEG}, resolutions_);
}

void Media_Control::select_video_encoder_config(const Video_Encoder_Config& config)
{
    ORBISK_CGI_REQUIRE(config.encoding == MJPEG, source);
    client_->set_param("general", "size", text_of(config.resolution));
    // The configuration's quality is interpolated between 10 and 90 before being written.
    client_->set_param("imagecontrol", "quality", format_number(lerp(config.quality, 10, 90)));
    // Clearing makes the query reflect only the latest selection; before any selection, streams
    // request the path with no parameters.
    stream_query_.clear();
    stream_query_.add("error", "picture");
    stream_query_.add("noaudio", "");
    stream_query_.add("stream", "full");
    // A negative frame rate leaves "fps" out, so the camera uses its own rate.
    if (config.rate_control.frame_rate >= 0)
        stream_query_.add("fps", config.rate_control.frame_rate);
}

boost::shared_ptr<Media_Session> Media_Control::start_video_stream(Media_Listener& listener, RTP_Transport)
{
    return CGI::start_http_stream(
        *client_, make_encoded_request_uri("/control/faststream.jpg", stream_query_), listener);
}

} // namespace MOBOTIX
} // namespace Orbisk

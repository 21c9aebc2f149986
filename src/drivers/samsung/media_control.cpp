/*
 * Offers MJPEG encoder configurations and a stream start for a Samsung camera's single video
 * source. The constructor keeps the rows of config_rows that match the model's media family and
 * the camera's broadcasting standard. A selection sends one basic.cgi apply request with the
 * configuration's token as mp_resolution. It adds a quality and frame-rate encoding that differs
 * between family 1 and the other families. The stream is HTTP MJPEG, whatever transport is asked
 * for.
 */
#include "drivers/samsung/media_control.h"

#include "drivers/cgi/precondition.h"
#include "drivers/cgi/streams.h"
#include "drivers/samsung/models.h"

#include "orbisk/interpolation.h"
#include "orbisk/request_uri.h"
#include "orbisk/text.h"

namespace Orbisk {
namespace Samsung {

namespace {

const char* const source = "samsung-media";

// The TV standard a configuration needs, by the camera's "broadcasting".
enum class Standard { any, ntsc, pal };

// One resolution that a media family offers; the token is the value sent as mp_resolution.
struct Config_Row {
    int media_family;
    const char* token;
    Video_Resolution resolution;
    Standard standard;
};

// Family 1 on NTSC keeps tokens 1 (640x480), 0 (704x480) and 2 (352x240). The same token names a
// different size under PAL.
const Config_Row config_rows[] = {{1, "1", {640, 480}, Standard::any},  {1, "0", {704, 480}, Standard::ntsc},
                                  {1, "2", {352, 240}, Standard::ntsc}, {1, "0", {704, 576}, Standard::pal},
                                  {1, "2", {352, 288}, Standard::pal},  {2, "0", {1280, 1024}, Standard::any},
                                  {2, "1", {1280, 720}, Standard::any}, {2, "2", {800, 600}, Standard::any},
                                  {2, "3", {640, 480}, Standard::any},  {2, "4", {320, 240}, Standard::any},
                                  {3, "1", {640, 480}, Standard::any},  {3, "3", {320, 240}, Standard::any},
                                  {3, "0", {704, 480}, Standard::ntsc}, {3, "2", {352, 240}, Standard::ntsc},
                                  {3, "0", {704, 576}, Standard::pal},  {3, "2", {352, 288}, Standard::pal},
                                  {4, "1", {320, 240}, Standard::any},  {4, "0", {640, 480}, Standard::ntsc},
                                  {4, "0", {640, 576}, Standard::pal}};

// The comparison ignores case; any other text, including an empty one, gives any, which keeps only
// the rows marked any.
Standard standard_of(const std::string& broadcasting)
{
    if (iequals(broadcasting, "NTSC"))
        return Standard::ntsc;
    if (iequals(broadcasting, "PAL"))
        return Standard::pal;
    return Standard::any;
}

std::vector<Video_Encoder_Config> configs_of(int media_family, Standard standard)
{
    std::vector<Video_Encoder_Config> configs;
    for (const Config_Row& row : config_rows)
        if (row.media_family == media_family && (row.standard == Standard::any || row.standard == standard))
            configs.emplace_back(row.token, MJPEG, row.resolution, 0.75f, default_rate_control);
    return configs;
}

// The frame-rate steps of the first family: 30 and more, 15, 8, 3, 1.
int frame_rate_step(int frame_rate)
{
    // A rate of 20 gives step 1 and a rate of 5 gives step 3; the caller never passes a rate of 0
    // or below.
    if (frame_rate >= 30)
        return 0;
    if (frame_rate >= 15)
        return 1;
    if (frame_rate >= 8)
        return 2;
    if (frame_rate >= 3)
        return 3;
    return 4;
}

void add_stepped_rate(Property_List& values, const Video_Encoder_Config& config)
{
    // Quality is mapped by lerp onto the 0 to 9 bit-rate scale.
    values.add("mp_bitrate", lerp(config.quality, 0, 9));
    // A frame rate of 0 or below leaves mp_frate out.
    if (config.rate_control.frame_rate > 0)
        values.add("mp_frate", frame_rate_step(config.rate_control.frame_rate));
}

void add_frame_rate(Property_List& values, const Video_Encoder_Config& config)
{
    // The quality is inverted before lerp, so it sets compression instead of bit rate.
    values.add("mp_compression", lerp(1 - config.quality, 1, 20));
    const int frame_rate = config.rate_control.frame_rate;
    // Only 0 leaves mp_frate out; a rate of -5 is sent as 1. A rate of 60 becomes 30 below
    // 1280x1024 and 22 at or above it.
    if (frame_rate != 0) {
        const int limit = config.resolution < Video_Resolution(1280, 1024) ? 30 : 22;
        values.add("mp_frate", clamp(frame_rate, 1, limit));
    }
}

} // namespace

Media_Control::Media_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    // Read once, so the list does not follow later changes of the camera's standard.
    const Standard standard = standard_of(client_->properties().get("broadcasting", ""));
    configs_ = configs_of(features_of(client_->model()).media_family, standard);
}

std::vector<Video_Source> Media_Control::video_sources()
{
    // Always the single source "0", with zero resolution and rate.
    return {Video_Source("0", Video_Resolution(0, 0), 0)};
}

std::vector<Video_Encoder_Config> Media_Control::video_encoder_configs()
{
    return configs_;
}

void Media_Control::select_video_encoder_config(const Video_Encoder_Config& config)
{
    ORBISK_CGI_REQUIRE(config.encoding == MJPEG, source);
    Property_List values;
    const int media_family = features_of(client_->model()).media_family;
    // Family 0 sends only action and sub-menu, with no video values.
    if (media_family != 0) {
        // The token is query-encoded before it is sent.
        values.add("mp_resolution", encode_query_value(config.token));
        if (media_family == 1)
            add_stepped_rate(values, config);
        else
            add_frame_rate(values, config);
    }
    values.add("action", "apply");
    values.add("msubmenu", "video");
    client_->call("/cgi-bin/basic.cgi", values);
}

boost::shared_ptr<Media_Session> Media_Control::start_video_stream(Media_Listener& listener, RTP_Transport)
{
    // The transport argument is ignored; the stream always goes over HTTP.
    return CGI::start_http_stream(*client_, "/cgi-bin/video.cgi?msubmenu=mjpg", listener);
}

} // namespace Samsung
} // namespace Orbisk

#include "drivers/trendnet/media_control.h"

#include "drivers/cgi/precondition.h"
#include "drivers/cgi/streams.h"
#include "drivers/trendnet/part_filters.h"

#include "orbisk/request_uri.h"

#include <boost/bind/bind.hpp>

#include <iterator>
#include <sstream>

namespace Orbisk {
namespace TRENDnet {

using namespace boost::placeholders;

namespace {

const char* const source = "trendnet-media";

// The camera's resolution codes, by code.
const Video_Resolution resolutions_by_code[] = {{640, 480}, {320, 240}, {160, 120}};

std::string text_of(Audio_Encoding encoding)
{
    std::ostringstream text;
    text << encoding;
    return text.str();
}

} // namespace

Media_Control::Media_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    parse_audio_encodings(client_->properties().get("Format", ""), audio_encodings_, ",");
    // One list for both groups: a pair of the first stays unless the second answer replaces it.
    Property_List image;
    read_resolution_("MJPEG", "Image.MJPEG", image, mjpeg_resolutions_);
    read_resolution_("MPEG4", "Image.MPEG", image, mpeg4_resolutions_);
}

void Media_Control::read_resolution_(const char* capability, const std::string& group, Property_List& image,
                                     std::vector<Video_Resolution>& resolutions)
{
    if (!client_->properties().get_bool(capability, false))
        return;
    client_->get_params(image, group);
    const int code = image.get_int("Resolution", -1);
    if (code >= 0 && code < static_cast<int>(std::size(resolutions_by_code)))
        resolutions.push_back(resolutions_by_code[code]);
}

std::vector<Audio_Source> Media_Control::audio_sources()
{
    if (client_->properties().get_bool("Audio", false))
        return {Audio_Source("0", 1)};
    return {};
}

std::vector<Video_Source> Media_Control::video_sources()
{
    return {Video_Source("0", Video_Resolution(640, 480), 30)};
}

std::vector<Audio_Encoder_Config> Media_Control::audio_encoder_configs()
{
    std::vector<Audio_Encoder_Config> configs;
    Token_Counter tokens(0);
    for (Audio_Encoding encoding : audio_encodings_)
        if (encoding == PCM)
            configs.emplace_back(tokens.next_token(), PCM, 128000, 8000);
    return configs;
}

std::vector<Video_Encoder_Config> Media_Control::video_encoder_configs()
{
    std::vector<Video_Encoder_Config> configs;
    Token_Counter tokens(0);
    for (const Video_Resolution& resolution : mjpeg_resolutions_)
        configs.emplace_back(tokens.next_token(), MJPEG, resolution, 0.75f, default_rate_control);
    for (const Video_Resolution& resolution : mpeg4_resolutions_)
        configs.emplace_back(tokens.next_token(), MPEG4, resolution, 0.75f, default_rate_control);
    return configs;
}

void Media_Control::select_audio_encoder_config(const Audio_Encoder_Config& config)
{
    ORBISK_CGI_REQUIRE(config.encoding == PCM, source);
    active_audio_encoding_ = config.encoding;
}

void Media_Control::select_video_encoder_config(const Video_Encoder_Config& config)
{
    ORBISK_CGI_REQUIRE(config.encoding == MJPEG || config.encoding == MPEG4, source);
    active_video_encoding_ = config.encoding;
}

boost::shared_ptr<Media_Session> Media_Control::start_audio_stream(Media_Listener& listener, RTP_Transport)
{
    Property_List query;
    query.add("type", text_of(active_audio_encoding_));
    return CGI::start_http_stream(*client_, make_encoded_request_uri("/cgi/audio/audio.cgi", query), listener,
                                  boost::bind(deliver_audio_part, boost::ref(listener), _1));
}

boost::shared_ptr<Media_Session> Media_Control::start_video_stream(Media_Listener& listener, RTP_Transport)
{
    const char* path = active_video_encoding_ == MJPEG   ? "/cgi/mjpg/mjpeg.cgi"
                       : active_video_encoding_ == MPEG4 ? "/cgi/mpeg4/mpeg4.cgi"
                                                         : nullptr;
    // Before a selection there is no stream to ask for. The path left empty would ask for the camera's root
    // page: a web page, not a stream, whose octets 8 to 11 are text and never a video type, so the filter
    // would drop all of it while the session fetched the page again after every answer, without end, and
    // the caller held a handle that never gives a frame.
    if (!path)
        return boost::shared_ptr<Media_Session>();
    return CGI::start_http_stream(*client_, path, listener,
                                  boost::bind(deliver_video_part, boost::ref(listener), _1));
}

} // namespace TRENDnet
} // namespace Orbisk

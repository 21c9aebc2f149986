/*
 * Builds the audio and video encoder configurations once, in the constructor, from the cached
 * properties, and hands out copies. A selection is written to the camera with set_params. The
 * selected video encoding is remembered, so start_video_stream opens MJPEG over HTTP or H.264 over
 * RTSP. Audio always streams over RTSP from "/video1+audio1", whatever is selected.
 */
#include "drivers/truen/media_control.h"

#include "drivers/cgi/precondition.h"
#include "drivers/cgi/streams.h"
#include "drivers/truen/resolution_bits.h"

#include "orbisk/interpolation.h"
#include "orbisk/request_uri.h"

namespace Orbisk {
namespace Truen {

namespace {

const char* const source = "truen-media";
// The camera's quality levels run from 0 (best) to 7.
const int worst_quality_level = 7;

Video_Encoder_Config config_of_bit(char letter, int bit, Video_Encoding encoding)
{
    // The token is the letter followed by the bit, so 'h' and 17 give "h17". Every configuration
    // starts with quality 0.75.
    return Video_Encoder_Config(letter + std::to_string(bit), encoding, resolution_of_bit(bit), 0.75f,
                                default_rate_control);
}

// The token without its letter: the resolution's bit, sent back to the camera. An empty token has no letter
// to drop: std::out_of_range, before anything is sent.
std::string bit_of(const Video_Encoder_Config& config)
{
    // "h17" becomes "17".
    return encode_query_value(config.token.substr(1));
}

} // namespace

Media_Control::Media_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    // A missing SYS_NUMOFAUDIO counts as no audio, which leaves audio_configs_ empty.
    if (client_->properties().get_int("SYS_NUMOFAUDIO", 0) > 0)
        audio_configs_.emplace_back("0", G711_u, 64000, 8000);
    add_video_configs_();
    Log_Stream(Log_Level::debug, log_source)
        << ORBISK_LOG_PREFIX(this) << audio_configs_.size() << " audio configs, " << video_configs_.size()
        << " video configs\n";
}

void Media_Control::add_video_configs_()
{
    const Property_List& properties = client_->properties();
    // VID_CAPRESOLUTION is the H.264 mask and VID_CAPDUALRESOLUTION the MJPEG mask. A missing mask
    // is 0 and adds no configuration.
    const int h264_bits = properties.get_int("VID_CAPRESOLUTION", 0);
    const int mjpeg_bits = properties.get_int("VID_CAPDUALRESOLUTION", 0);
    // Listed by bit; at the same bit, H.264 comes before MJPEG, so bit 0 in both masks gives "h0"
    // and then "m0".
    for (int bit = 0; bit < resolution_bits; ++bit) {
        if (has_resolution_bit(h264_bits, bit))
            video_configs_.push_back(config_of_bit('h', bit, H264));
        if (has_resolution_bit(mjpeg_bits, bit))
            video_configs_.push_back(config_of_bit('m', bit, MJPEG));
    }
}

std::vector<Audio_Source> Media_Control::audio_sources()
{
    std::vector<Audio_Source> sources;
    // An audio source is reported only if an audio configuration exists.
    if (!audio_configs_.empty())
        sources.emplace_back("0", 1);
    Log_Stream(Log_Level::debug, log_source)
        << ORBISK_LOG_PREFIX(this) << sources.size() << " audio sources\n";
    return sources;
}

std::vector<Video_Source> Media_Control::video_sources()
{
    // Source "0" is always reported, even when no video configuration exists.
    std::vector<Video_Source> sources{Video_Source("0", Video_Resolution(0, 0), 30)};
    Log_Stream(Log_Level::debug, log_source)
        << ORBISK_LOG_PREFIX(this) << sources.size() << " video sources\n";
    return sources;
}

std::vector<Audio_Encoder_Config> Media_Control::audio_encoder_configs()
{
    return audio_configs_;
}

std::vector<Video_Encoder_Config> Media_Control::video_encoder_configs()
{
    return video_configs_;
}

void Media_Control::select_audio_encoder_config(const Audio_Encoder_Config& config)
{
    // Only the encoding is checked; the token and the other fields of the configuration are not
    // sent.
    ORBISK_CGI_REQUIRE(config.encoding == G711_u, source);
    Property_List values;
    values.add("AUD_ALGORITHM", 0);
    values.add("AUD_AUDIOMODE", 3);
    client_->set_params(values);
}

void Media_Control::select_video_encoder_config(const Video_Encoder_Config& config)
{
    ORBISK_CGI_REQUIRE(config.encoding == H264 || config.encoding == MJPEG, source);
    const int quality = lerp(1 - config.quality, 0, worst_quality_level);
    Property_List values;
    // H.264 sets the camera's main stream; MJPEG sets the dual stream and switches it on with
    // VID_USEDUAL.
    if (config.encoding == H264) {
        // bit_of can throw here, while the list is still being built, so nothing is sent in that
        // case.
        values.add("VID_RESOLUTION", bit_of(config));
        values.add("VID_PREFERENCE", 0);
        values.add("VID_QUALITY", quality);
    } else {
        values.add("VID_DUALRESOLUTION", bit_of(config));
        values.add("VID_DUALALGORITHM", 1);
        values.add("VID_DUALPREFERENCE", 0);
        values.add("VID_DUALQUALITY", quality);
        values.add("VID_USEDUAL", 1);
    }
    client_->set_params(values);
    // Set only after set_params returns; if the write throws, the earlier encoding stays in
    // effect.
    active_video_encoding_ = config.encoding;
}

std::uint16_t Media_Control::rtsp_port_()
{
    const Property_List& properties = client_->properties();
    // A camera that reports no port gets 0.
    if (!properties.has("NET_RTSPPORT"))
        return 0;
    return CGI::rtsp_port(properties.get_int("NET_RTSPPORT"));
}

boost::shared_ptr<Media_Session> Media_Control::start_audio_stream(Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    // The transport is passed through unchanged.
    return CGI::start_rtsp_stream(*client_, "/video1+audio1", "audio", listener, transport, rtsp_port_());
}

boost::shared_ptr<Media_Session> Media_Control::start_video_stream(Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    // HTTP, so the transport is not used.
    if (active_video_encoding_ == MJPEG)
        return CGI::start_http_stream(*client_, "/capture/ch1.mjpg", listener);
    if (active_video_encoding_ == H264)
        return CGI::start_rtsp_stream(*client_, "/video1", "video", listener, transport, rtsp_port_());
    // Any other value of active_video_encoding_ yields an empty pointer.
    return boost::shared_ptr<Media_Session>();
}

} // namespace Truen
} // namespace Orbisk

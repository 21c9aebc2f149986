/*
 * Builds the camera's audio and video encoder configurations once, at construction, from
 * capability words in the client's cached properties and one read of channel 0's video source. A
 * selected configuration is applied by reading the current settings, changing a few values and
 * writing them back. Video configuration tokens are the camera's resolution names, which
 * select_video_encoder_config checks and sends as the resolution type. Streams of both kinds come
 * from one RTSP path, told apart by the media kind.
 */
#include "drivers/lg/media_control.h"

#include "drivers/cgi/precondition.h"
#include "drivers/cgi/streams.h"

#include "orbisk/interpolation.h"

#include <cstdint>

namespace Orbisk {
namespace LG {

namespace {

const char* const source = "lg-media";
// Reports of the resolution check have always named this line of lg-media; it keeps it whatever moves here.
const int resolution_check_line = 350;
const char* const stream_path = "/Master-0";
// Cameras of a later interface version carry the video capability bits in the upper half of their words.
const int last_unshifted_spec_version = 20101122;

struct Audio_Bit {
    int bit;
    const char* name;
    Audio_Encoding encoding;
    int bit_rate;
};

// Bit positions in the AudioCodec word; the two G.726 rows share an encoding and differ only by
// bit rate, which audio_codec_name uses to tell them apart.
const Audio_Bit audio_bits[] = {{0, "G.711 u-law", G711_u, 64000},
                                {1, "G.711 A-law", G711_A, 64000},
                                {2, "G.726, 24 kbit/s", G726, 24000},
                                {3, "G.726, 32 kbit/s", G726, 32000}};

struct Named_Resolution {
    std::string name;
    Video_Resolution resolution;
};

// Ordered from low to high; select_video_encoder_config indexes it by the quality spread over 0 to
// 4.
const char* const quality_names[] = {"VIDEO_QUALITY_LOW", "VIDEO_QUALITY_MEDIUM", "VIDEO_QUALITY_HIGH",
                                     "VIDEO_QUALITY_SUPER_HIGH", "VIDEO_QUALITY_FULL"};

bool has_bit(int word, int bit)
{
    return (static_cast<unsigned>(word) >> bit) & 1u;
}

const char* audio_codec_name(const Audio_Encoder_Config& config)
{
    if (config.encoding == G711_u)
        return "AUDIO_CODEC_G711_PCMU";
    if (config.encoding == G711_A)
        return "AUDIO_CODEC_G711_PCMA";
    if (config.encoding == G726 && config.bit_rate == 24000)
        return "AUDIO_CODEC_G726_24K";
    if (config.encoding == G726 && config.bit_rate == 32000)
        return "AUDIO_CODEC_G726_32K";
    // Any other encoding or bit rate has no name, and the camera's current codec is then left in
    // place.
    return nullptr;
}

const char* video_codec_name(Video_Encoding encoding)
{
    if (encoding == H264)
        return "VIDEO_CODEC_H264";
    if (encoding == MJPEG)
        return "VIDEO_CODEC_MJPEG";
    return nullptr;
}

Log_Stream log(const Log_Prefix& prefix)
{
    Log_Stream stream(Log_Level::debug, log_source);
    stream << prefix;
    return stream;
}

} // namespace

Media_Control::Media_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    init_audio_configs_();
    init_video_configs_();
}

void Media_Control::init_audio_configs_()
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    const int codecs = client_->properties().get_int("AudioCodec", 0);
    // Tokens come from the counter in the order configurations are added, so they follow the
    // offered codecs only, not their bit positions.
    Token_Counter tokens(0);
    for (const Audio_Bit& bit : audio_bits) {
        if (!has_bit(codecs, bit.bit))
            continue;
        log(prefix) << bit.name << '\n';
        // Every audio configuration is 8000 Hz.
        audio_configs_.emplace_back(tokens.next_token(), bit.encoding, bit.bit_rate, 8000);
    }
    log(prefix) << audio_configs_.size() << " audio configs\n";
}

void Media_Control::init_video_configs_()
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    Property_List channel;
    channel.add("channel", "0");
    Property_List answer;
    // Only channel 0's source is read, for its standard and capture mode; the same answer serves
    // every configuration.
    client_->command(answer, "GetVideoSourceConfig", channel);

    const Property_List& properties = client_->properties();
    int codecs = properties.get_int("VideoCodec", 0);
    int sizes = properties.get_int("VideoResolution", 0);
    // E.g. a VideoCodec word of 0x00030000 on a newer camera shifts to 3, offering H.264 and
    // MJPEG; a word of 3 on such a camera would offer neither.
    if (properties.get_int("SpecVersion", 0) > last_unshifted_spec_version) {
        codecs = static_cast<int>(static_cast<std::uint32_t>(codecs) >> 16);
        sizes = static_cast<int>(static_cast<std::uint32_t>(sizes) >> 16);
    }

    std::vector<Video_Encoding> encodings;
    for (Video_Encoding encoding : {H264, MJPEG}) {
        if (!has_bit(codecs, encoding == H264 ? 0 : 1))
            continue;
        encodings.push_back(encoding);
        log(prefix) << encoding << '\n';
    }

    const std::string standard_name = answer.get("videoStandard", "");
    const TV_Standard standard = standard_name == "VIDEO_STANDARD_NTSC"  ? NTSC
                                 : standard_name == "VIDEO_STANDARD_PAL" ? PAL
                                                                         : TV_Standard(0);
    // A missing captureMode reads as 2, which selects the 1280x720 and 1920x1080 sizes.
    const bool capture_mode_1 = answer.get_int("captureMode", 2) == 1;
    std::vector<Named_Resolution> resolutions;
    const auto offer = [&](int bit, const char* name, const Video_Resolution& resolution) {
        if (!has_bit(sizes, bit))
            return;
        resolutions.push_back({name, resolution});
        log(prefix) << name << ' ' << resolution << '\n';
    };
    // Without an NTSC or PAL standard the three standard-dependent sizes are not offered even if
    // their bits are set; bit 2 is never read.
    if (standard != TV_Standard(0)) {
        offer(0, "RESOLUTION_QUAD_CIF", qcif_resolution(standard));
        offer(1, "RESOLUTION_FULL_CIF", cif_resolution(standard));
        offer(3, "RESOLUTION_FULL_D1", tv_standard_resolution(standard));
    }
    offer(4, "RESOLUTION_720P", capture_mode_1 ? Video_Resolution(1280, 1024) : Video_Resolution(1280, 720));
    // The camera's own size for this capture mode.
    offer(5, "RESOLUTION_1080P",
          capture_mode_1 ? Video_Resolution(2040, 1536) : Video_Resolution(1920, 1080));

    // One configuration is made per encoding and size, encodings first: H.264, MJPEG and two sizes
    // give four configurations, whose tokens repeat across the two encodings, each at quality
    // 0.75.
    for (Video_Encoding encoding : encodings)
        for (const Named_Resolution& resolution : resolutions)
            video_configs_.emplace_back(resolution.name, encoding, resolution.resolution, 0.75f,
                                        default_rate_control);
    log(prefix) << video_configs_.size() << " video configs\n";
}

std::vector<Audio_Source> Media_Control::audio_sources()
{
    // Only a single source "0" is reported, however many inputs the count gives.
    if (client_->properties().get_int("MaxAudioInput", 0) > 0)
        return {Audio_Source("0", 1)};
    return {};
}

std::vector<Video_Source> Media_Control::video_sources()
{
    // Its resolution is given as 0x0.
    if (client_->properties().get_int("MaxVideoInput", 0) > 0)
        return {Video_Source("0", Video_Resolution(0, 0), 0)};
    return {};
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
    Property_List channel;
    channel.add("channel", "0");
    Property_List values;
    client_->command(values, "GetAudioConfig", channel);
    // Audio in and out are both switched on whatever they were before, and the codec is changed
    // only for a named encoding.
    values.set("channel", "0");
    values.set("enableAudioIn", "true");
    values.set("enableAudioOut", "true");
    if (const char* codec = audio_codec_name(config))
        values.set("audioInCodec", codec);
    client_->call("SetAudioConfig", values);
}

void Media_Control::select_video_encoder_config(const Video_Encoder_Config& config)
{
    // The token must be one of the camera's resolution names, since it is written as
    // resolutionType unchanged; the line number passed is the one reports have used.
    ORBISK_CGI_REQUIRE_AT(config.token == "RESOLUTION_FULL_D1" || config.token == "RESOLUTION_HALF_D1" ||
                              config.token == "RESOLUTION_FULL_CIF" ||
                              config.token == "RESOLUTION_QUAD_CIF" || config.token == "RESOLUTION_720P" ||
                              config.token == "RESOLUTION_1080P",
                          source, resolution_check_line);
    Property_List master;
    master.add("channel", "0");
    master.add("master", "true");
    Property_List values;
    client_->command(values, "GetVideoEncoderConfig", master);
    values.set("channel", "0");
    values.set("master", "true");
    if (const char* codec = video_codec_name(config.encoding))
        values.set("videoCodec", codec);
    values.set("resolutionType", config.token);
    // E.g. quality 0.75 gives index 3, VIDEO_QUALITY_SUPER_HIGH; 0 gives LOW and 1 gives FULL.
    values.set("qualityType", quality_names[lerp(config.quality, 0, 4)]);
    client_->call("SetVideoEncoderConfig", values);
}

boost::shared_ptr<Media_Session> Media_Control::start_audio_stream(Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    return CGI::start_rtsp_stream(*client_, stream_path, "audio", listener, transport);
}

boost::shared_ptr<Media_Session> Media_Control::start_video_stream(Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    return CGI::start_rtsp_stream(*client_, stream_path, "video", listener, transport);
}

} // namespace LG
} // namespace Orbisk

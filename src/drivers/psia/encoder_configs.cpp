#include "drivers/psia/encoder_configs.h"

#include "core/drop_repeats.h"

#include "drivers/psia/encodings.h"
#include "drivers/psia/log.h"

#include "orbisk/text.h"

#include <algorithm>
#include <string>

namespace Orbisk {
namespace PSIA {

namespace {

using Video = ::PSIA::Streaming_Channel::Video;

// The log lines of these helpers name them as helpers in an unnamed namespace of the driver, written as
// another compiler writes it: the prefix that readers of the driver's log look for. The helpers of this
// source check that their name is the one they are written in; the two that the media control calls are
// declared in the driver's namespace itself.
constexpr char add_audio_encoder_configs_name[] =
    "Orbisk::PSIA::`anonymous-namespace'::add_audio_encoder_configs";
constexpr char add_encoder_configs_name[] = "Orbisk::PSIA::`anonymous-namespace'::add_encoder_configs";
constexpr char get_video_encodings_name[] = "Orbisk::PSIA::`anonymous-namespace'::get_video_encodings";
constexpr char get_video_resolutions_name[] = "Orbisk::PSIA::`anonymous-namespace'::get_video_resolutions";
constexpr char insert_encoder_config_name[] = "Orbisk::PSIA::`anonymous-namespace'::insert_encoder_config";

// The comma-separated pieces of an option list, empty ones included, are read one at a time: a camera's
// list may hold a million of them.
std::size_t count_pieces(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1;
}

// The piece that starts at the position, which moves past the comma after it.
std::string next_piece(const std::string& text, std::string::size_type& position)
{
    const std::string::size_type comma = text.find(',', position);
    std::string piece =
        text.substr(position, comma == std::string::npos ? std::string::npos : comma - position);
    position = comma == std::string::npos ? text.size() : comma + 1;
    return piece;
}

Log_Stream line(int level, const char* function)
{
    Log_Stream stream = log(level);
    stream << Log_Prefix{{}, nullptr, function};
    return stream;
}

Log_Stream warn_of_cut(const char* function, const std::string& notice, const std::string& token)
{
    Log_Stream stream = line(Log_Level::warning, function);
    stream << notice << "the first left out is of streaming channel \"" << Escaped{token} << "\": ";
    return stream;
}

void get_video_encodings(std::vector<Video_Encoding>& encodings, const Video& video)
{
    ORBISK_CHECK_FUNCTION_NAME(get_video_encodings_name);
    const auto& opt = video.video_codec_type.opt;
    if (!opt)
        return;
    line(Log_Level::debug, get_video_encodings_name)
        << "Parsing video codec type opt \"" << Escaped{*opt} << "\"\n";
    std::string::size_type position = 0;
    for (std::size_t count = count_pieces(*opt); count > 0; --count) {
        Video::Video_Codec_Type codec = Video::Video_Codec_Type();
        if (!::PSIA::from_text(codec, next_piece(*opt, position)))
            continue;
        const Video_Encoding encoding = to_video_encoding(codec);
        if (encoding != 0) {
            encodings.push_back(encoding);
            line(Log_Level::debug, get_video_encodings_name) << "Video encoding " << encoding << " added\n";
        }
    }
}

void get_video_resolutions(std::vector<Video_Resolution>& resolutions, const Video& video)
{
    ORBISK_CHECK_FUNCTION_NAME(get_video_resolutions_name);
    const auto& widths = video.video_resolution_width.opt;
    const auto& heights = video.video_resolution_height.opt;
    if (!widths || !heights)
        return;
    line(Log_Level::debug, get_video_resolutions_name)
        << "Parsing video resolution opts \"" << Escaped{*widths} << "\" and \"" << Escaped{*heights}
        << "\"\n";
    const std::size_t count = count_pieces(*widths);
    if (count != count_pieces(*heights))
        return;
    std::string::size_type width_position = 0;
    std::string::size_type height_position = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string width = next_piece(*widths, width_position);
        const std::string height = next_piece(*heights, height_position);
        Video_Resolution resolution;
        if (try_parse_int(width, resolution.width) && try_parse_int(height, resolution.height)) {
            resolutions.push_back(resolution);
            line(Log_Level::debug, get_video_resolutions_name)
                << "Video resolution " << resolution << " added\n";
        }
    }
}

// False once the list is full. A pair listed already is dropped with a debug line. These lines stay linear
// in the answer: repeated codecs were dropped before pairing, so each resolution, which had a line of its
// own, gives at most one per encoding.
bool insert_encoder_config(Video_Encoder_Configs& configs, const Video_Encoder_Config& config)
{
    ORBISK_CHECK_FUNCTION_NAME(insert_encoder_config_name);
    const auto outcome = configs.offer(config);
    if (outcome == configs.duplicate)
        line(Log_Level::debug, insert_encoder_config_name)
            << "Video encoder config " << config.encoding << ", " << config.resolution
            << " already present\n";
    if (outcome != configs.refused)
        return true;
    if (configs.left_out() == 1)
        warn_of_cut(insert_encoder_config_name, configs.full_notice(), config.token)
            << config.encoding << ", " << config.resolution << '\n';
    return false;
}

bool is_dynamic(const ::PSIA::Capabilities& value)
{
    return value.dynamic && *value.dynamic;
}

} // namespace

void add_audio_encoder_configs(Audio_Encoder_Configs& configs, const ::PSIA::Streaming_Channel& channel)
{
    if (!channel.audio)
        return;
    for (const Audio_Encoding encoding : {G711_A, G711_u}) {
        const Audio_Encoder_Config config(channel.id.value, encoding, 64000, 8000);
        if (configs.append(config) == configs.refused) {
            if (configs.left_out() == 1)
                warn_of_cut(add_audio_encoder_configs_name, configs.full_notice(), config.token)
                    << config.encoding << ", " << config.bit_rate << " bit/s, " << config.sample_rate
                    << " Hz\n";
            return;
        }
    }
}

void add_encoder_configs(Video_Encoder_Configs& configs, const ::PSIA::Streaming_Channel& channel)
{
    if (!channel.video)
        return;
    const Video& video = *channel.video;
    const bool has_dynamic = is_dynamic(video.video_codec_type) || is_dynamic(video.video_resolution_width) ||
                             is_dynamic(video.video_resolution_height);
    const bool has_opt =
        video.video_codec_type.opt || (video.video_resolution_width.opt && video.video_resolution_height.opt);
    line(Log_Level::debug, add_encoder_configs_name)
        << "has_dynamic " << (has_dynamic ? 1 : 0) << ", has_opt " << (has_opt ? 1 : 0) << '\n';

    std::vector<Video_Encoding> encodings;
    std::vector<Video_Resolution> resolutions;
    if (has_dynamic || !has_opt) {
        const Video_Encoding encoding = to_video_encoding(video.video_codec_type.value);
        if (encoding != 0) {
            encodings.push_back(encoding);
            resolutions.emplace_back(video.video_resolution_width.value, video.video_resolution_height.value);
        }
    } else {
        get_video_encodings(encodings, video);
        get_video_resolutions(resolutions, video);
    }
    // An encoding listed again could only repeat the pairs it gave the first time.
    drop_repeats(encodings);
    for (const Video_Encoding encoding : encodings) {
        for (const Video_Resolution& resolution : resolutions)
            if (!insert_encoder_config(configs, Video_Encoder_Config(channel.id.value, encoding, resolution)))
                return;
    }
}

} // namespace PSIA
} // namespace Orbisk

#include "drivers/psia/encoder_configs.h"

#include "drivers/psia/encodings.h"
#include "drivers/psia/log.h"

#include "orbisk/text.h"

#include <string>

namespace Orbisk {
namespace PSIA {

namespace {

using Video = ::PSIA::Streaming_Channel::Video;

// The pieces between commas, empty ones kept.
std::vector<std::string> split_at_commas(const std::string& text)
{
    std::vector<std::string> pieces;
    std::string::size_type begin = 0;
    for (;;) {
        const std::string::size_type comma = text.find(',', begin);
        pieces.push_back(text.substr(begin, comma - begin));
        if (comma == std::string::npos)
            return pieces;
        begin = comma + 1;
    }
}

Log_Stream line(const char* function)
{
    Log_Stream stream = log(Log_Level::debug);
    stream << function << ": ";
    return stream;
}

void get_video_encodings(std::vector<Video_Encoding>& encodings, const Video& video)
{
    const char* const function = "Orbisk::PSIA::get_video_encodings";
    const auto& opt = video.video_codec_type.opt;
    if (!opt)
        return;
    line(function) << "Parsing video codec type opt \"" << Escaped{*opt} << "\"\n";
    for (const std::string& piece : split_at_commas(*opt)) {
        Video::Video_Codec_Type codec = Video::Video_Codec_Type();
        if (!::PSIA::from_text(codec, piece))
            continue;
        const Video_Encoding encoding = to_video_encoding(codec);
        if (encoding != 0) {
            encodings.push_back(encoding);
            line(function) << "Video encoding " << encoding << " added\n";
        }
    }
}

void get_video_resolutions(std::vector<Video_Resolution>& resolutions, const Video& video)
{
    const char* const function = "Orbisk::PSIA::get_video_resolutions";
    const auto& widths = video.video_resolution_width.opt;
    const auto& heights = video.video_resolution_height.opt;
    if (!widths || !heights)
        return;
    line(function) << "Parsing video resolution opts \"" << Escaped{*widths} << "\" and \""
                   << Escaped{*heights} << "\"\n";
    const std::vector<std::string> width_pieces = split_at_commas(*widths);
    const std::vector<std::string> height_pieces = split_at_commas(*heights);
    if (width_pieces.size() != height_pieces.size())
        return;
    for (std::size_t i = 0; i < width_pieces.size(); ++i) {
        Video_Resolution resolution;
        if (try_parse_int(width_pieces[i], resolution.width) &&
            try_parse_int(height_pieces[i], resolution.height)) {
            resolutions.push_back(resolution);
            line(function) << "Video resolution " << resolution << " added\n";
        }
    }
}

void insert_encoder_config(std::vector<Video_Encoder_Config>& configs, const Video_Encoder_Config& config)
{
    for (const Video_Encoder_Config& present : configs) {
        if (present.encoding == config.encoding && present.resolution == config.resolution) {
            line("Orbisk::PSIA::insert_encoder_config") << "Video encoder config " << config.encoding << ", "
                                                        << config.resolution << " already present\n";
            return;
        }
    }
    configs.push_back(config);
}

bool is_dynamic(const ::PSIA::Capabilities& value)
{
    return value.dynamic && *value.dynamic;
}

} // namespace

void add_audio_encoder_configs(std::vector<Audio_Encoder_Config>& configs,
                               const ::PSIA::Streaming_Channel& channel)
{
    if (!channel.audio)
        return;
    configs.emplace_back(channel.id.value, G711_A, 64000, 8000);
    configs.emplace_back(channel.id.value, G711_u, 64000, 8000);
}

void add_video_encoder_configs(std::vector<Video_Encoder_Config>& configs,
                               const ::PSIA::Streaming_Channel& channel)
{
    if (!channel.video)
        return;
    const Video& video = *channel.video;
    const bool has_dynamic = is_dynamic(video.video_codec_type) || is_dynamic(video.video_resolution_width) ||
                             is_dynamic(video.video_resolution_height);
    const bool has_opt =
        video.video_codec_type.opt || (video.video_resolution_width.opt && video.video_resolution_height.opt);
    line("Orbisk::PSIA::add_video_encoder_configs")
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
    for (const Video_Encoding encoding : encodings)
        for (const Video_Resolution& resolution : resolutions)
            insert_encoder_config(configs, Video_Encoder_Config(channel.id.value, encoding, resolution));
}

} // namespace PSIA
} // namespace Orbisk

#include "drivers/cgi/media_lists.h"

#include "orbisk/generic_types.h"

namespace Orbisk {
namespace CGI {

std::vector<Video_Encoder_Config> video_encoder_configs(const std::vector<Video_Encoding>& encodings,
                                                        const std::vector<Video_Resolution>& resolutions)
{
    std::vector<Video_Encoder_Config> configs;
    Token_Counter tokens(0);
    for (Video_Encoding encoding : encodings)
        for (const Video_Resolution& resolution : resolutions)
            configs.emplace_back(tokens.next_token(), encoding, resolution, 0.75f, default_rate_control);
    return configs;
}

} // namespace CGI
} // namespace Orbisk

#include "drivers/cgi/media_lists.h"

#include "orbisk/interpolation.h"

#include <algorithm>
#include <sstream>

namespace Orbisk {
namespace CGI {

std::vector<Video_Encoder_Config> video_encoder_configs(const std::vector<Video_Encoding>& encodings,
                                                        const std::vector<Video_Resolution>& resolutions,
                                                        int first_token)
{
    std::vector<Video_Encoder_Config> configs;
    Token_Counter tokens(first_token);
    std::vector<Video_Encoding> listed;
    for (Video_Encoding encoding : encodings) {
        // The lists come from the camera: an encoding it repeats would add every resolution again, and a
        // short answer could multiply into more configurations than memory holds.
        if (std::find(listed.begin(), listed.end(), encoding) != listed.end())
            continue;
        listed.push_back(encoding);
        for (const Video_Resolution& resolution : resolutions)
            configs.emplace_back(tokens.next_token(), encoding, resolution, 0.75f, default_rate_control);
    }
    return configs;
}

std::string image_parameter(int stream, const char* name)
{
    return "Image.I" + std::to_string(stream) + "." + name;
}

void add_appearance(Property_List& values, int stream, const Video_Encoder_Config& config,
                    int max_compression)
{
    std::ostringstream resolution;
    resolution << config.resolution;
    values.add(image_parameter(stream, "Appearance.Resolution"), resolution.str());
    values.add(image_parameter(stream, "Appearance.Compression"),
               lerp(1 - config.quality, 0, max_compression));
}

} // namespace CGI
} // namespace Orbisk

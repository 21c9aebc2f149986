#include "drivers/cgi/media_lists.h"

#include "orbisk/interpolation.h"

#include <boost/functional/hash.hpp>

#include <array>
#include <sstream>

namespace Orbisk {
namespace CGI {

std::vector<Video_Encoder_Config> video_encoder_configs(const std::string& log_source,
                                                        const std::vector<Video_Encoding>& encodings,
                                                        const std::vector<Video_Resolution>& resolutions,
                                                        int first_token)
{
    std::vector<Video_Encoder_Config> configs;
    Token_Counter tokens(first_token);
    // The lists come from the camera: a pair it repeats would be offered twice, and a short answer could
    // multiply into more configurations than memory holds. The set holds at most one pair more than the
    // list.
    boost::unordered_set<Video_Encoding> listed_encodings;
    boost::unordered_set<std::array<int, 3>, boost::hash<std::array<int, 3>>> listed;
    for (Video_Encoding encoding : encodings) {
        if (!listed_encodings.insert(encoding).second)
            continue;
        for (const Video_Resolution& resolution : resolutions) {
            const std::array<int, 3> pair{{encoding, resolution.width, resolution.height}};
            if (!listed.insert(pair).second)
                continue;
            if (configs.size() == max_encoder_configs) {
                Log_Stream(Log_Level::warning, log_source)
                    << ORBISK_FUNCTION_PREFIX << "Listing only the first " << max_encoder_configs
                    << " video encoder configs; left out " << encoding << ' ' << resolution
                    << " and the configurations after it\n";
                return configs;
            }
            configs.emplace_back(tokens.next_token(), encoding, resolution, 0.75f, default_rate_control);
        }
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

#include "drivers/cgi/media_lists.h"

#include "core/drop_repeats.h"
#include "core/encoder_config_list.h"

#include "orbisk/interpolation.h"

#include <sstream>

namespace Orbisk {
namespace CGI {

std::vector<Video_Encoder_Config> video_encoder_configs(const std::string& log_source,
                                                        const std::vector<Video_Encoding>& encodings,
                                                        const std::vector<Video_Resolution>& resolutions,
                                                        int first_token)
{
    // The lists come from the camera: a pair it repeats would be offered twice, and a short answer could
    // multiply into more configurations than memory holds. An encoding listed again could only repeat the
    // pairs it gave the first time.
    std::vector<Video_Encoding> distinct_encodings = encodings;
    drop_repeats(distinct_encodings);
    Encoder_Config_List<Video_Encoder_Config> configs;
    // The tokens count the configurations listed, as a token counter from first_token would.
    const auto next_token = [&] {
        return std::to_string(first_token + static_cast<int>(configs.configs().size()));
    };
    for (Video_Encoding encoding : distinct_encodings) {
        for (const Video_Resolution& resolution : resolutions) {
            const Video_Encoder_Config config(next_token(), encoding, resolution, 0.75f,
                                              default_rate_control);
            if (configs.offer(config) == configs.refused) {
                Log_Stream(Log_Level::warning, log_source)
                    << ORBISK_FUNCTION_PREFIX << configs.full_notice() << "left out " << encoding << ' '
                    << resolution << " and the configurations after it\n";
                return configs.configs();
            }
        }
    }
    return configs.configs();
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

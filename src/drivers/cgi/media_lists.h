#ifndef ORBISK_SRC_DRIVERS_CGI_MEDIA_LISTS_H
#define ORBISK_SRC_DRIVERS_CGI_MEDIA_LISTS_H

#include "orbisk/generic_types.h"
#include "orbisk/media_types.h"

#include <string>
#include <vector>

namespace Orbisk {
namespace CGI {

// One configuration per encoding (outer) and resolution (inner), in list order, with tokens "0", "1", ...
// (or from first_token on), quality 0.75 and the default rate control: the same lists give the same tokens.
// A pair listed again adds nothing, and the list ends after max_encoder_configs configurations with one
// warning, under the vendor's log source, that names the first pair left out. Time is linear in the
// lists, memory bounded by the limit.
std::vector<Video_Encoder_Config> video_encoder_configs(const std::string& log_source,
                                                        const std::vector<Video_Encoding>& encodings,
                                                        const std::vector<Video_Resolution>& resolutions,
                                                        int first_token = 0);

// "Image.I<stream>.<name>": a parameter of one of the camera's image streams.
std::string image_parameter(int stream, const char* name);

// Adds the image stream's "Appearance.Resolution" (width "x" height) and "Appearance.Compression" (from 0
// at quality 1 up to max_compression at quality 0) for the configuration, in this order.
void add_appearance(Property_List& values, int stream, const Video_Encoder_Config& config,
                    int max_compression);

} // namespace CGI
} // namespace Orbisk

#endif

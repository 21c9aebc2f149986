#ifndef ORBISK_SRC_DRIVERS_CGI_MEDIA_LISTS_H
#define ORBISK_SRC_DRIVERS_CGI_MEDIA_LISTS_H

#include "orbisk/generic_types.h"
#include "orbisk/media_types.h"

#include <boost/unordered_set.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace Orbisk {
namespace CGI {

// How many video encoder configurations a control lists at most, as many as the ONVIF driver lists: real
// cameras offer a few dozen, while a short answer of encodings and resolutions can multiply into more than
// anyone could list or test.
const std::size_t max_encoder_configs = 4000;

// One configuration per encoding (outer) and resolution (inner), in list order, with tokens "0", "1", ...
// (or from first_token on), quality 0.75 and the default rate control: the same lists give the same tokens.
// A pair listed again adds nothing, and the list ends after max_encoder_configs configurations with one
// warning, under the vendor's log source, that names the first pair left out. Time is linear in the
// lists, memory bounded by the limit.
std::vector<Video_Encoder_Config> video_encoder_configs(const std::string& log_source,
                                                        const std::vector<Video_Encoding>& encodings,
                                                        const std::vector<Video_Resolution>& resolutions,
                                                        int first_token = 0);

// Leaves the first of equal entries in a camera's list, in their order; found through a set.
template <class T> void drop_repeats(std::vector<T>& list)
{
    boost::unordered_set<T> seen;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (seen.insert(list[i]).second)
            list[kept++] = list[i];
    list.resize(kept);
}

// "Image.I<stream>.<name>": a parameter of one of the camera's image streams.
std::string image_parameter(int stream, const char* name);

// Adds the image stream's "Appearance.Resolution" (width "x" height) and "Appearance.Compression" (from 0
// at quality 1 up to max_compression at quality 0) for the configuration, in this order.
void add_appearance(Property_List& values, int stream, const Video_Encoder_Config& config,
                    int max_compression);

} // namespace CGI
} // namespace Orbisk

#endif

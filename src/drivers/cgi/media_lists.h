#ifndef ORBISK_SRC_DRIVERS_CGI_MEDIA_LISTS_H
#define ORBISK_SRC_DRIVERS_CGI_MEDIA_LISTS_H

#include "orbisk/media_types.h"

#include <vector>

namespace Orbisk {
namespace CGI {

// One configuration per encoding (outer) and resolution (inner), in list order, with tokens "0", "1", ...,
// quality 0.75 and the default rate control: the same lists give the same tokens.
std::vector<Video_Encoder_Config> video_encoder_configs(const std::vector<Video_Encoding>& encodings,
                                                        const std::vector<Video_Resolution>& resolutions);

} // namespace CGI
} // namespace Orbisk

#endif

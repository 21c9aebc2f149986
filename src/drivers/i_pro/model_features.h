#ifndef ORBISK_SRC_DRIVERS_I_PRO_MODEL_FEATURES_H
#define ORBISK_SRC_DRIVERS_I_PRO_MODEL_FEATURES_H

#include "orbisk/media_types.h"
#include "orbisk/reprs.h"

#include <vector>

namespace Orbisk {
namespace Panasonic {
namespace i_Pro {

// One JPEG size a model offers; its "jpeg_resolution" value is also its configuration's token, so tokens
// repeat within a model's list.
struct Jpeg_Size {
    const char* token;
    Video_Resolution resolution;
};

// One request the media control sends when it is made: the CGI and its one pair.
struct Start_Up_Setting {
    const char* path;
    const char* name;
    const char* value;
};

// What a model's controls offer and send.
struct Model_Features {
    std::vector<Jpeg_Size> jpeg_sizes;
    std::vector<Start_Up_Setting> start_up_settings;
    // A video selection writes the image aspect ratio first.
    bool writes_aspect_ratio;
    bool has_ptz;
    bool pan_and_tilt;
    bool zoom;
    int presets;
};

// The features of the model; a model not in the table (0) has the first two JPEG sizes and nothing else.
const Model_Features& model_features(Model model);

} // namespace i_Pro
} // namespace Panasonic
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_SAMSUNG_MODELS_H
#define ORBISK_SRC_DRIVERS_SAMSUNG_MODELS_H

#include "orbisk/reprs.h"

namespace Orbisk {
namespace Samsung {

// Where a model keeps its imaging parameters: brightness and contrast in the sub-menu "video" of
// "/cgi-bin/basic.cgi", or brightness, saturation and sharpness in the sub-menu "camera" of
// "/cgi-bin/system.cgi".
enum class Imaging_Family { none, video, camera };

// What the driver offers for one model.
struct Model_Features {
    Imaging_Family imaging;
    // The set of video configurations and how a selection is written: 1 to 5, 0 for none.
    int media_family;
    // The CGI of every PTZ request; null for a model without PTZ.
    const char* ptz_path;
    // The continuous velocity ranges it reports; presets and stop need either.
    bool pan_tilt;
    bool zoom;
};

// A model the table does not know (0 among them) has nothing.
const Model_Features& features_of(Model model);

} // namespace Samsung
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_CGI_PTZ_TABLES_H
#define ORBISK_SRC_DRIVERS_CGI_PTZ_TABLES_H

#include "orbisk/ptz_types.h"

#include <string>
#include <vector>

namespace Orbisk {
namespace CGI {

// The words of a camera's move command by the signs of a move: rows tilt < 0, = 0, > 0, columns pan < 0,
// = 0, > 0; null where the camera has no word (no pan and no tilt).
using Direction_Words = const char* const[3][3];

// The words most cameras use: "downleft", "down", ... "upright".
extern const Direction_Words compass_words;

// The table's word for the signs of pan and tilt (NaN counts as 0).
const char* direction_word(const Direction_Words& words, float pan, float tilt);

// The most presets a camera may claim: a camera's count cannot make a preset list without end.
const int max_camera_presets = 1000;

// count presets with tokens "0", "1", ... (or from first on), empty names (or each the prefix and its
// token) and position (0, 0, 0).
std::vector<PTZ_Preset> numbered_presets(int count, int first = 0, const std::string& name_prefix = "");

// The options of a camera with absolute and relative moves only.
PTZ_Move_Options absolute_and_relative_options(const Absolute_PTZ_Move_Options& absolute,
                                               const Relative_PTZ_Move_Options& relative);

// The options of a camera with relative moves only.
PTZ_Move_Options relative_options(const Relative_PTZ_Move_Options& relative);

} // namespace CGI
} // namespace Orbisk

#endif

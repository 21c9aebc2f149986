/*
 * Builds the small tables the camera drivers share: the word for a move, looked up by the signs of
 * its pan and tilt, a numbered preset list, and move options for cameras with relative moves alone
 * or with absolute and relative moves.
 */
#include "drivers/cgi/ptz_tables.h"

#include "orbisk/generic_types.h"

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace CGI {

namespace {

// Maps a negative value to 0, zero to 1 and a positive value to 2. NaN fails both comparisons, so
// it lands on 1, the middle row or column.
int sign_index(float value)
{
    return value < 0 ? 0 : (value > 0 ? 2 : 1);
}

} // namespace

const Direction_Words compass_words = {
    {"downleft", "down", "downright"}, {"left", nullptr, "right"}, {"upleft", "up", "upright"}};

const char* direction_word(const Direction_Words& words, float pan, float tilt)
{
    // Tilt picks the row and pan the column. Pan -0.5 and tilt 0.3 give words[2][0], which is
    // "upleft" in compass_words; pan 0 and tilt 0 give the null middle entry.
    return words[sign_index(tilt)][sign_index(pan)];
}

std::vector<PTZ_Preset> numbered_presets(int count, int first, const std::string& name_prefix)
{
    std::vector<PTZ_Preset> presets;
    Token_Counter tokens(first);
    // A count of zero or less gives an empty list.
    for (int i = 0; i < count; ++i) {
        const std::string token = tokens.next_token();
        // An empty prefix leaves the name empty; otherwise the prefix "Preset " and token "3" give
        // the name "Preset 3".
        presets.emplace_back(token, name_prefix.empty() ? std::string() : name_prefix + token,
                             PTZ_Vector(0, 0, 0));
    }
    return presets;
}

PTZ_Move_Options absolute_and_relative_options(const Absolute_PTZ_Move_Options& absolute,
                                               const Relative_PTZ_Move_Options& relative)
{
    // Starts from the relative-only options, so both builders fill the relative part the same way,
    // then adds the absolute part.
    PTZ_Move_Options options = relative_options(relative);
    options.absolute = boost::make_shared<Absolute_PTZ_Move_Options>(absolute);
    return options;
}

PTZ_Move_Options relative_options(const Relative_PTZ_Move_Options& relative)
{
    PTZ_Move_Options options;
    options.relative = boost::make_shared<Relative_PTZ_Move_Options>(relative);
    return options;
}

} // namespace CGI
} // namespace Orbisk

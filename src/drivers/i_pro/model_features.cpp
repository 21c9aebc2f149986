/*
 * Holds one row of features per camera model and hands it out by the model's value. The JPEG size
 * sets are built by appending to a common pair of 640 and 320 entries. Start-up settings are CGI
 * requests that each carry one name and value. The table is built once, on the first call of
 * model_features, and every later call returns a reference into the same rows, so callers may keep
 * that reference. A model value without a row gets row 0.
 */
#include "drivers/i_pro/model_features.h"

namespace Orbisk {
namespace Panasonic {
namespace i_Pro {

namespace {

using Sizes = std::vector<Jpeg_Size>;
using Settings = std::vector<Start_Up_Setting>;

// Takes the base by value and appends the extra sizes after it, so the base's entries stay first;
// e.g. set_b is 640x480, 320x240, then 1280x960.
Sizes with(Sizes sizes, const Sizes& more)
{
    sizes.insert(sizes.end(), more.begin(), more.end());
    return sizes;
}

const Sizes set_a{{"640", {640, 480}}, {"320", {320, 240}}};
const Sizes set_b = with(set_a, {{"1280", {1280, 960}}});
// Tokens repeat here: set_c carries "640" for both 640x480 and 640x360 and "1280" for both
// 1280x960 and 1280x720, since the token is the configuration's value and not a unique key.
const Sizes set_c = with(set_a, {{"1280", {1280, 960}},
                                 {"2048", {2048, 1536}},
                                 {"640", {640, 360}},
                                 {"320", {320, 180}},
                                 {"1920", {1920, 1080}},
                                 {"1280", {1280, 720}}});
const Sizes set_d = with(set_a, {{"640", {640, 360}}, {"320", {320, 180}}});
const Sizes set_e = with(set_a, {{"1280", {1280, 960}}, {"640", {640, 360}}, {"320", {320, 180}}});
const Sizes set_f =
    with(set_a, {{"1280", {1280, 960}}, {"640", {640, 360}}, {"320", {320, 180}}, {"1280", {1280, 720}}});

const Start_Up_Setting full_scan{"/cgi-bin/set_image", "scanmode", "full"};
const Start_Up_Setting no_svga{"/cgi-bin/set_imgmode", "img_svga", "0"};

// Builds an img_mode request on set_imgmode with the given mode; only the pointer is stored, so
// the text must outlive the table, as the string literals passed here do.
Start_Up_Setting image_mode(const char* mode)
{
    return {"/cgi-bin/set_imgmode", "img_mode", mode};
}

// Indexed by the model's value; row 0 is a camera not in the table. Columns: JPEG sizes, start-up settings,
// aspect ratio written, PTZ control, pan and tilt, zoom, presets.
const std::vector<Model_Features>& table()
{
    // Built once on the first call; row order must follow the model values, since a row's position
    // is its lookup key.
    static const std::vector<Model_Features> rows{
        {set_a, {}, false, false, false, false, 0},
        {{}, {image_mode("d1")}, false, true, false, false, 0},               // WJ-GXE500
        {set_a, {}, false, true, true, false, 256},                           // WJ-NT304
        {set_a, {}, false, true, true, false, 256},                           // WJ-NT314
        {set_a, {}, false, true, false, true, 0},                             // WV-NF284
        {set_b, {}, false, false, false, false, 0},                           // WV-NF302
        {set_a, {}, false, false, false, false, 0},                           // WV-NP1000
        {set_b, {full_scan}, false, true, false, true, 0},                    // WV-NP1004
        {set_a, {}, false, false, false, false, 0},                           // WV-NP240
        {set_a, {}, false, true, false, true, 0},                             // WV-NP244
        {set_b, {}, false, false, false, false, 0},                           // WV-NP304
        {set_c, {no_svga, image_mode("3m")}, true, false, false, false, 0},   // WV-NP502
        {set_a, {}, false, false, false, false, 0},                           // WV-NS202
        {set_a, {}, false, true, true, true, 64},                             // WV-NS202A
        {set_a, {}, false, false, false, false, 0},                           // WV-NS950
        {set_a, {}, false, true, true, true, 256},                            // WV-NS954
        {set_a, {}, false, true, true, true, 0},                              // WV-NW484
        {set_c, {no_svga, image_mode("3m")}, true, false, false, false, 0},   // WV-NW502S
        {set_a, {}, false, false, false, false, 0},                           // WV-NW960
        {set_a, {}, false, true, true, true, 256},                            // WV-NW964
        {set_a, {no_svga, image_mode("1.3m")}, false, true, false, false, 0}, // WV-SC385
        {set_d, {}, true, false, false, false, 0},                            // WV-SF332
        {set_e, {}, true, false, false, false, 0},                            // WV-SF335
        {set_f, {}, true, false, false, false, 0},                            // WV-SF336
        {set_d, {}, true, false, false, false, 0},                            // WV-SP102
        {set_f, {}, true, false, false, false, 0},                            // WV-SP105
        {set_d, {}, true, false, false, false, 0},                            // WV-SP302
        {set_e, {}, true, false, false, false, 0},                            // WV-SP305
        {set_f, {}, true, false, false, false, 0},                            // WV-SP306
    };
    return rows;
}

} // namespace

const Model_Features& model_features(Model model)
{
    const std::vector<Model_Features>& rows = table();
    const std::size_t row = static_cast<std::size_t>(model);
    // Any value at or past the row count falls back to row 0, so a model value that has no row
    // still gets the plain 640 and 320 sizes and no controls.
    return row < rows.size() ? rows[row] : rows[0];
}

} // namespace i_Pro
} // namespace Panasonic
} // namespace Orbisk

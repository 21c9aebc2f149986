/*
 * Drives a camera's pan, tilt, zoom and presets through CGI requests on the client, as a single
 * node "0". Every call reads the model's feature row afresh through the client, so the preset
 * count, the axes and the ranges reported all follow the model. Each request goes out through
 * client_->request, either directly or via control_, which sends one name and value.
 */
#include "drivers/i_pro/ptz_control.h"

#include "drivers/cgi/precondition.h"
#include "drivers/i_pro/model_features.h"

#include "orbisk/interpolation.h"
#include "orbisk/request_uri.h"

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace Panasonic {
namespace i_Pro {

namespace {

const char* const source = "panasonic-i_pro-ptz";
const char* const camera_control = "/cgi-bin/camctrl";
// Limits of one relative move, in the camera's step units; move and move_options share them, so
// the ranges offered match what is sent.
const int pan_steps = 5;
const int tilt_steps = 4;

// The zoom command of a translation's zoom by its sign; none for 0 (and NaN, which has no sign).
const char* zoom_times(float zoom)
{
    return zoom > 0 ? "up" : (zoom < 0 ? "down" : nullptr);
}

} // namespace

PTZ_Control::PTZ_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

std::vector<PTZ_Node> PTZ_Control::nodes()
{
    // The node's preset count is the model's, 0 for a model without presets.
    return {PTZ_Node("0", "Hardware PTZ", model_features(client_->model()).presets, true)};
}

std::vector<PTZ_Preset> PTZ_Control::presets(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    std::vector<PTZ_Preset> presets;
    const int count = model_features(client_->model()).presets;
    // Tokens run from 1 to count, e.g. "1" to "256" for a 256-preset model, and there are none for
    // 0; positions are not read from the camera, so each is a zero vector.
    for (int i = 1; i <= count; ++i)
        presets.emplace_back(std::to_string(i), "Preset " + std::to_string(i), PTZ_Vector(0, 0, 0));
    return presets;
}

void PTZ_Control::goto_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    control_(camera_control, "preset", encode_query_value(preset.token));
}

void PTZ_Control::update_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    control_("/cgi-bin/camposiset", "presetset", encode_query_value(preset.token));
}

void PTZ_Control::goto_home_position(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    // Home is sent as preset 0 on camctrl, a token outside those that presets lists.
    control_(camera_control, "preset", "0");
}

void PTZ_Control::move(const PTZ_Node& node, const Relative_PTZ_Move& move)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    const Model_Features& features = model_features(client_->model());
    const PTZ_Vector& translation = move.translation;
    if (features.pan_and_tilt) {
        // truncate_to_int gives 0 for NaN and saturates beyond int: converting either to int is undefined.
        Property_List query;
        // E.g. pan 7.9 truncates to 7 and clamps to 5; tilt -2.6 truncates to -2 and passes
        // unchanged.
        query.add("pan", clamp(truncate_to_int(translation.pan), -pan_steps, pan_steps));
        query.add("tilt", clamp(truncate_to_int(translation.tilt), -tilt_steps, tilt_steps));
        client_->request(camera_control, query);
    }
    if (!features.zoom)
        return;
    // Zoom goes as its own request after pan and tilt; a zero zoom sends nothing, so a pan-only
    // move on a zoom model costs one request.
    if (const char* times = zoom_times(translation.zoom))
        control_(camera_control, "times", times);
}

PTZ_Move_Options PTZ_Control::move_options(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    const Model_Features& features = model_features(client_->model());
    PTZ_Vector low(0, 0, 0);
    PTZ_Vector high(0, 0, 0);
    if (features.pan_and_tilt) {
        low.pan = -pan_steps;
        high.pan = pan_steps;
        low.tilt = -tilt_steps;
        high.tilt = tilt_steps;
    }
    if (features.zoom) {
        low.zoom = -1;
        high.zoom = 1;
    }
    PTZ_Move_Options options;
    options.relative =
        boost::make_shared<Relative_PTZ_Move_Options>(Range<PTZ_Vector>(low, high), Range<float>(0, 0));
    return options;
}

void PTZ_Control::control_(const char* path, const char* name, const std::string& value)
{
    Property_List query;
    query.add(name, value);
    client_->request(path, query);
}

} // namespace i_Pro
} // namespace Panasonic
} // namespace Orbisk

/*
 * Drives a Samsung camera's PTZ head through the CGI that the model table names, and the
 * constructor refuses models without one. The constructor reads the model's features and two
 * camera properties once, and every request then goes out through send_ to that one path. A move
 * sends only direction and zoom words taken from the velocity's signs. Presets and stop are sent
 * only when the model reports a pan-tilt or zoom range; otherwise they defer to the base class.
 */
#include "drivers/samsung/ptz_control.h"

#include "drivers/cgi/precondition.h"
#include "drivers/cgi/ptz_tables.h"

#include "orbisk/interpolation.h"
#include "orbisk/request_uri.h"

#include <Poco/Exception.h>

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace Samsung {

namespace {

const char* const source = "samsung-ptz";

// The rows run from down through still to up, and the columns from left through still to right;
// the still centre is null, so it yields no "move" word.
const CGI::Direction_Words direction_words = {
    {"leftdown", "down", "rightdown"}, {"left", nullptr, "right"}, {"leftup", "up", "rightup"}};

} // namespace

PTZ_Control::PTZ_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    // The features are copied once, so later calls never consult the model table again.
    features_ = features_of(client_->model());
    if (!features_.ptz_path)
        throw Poco::RuntimeException("Device has no PTZ support");
    const Property_List& properties = client_->properties();
    // The defaults apply when the camera does not report the property: zoom speed 100 and no
    // presets.
    zoom_max_speed_ = properties.get_int("Video.0.Zoom.MaxSpeed", 100);
    max_presets_ = properties.get_int("Video.0.MaxPreset", 0);
}

std::vector<PTZ_Node> PTZ_Control::nodes()
{
    return {PTZ_Node("0", "Hardware PTZ", max_presets_, false)};
}

std::vector<PTZ_Preset> PTZ_Control::presets(const PTZ_Node& node)
{
    // Only node "0" exists; any other token fails the precondition.
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    // The list is built from the camera's count, so it is bounded: 2147483647 would allocate billions of
    // presets.
    return CGI::numbered_presets(clamp(max_presets_, 0, CGI::max_camera_presets), 0, "Preset");
}

void PTZ_Control::goto_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    // Without either range there is no preset or stop request to send, so the base class answers.
    if (!has_presets_and_stop_())
        return Orbisk::PTZ_Control::goto_preset(node, preset);
    Property_List query;
    // The token is sent as the preset number: token "3" goes out as movepresetno=3.
    query.add("movepresetno", encode_query_value(preset.token));
    send_(query);
}

void PTZ_Control::update_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    if (!has_presets_and_stop_())
        return Orbisk::PTZ_Control::update_preset(node, preset);
    Property_List query;
    query.add("savepresetno", encode_query_value(preset.token));
    send_(query);
}

void PTZ_Control::move(const PTZ_Node& node, const Continuous_PTZ_Move& move)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    const PTZ_Vector& velocity = move.velocity;
    Property_List query;
    if (const char* word = CGI::direction_word(direction_words, velocity.pan, velocity.tilt))
        query.add("move", word);
    // Only the sign counts: a zoom of 0.2 and a zoom of 100 both send "in".
    if (velocity.zoom > 0)
        query.add("zoom", "in");
    else if (velocity.zoom < 0)
        query.add("zoom", "out");
    // A zero velocity sends nothing at all, so it does not halt a running move; only stop does.
    if (!query.empty())
        send_(query);
}

void PTZ_Control::stop(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    if (!has_presets_and_stop_())
        return Orbisk::PTZ_Control::stop(node);
    Property_List query;
    query.add("move", "stop");
    // Pan-tilt and zoom are stopped together, whichever of them was moving.
    query.add("zoom", "stop");
    send_(query);
}

PTZ_Move_Options PTZ_Control::move_options(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    PTZ_Move_Options options;
    // With neither range, the options stay without a continuous part.
    if (!features_.pan_tilt && !features_.zoom)
        return options;
    options.continuous = boost::make_shared<Continuous_PTZ_Move_Options>();
    Range<PTZ_Vector>& velocity = options.continuous->velocity;
    if (features_.pan_tilt) {
        velocity.min.pan = velocity.min.tilt = -1;
        velocity.max.pan = velocity.max.tilt = 1;
    }
    if (features_.zoom) {
        // The zoom range is symmetric: a reported speed of 100 gives -100 to 100.
        velocity.min.zoom = -static_cast<float>(zoom_max_speed_);
        velocity.max.zoom = static_cast<float>(zoom_max_speed_);
    }
    return options;
}

bool PTZ_Control::has_presets_and_stop_() const
{
    return features_.pan_tilt || features_.zoom;
}

void PTZ_Control::send_(const Property_List& query)
{
    client_->call(features_.ptz_path, query);
}

} // namespace Samsung
} // namespace Orbisk

/*
 * Reads the camera's PTZ protocol once, in the constructor, into protocol_ and four ranges that
 * every later call reads. Preset calls use the camera's preset commands, with the node token sent
 * as the channel. Continuous moves and stop become "name:value" pairs, which control_ptz_ joins
 * into one "ControlPTZ" parameter. move_options offers only the axes whose speed range allows
 * movement.
 */
#include "drivers/lg/ptz_control.h"

#include "orbisk/interpolation.h"
#include "orbisk/text.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Orbisk {
namespace LG {

namespace {

// "min:max"; empty tokens are dropped, and anything but exactly two numbers leaves the range as it was.
void read_range(const Property_List& protocol, const char* name, Range<int>& range)
{
    std::vector<std::string> tokens;
    split(protocol.get(name, ""), tokens, ":");
    std::vector<int> numbers;
    for (const std::string& token : tokens) {
        int number = 0;
        if (try_parse_int(token, number))
            numbers.push_back(number);
    }
    // Example: "1:255" gives the range 1 to 255, while "255" or "x:255" yields fewer than two
    // numbers and keeps the earlier range.
    if (numbers.size() == 2)
        range = Range<int>(numbers[0], numbers[1]);
}

// The maximum minus the minimum. The camera's range may span every int, whose difference an int cannot
// hold: it is taken in 64 bits and saturates to the ints at either end. No list is built from it.
int max_presets(const Range<int>& ids)
{
    // Example: IDs 1 to 255 give 254, while a range spanning every int gives a difference of
    // 4294967295, which becomes the largest int.
    return static_cast<int>(clamp(std::int64_t{ids.max} - ids.min,
                                  std::int64_t{std::numeric_limits<int>::min()},
                                  std::int64_t{std::numeric_limits<int>::max()}));
}

// A range whose minimum is not below its maximum, such as "0:0", means the axis is neither moved
// nor offered.
bool movable(const Range<int>& speed)
{
    return speed.min < speed.max;
}

// One axis of a continuous move: its speed range and the camera's words.
struct Axis {
    // A reference to one of the control's own ranges; each Axis is a temporary that lives only for
    // one add_axis call.
    const Range<int>& speed;
    const char* speed_name;
    const char* direction_name;
    const char* negative;
    const char* positive;
};

void add_axis(std::vector<std::pair<std::string, std::string>>& pairs, const Axis& axis, float velocity)
{
    // Zero and NaN fail both comparisons, so such an axis adds no pair.
    if (!movable(axis.speed) || !(velocity < 0 || velocity > 0))
        return;
    // Example: velocity -3.7 with range 1:8 gives 3, so the pairs are "panspeed"="3" and
    // "pan"="left"; velocity 0.4 truncates to 0 and is raised to 1.
    const int speed = clamp(truncate_to_int(std::fabs(velocity)), axis.speed.min, axis.speed.max);
    pairs.emplace_back(axis.speed_name, std::to_string(speed));
    pairs.emplace_back(axis.direction_name, velocity < 0 ? axis.negative : axis.positive);
}

} // namespace

PTZ_Control::PTZ_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    Property_List channel;
    channel.add("channel", "0");
    // The protocol's name comes from this first answer and is needed by the next two commands; all
    // three answers accumulate in protocol_.
    client_->command(protocol_, "GetPTZProtocol", channel);
    // Without a protocol, the ranges keep their defaults and nodes() returns no node.
    if (!protocol_.has("PTZProtocol"))
        return;
    Property_List name;
    name.add("protocolName", protocol_.get("PTZProtocol"));
    client_->command(protocol_, "GetPTZCommandList", name);
    client_->command(protocol_, "GetPTZProtocolInfo", name);
    read_range(protocol_, "presetIDRange", presets_);
    read_range(protocol_, "panSpeedRange", pan_speed_);
    read_range(protocol_, "tiltSpeedRange", tilt_speed_);
    read_range(protocol_, "zoomSpeedRange", zoom_speed_);
}

std::vector<PTZ_Node> PTZ_Control::nodes()
{
    if (!protocol_.has("PTZProtocol"))
        return {};
    return {PTZ_Node("0", protocol_.get("PTZProtocol"), max_presets(presets_), true)};
}

std::vector<PTZ_Preset> PTZ_Control::presets(const PTZ_Node& node)
{
    Property_List channel;
    channel.add("channel", node.token);
    Property_List answer;
    // Only each property's name is used; the values are ignored.
    client_->command(answer, "GetPresetList", channel);
    std::vector<PTZ_Preset> presets;
    for (const Property& preset : answer)
        presets.emplace_back(preset.name, std::string(), PTZ_Vector(0, 0, 0));
    return presets;
}

void PTZ_Control::goto_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    Property_List parameters;
    parameters.add("channel", node.token);
    parameters.add("alias", preset.token);
    client_->call("GotoPreset", parameters);
}

void PTZ_Control::update_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    Property_List parameters;
    parameters.add("channel", node.token);
    parameters.add("alias", preset.token);
    client_->call("RemovePreset", parameters);
    // The same list is reused, so "AddPreset" gets the channel and alias as well.
    parameters.add("sequence", 0);
    // Example: pan maximum 64 and tilt maximum 32 give 32; if the smaller maximum is 0 or below, 1
    // is sent.
    parameters.add("presetSpeed", std::max(std::min(pan_speed_.max, tilt_speed_.max), 1));
    parameters.add("parkTime", 1);
    client_->call("AddPreset", parameters);
}

void PTZ_Control::goto_home_position(const PTZ_Node& node)
{
    goto_preset(node, PTZ_Preset("*HOME*", std::string(), PTZ_Vector(0, 0, 0)));
}

void PTZ_Control::move(const PTZ_Node& node, const Continuous_PTZ_Move& move)
{
    Pairs pairs;
    add_axis(pairs, {pan_speed_, "panspeed", "pan", "left", "right"}, move.velocity.pan);
    add_axis(pairs, {tilt_speed_, "tiltspeed", "tilt", "down", "up"}, move.velocity.tilt);
    add_axis(pairs, {zoom_speed_, "zoomspeed", "zoom", "wide", "tele"}, move.velocity.zoom);
    // If all three velocities are zero, the pairs stay empty and control_ptz_ sends nothing.
    control_ptz_(node, pairs);
}

void PTZ_Control::stop(const PTZ_Node& node)
{
    control_ptz_(node, {{"pan", "stop"}, {"tilt", "stop"}, {"zoom", "stop"}});
}

PTZ_Move_Options PTZ_Control::move_options(const PTZ_Node&)
{
    PTZ_Move_Options options;
    if (!movable(pan_speed_) && !movable(tilt_speed_) && !movable(zoom_speed_))
        return options;
    PTZ_Vector low(0, 0, 0);
    PTZ_Vector high(0, 0, 0);
    const auto offer = [](const Range<int>& speed, float& min, float& max) {
        if (!movable(speed))
            return;
        // Offers are symmetric about zero, so speeds 1:8 give -8 to 8; axes that cannot move stay
        // at 0 to 0.
        min = static_cast<float>(-speed.max);
        max = static_cast<float>(speed.max);
    };
    offer(pan_speed_, low.pan, high.pan);
    offer(tilt_speed_, low.tilt, high.tilt);
    offer(zoom_speed_, low.zoom, high.zoom);
    options.continuous = boost::make_shared<Continuous_PTZ_Move_Options>();
    options.continuous->velocity = Range<PTZ_Vector>(low, high);
    return options;
}

void PTZ_Control::control_ptz_(const PTZ_Node& node, const Pairs& pairs)
{
    if (pairs.empty())
        return;
    std::string text;
    for (const auto& pair : pairs)
        text += (text.empty() ? "" : "/") + pair.first + ":" + pair.second;
    Property_List parameters;
    parameters.add("channel", node.token);
    parameters.add("Parameter_T", text);
    client_->call("ControlPTZ", parameters);
}

} // namespace LG
} // namespace Orbisk

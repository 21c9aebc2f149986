/*
 * Maps the generic PTZ interface onto a PSIA PTZ service. Nodes are the service's PTZ channels,
 * presets are listed per channel, and moves become continuous-move requests with integer
 * velocities. Each operation makes a single request, passes any PSIA error to absorb_error and
 * returns what it collected. stop has no request of its own, and move_options reports a fixed
 * range without asking the camera.
 */
#include "drivers/psia/ptz_control.h"

#include "drivers/psia/log.h"

#include "orbisk/interpolation.h"

#include "psia/error.h"

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace PSIA {

PTZ_Control::PTZ_Control(const std::shared_ptr<::PSIA::PTZ>& ptz) : ptz_(ptz)
{
    log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

std::vector<PTZ_Node> PTZ_Control::nodes()
{
    std::vector<PTZ_Node> nodes;
    try {
        // A channel without a control protocol gets an empty name; the other two node fields are
        // always 0 and false.
        for (const ::PSIA::PTZ_Channel& channel : ptz_->channels(false))
            nodes.emplace_back(channel.id.value,
                               channel.control_protocol ? channel.control_protocol->value : "", 0, false);
    } catch (const ::PSIA::Error& e) {
        absorb_error(ORBISK_LOG_PREFIX(this), e);
    }
    return nodes;
}

std::vector<PTZ_Preset> PTZ_Control::presets(const PTZ_Node& node)
{
    std::vector<PTZ_Preset> presets;
    try {
        // The node token is used as the channel id. Positions are not read, so every preset
        // carries a zero vector.
        for (const ::PSIA::PTZ_Preset& preset : ptz_->presets(node.token, false))
            presets.emplace_back(preset.id.value, preset.preset_name.value, PTZ_Vector(0, 0, 0));
    } catch (const ::PSIA::Error& e) {
        absorb_error(ORBISK_LOG_PREFIX(this), e);
    }
    return presets;
}

void PTZ_Control::goto_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    try {
        ptz_->goto_preset(node.token, preset.token);
    } catch (const ::PSIA::Error& e) {
        absorb_error(ORBISK_LOG_PREFIX(this), e);
    }
}

void PTZ_Control::update_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    try {
        ::PSIA::PTZ_Preset record;
        // Only the id and the name are filled; every other preset field keeps its default.
        record.id.value = preset.token;
        record.preset_name.value = preset.name;
        ptz_->update_preset(node.token, record);
    } catch (const ::PSIA::Error& e) {
        absorb_error(ORBISK_LOG_PREFIX(this), e);
    }
}

void PTZ_Control::move(const PTZ_Node& node, const Continuous_PTZ_Move& move)
{
    try {
        ::PSIA::PTZ_Data data;
        // Truncated toward zero; a velocity beyond int saturates and NaN is 0, where the plain conversion
        // would be undefined.
        data.pan = ::PSIA::Cap<int>(truncate_to_int(move.velocity.pan));
        data.tilt = ::PSIA::Cap<int>(truncate_to_int(move.velocity.tilt));
        data.zoom = ::PSIA::Cap<int>(truncate_to_int(move.velocity.zoom));
        // All three axes are always sent: a velocity of (45.9, -0.7, 0) goes out as pan 45, tilt
        // 0, zoom 0.
        ptz_->continuous_move(node.token, data);
    } catch (const ::PSIA::Error& e) {
        absorb_error(ORBISK_LOG_PREFIX(this), e);
    }
}

void PTZ_Control::stop(const PTZ_Node& node)
{
    // Calls move with a default-constructed move, so it sends the same continuous-move request and
    // handles errors the same way.
    move(node, Continuous_PTZ_Move());
}

PTZ_Move_Options PTZ_Control::move_options(const PTZ_Node&)
{
    PTZ_Move_Options options;
    // -100 to 100 on each axis; the duration range is zero to zero because move reads only the
    // velocity.
    options.continuous = boost::make_shared<Continuous_PTZ_Move_Options>(
        Range<PTZ_Vector>(PTZ_Vector(-100, -100, -100), PTZ_Vector(100, 100, 100)),
        Range<boost::posix_time::time_duration>(boost::posix_time::seconds(0),
                                                boost::posix_time::seconds(0)));
    return options;
}

} // namespace PSIA
} // namespace Orbisk

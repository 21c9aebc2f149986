/*
 * Carries each pan, tilt and zoom operation to the script as one Script_Call. The node and any
 * preset or move are pushed as tables by the table_forms push functions, and a result is read back
 * with the matching pop function. Each call holds the interpreter's mutex for its whole length.
 * The node list is the only state kept between calls. No operation checks whether its script call
 * failed.
 */
#include "drivers/scripted/ptz_control.h"

#include "drivers/scripted/script_call.h"
#include "drivers/scripted/table_forms.h"

#include "orbisk/scripts_directory.h"

#include <Poco/Exception.h>

namespace Orbisk {
namespace Scripting {

PTZ_Control::PTZ_Control(const boost::shared_ptr<HTTP_Client>& client,
                         const boost::shared_ptr<Interpreter>& interpreter)
    : client_(client), interpreter_(interpreter)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    log(Log_Level::trace) << prefix << "Initializing\n";
    // The probe is an ordinary locked call; a missing "supports_ptz" leaves nil, which is not the
    // boolean true, so the constructor throws.
    if (!script_says_yes(*interpreter_, prefix, "supports_ptz"))
        throw Poco::RuntimeException("Device has no PTZ control");
}

std::vector<PTZ_Node> PTZ_Control::nodes()
{
    // The cache is filled under the mutex, so it is read under it too.
    Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
    // An empty list, whether the script returned none or has no such function, is asked for again
    // on the next call; pop_array appends the nodes that pop and skips the rest.
    if (nodes_.empty()) {
        call.run("ptz_nodes", 1);
        call.read([this](lua_State* state) { return pop_array(state, pop_ptz_node, nodes_); });
    }
    return nodes_;
}

std::vector<PTZ_Preset> PTZ_Control::presets(const PTZ_Node& node)
{
    std::vector<PTZ_Preset> presets;
    // Not cached: each call gets the script's current presets in a fresh vector.
    Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
    call.run("ptz_presets", 1, {argument(push_ptz_node, node)});
    call.read([&presets](lua_State* state) { return pop_array(state, pop_ptz_preset, presets); });
    return presets;
}

void PTZ_Control::goto_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
    call.run("goto_ptz_preset", 0, {argument(push_ptz_node, node), argument(push_ptz_preset, preset)});
}

void PTZ_Control::update_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    // The copy is a non-const lvalue, so the call below picks the non-const overload rather than
    // this one, which would call itself again.
    PTZ_Preset updated = preset;
    update_preset(node, updated);
}

void PTZ_Control::update_preset(const PTZ_Node& node, PTZ_Preset& preset)
{
    Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
    call.run("update_ptz_preset", 1, {argument(push_ptz_node, node), argument(push_ptz_preset, preset)});
    // run's result is not checked: after a script error the error text is on top, is no table, and
    // leaves the preset unchanged.
    call.read(pop_ptz_preset, preset);
}

void PTZ_Control::goto_home_position(const PTZ_Node& node)
{
    Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
    call.run("goto_ptz_home_position", 0, {argument(push_ptz_node, node)});
}

void PTZ_Control::update_home_position(const PTZ_Node& node)
{
    Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
    call.run("update_ptz_home_position", 0, {argument(push_ptz_node, node)});
}

void PTZ_Control::move(const PTZ_Node& node, const Relative_PTZ_Move& move)
{
    Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
    // Relative and absolute moves share push_ptz_move, which sends pan, tilt and zoom and adds a
    // speed only when it is not near zero.
    call.run("relative_ptz_move", 0, {argument(push_ptz_node, node), argument(push_ptz_move, move)});
}

void PTZ_Control::move(const PTZ_Node& node, const Continuous_PTZ_Move& move)
{
    Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
    call.run("continuous_ptz_move", 0,
             {argument(push_ptz_node, node), argument(push_continuous_ptz_move, move)});
}

void PTZ_Control::move(const PTZ_Node& node, const Absolute_PTZ_Move& move)
{
    Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
    call.run("absolute_ptz_move", 0, {argument(push_ptz_node, node), argument(push_ptz_move, move)});
}

void PTZ_Control::stop(const PTZ_Node& node)
{
    Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
    call.run("stop_ptz", 0, {argument(push_ptz_node, node)});
}

PTZ_Move_Options PTZ_Control::move_options(const PTZ_Node& node)
{
    // Modes that the script leaves out keep the empty handles of these default options.
    PTZ_Move_Options options;
    Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
    call.run("ptz_move_options", 1, {argument(push_ptz_node, node)});
    call.read(pop_ptz_move_options, options);
    return options;
}

} // namespace Scripting
} // namespace Orbisk

// The class "PTZ": moves, stop, presets, the home position, status, nodes,
// configurations and auxiliary commands. An optional speed, timeout or flag is
// absent only when the call has no argument in its position; the forms
// without speed or timeout leave it out of the request.
#include "scripting/onvif/method_support.h"
#include "scripting/onvif/onvif_module.h"
#include "scripting/onvif/table_fields.h"

#include "onvif/ptz.h"

namespace Orbisk {
namespace Scripting {

namespace {

using PTZ_Class = Lua_Class<ONVIF::PTZ>;
using ONVIF::PTZVector;

// As in the other classes, the object is argument 1 for every method.
ONVIF::PTZ& ptz(lua_State* state)
{
    return PTZ_Class::check_live(state, 1);
}

// PTZ.new adds a versions list as argument 5, read into a box before the object is made. The
// object lands above that box and is the one value returned, and the box keeps the list alive
// while the constructor runs.
int new_ptz(lua_State* state)
{
    const Service_Arguments arguments = check_service_arguments(state);
    const std::vector<ONVIF::OnvifVersion>& versions = check_versions(state, 5);
    return push_new_object<ONVIF::PTZ>(state, [&] {
        return new ONVIF::PTZ(arguments.url.str(), arguments.user.str(), arguments.password.str(),
                              arguments.offset, versions);
    });
}

// (profile token, vector [, speed]): the forms with and without speed.
template <void (ONVIF::PTZ::*without_speed)(const std::string&, const PTZVector&),
          void (ONVIF::PTZ::*with_speed)(const std::string&, const PTZVector&, const PTZVector&)>
int move(lua_State* state)
{
    ONVIF::PTZ& service = ptz(state);
    const Text profile = check_text(state, 2);
    // Checked before the vector's box is pushed: with absolute_move(profile, vector) the top is 3,
    // so the box would take slot 4 and make the speed look given.
    const bool speed_given = has_argument(state, 4);
    const PTZVector& vector = check_onvif_value<PTZVector>(state, 3);
    if (!speed_given) {
        (service.*without_speed)(profile.str(), vector);
        return 0;
    }
    // The speed gets a second box above the first, so the vector's reference stays valid.
    const PTZVector& speed = check_onvif_value<PTZVector>(state, 4);
    (service.*with_speed)(profile.str(), vector, speed);
    return 0;
}

int continuous_move(lua_State* state)
{
    ONVIF::PTZ& service = ptz(state);
    const Text profile = check_text(state, 2);
    // Read before the velocity's box, for the same reason as in move. An explicit nil counts as
    // given and then fails check_duration.
    const bool timeout_given = has_argument(state, 4);
    const PTZVector& velocity = check_onvif_value<PTZVector>(state, 3);
    // Still argument 4: with a timeout given, the velocity's box lies above it.
    const ONVIF::Duration timeout = timeout_given ? check_duration(state, 4) : 0;
    if (timeout_given)
        service.ContinuousMove(profile.str(), velocity, timeout);
    else
        service.ContinuousMove(profile.str(), velocity);
    return 0;
}

// An absent flag stops its axis; a given one is read as Lua reads truth.
bool stop_flag(lua_State* state, int index)
{
    // For example, stop(p) passes true, true; stop(p, false) passes false, true; stop(p, nil)
    // passes false, true, since an explicit nil is given and is false to Lua.
    return !has_argument(state, index) || lua_toboolean(state, index);
}

int stop(lua_State* state)
{
    ONVIF::PTZ& service = ptz(state);
    const Text profile = check_text(state, 2);
    service.Stop(profile.str(), stop_flag(state, 3), stop_flag(state, 4));
    return 0;
}

int goto_preset(lua_State* state)
{
    ONVIF::PTZ& service = ptz(state);
    const Text profile = check_text(state, 2);
    const Text preset = check_text(state, 3);
    // No box is pushed before this check, so argument 4 is still the caller's, and an explicit nil
    // takes the speed path.
    if (!has_argument(state, 4)) {
        service.GotoPreset(profile.str(), preset.str());
        return 0;
    }
    const PTZVector& speed = check_onvif_value<PTZVector>(state, 4);
    service.GotoPreset(profile.str(), preset.str(), speed);
    return 0;
}

int goto_home_position(lua_State* state)
{
    ONVIF::PTZ& service = ptz(state);
    const Text profile = check_text(state, 2);
    // Same rule, with the speed as argument 3.
    if (!has_argument(state, 3)) {
        service.GotoHomePosition(profile.str());
        return 0;
    }
    const PTZVector& speed = check_onvif_value<PTZVector>(state, 3);
    service.GotoHomePosition(profile.str(), speed);
    return 0;
}

// With two texts, the preset token and its name; with one, the name, the
// device choosing the token.
int set_preset(lua_State* state)
{
    // set_preset(p, "Door") calls the two-argument SetPreset with "Door" as the name, while
    // set_preset(p, "5", "Door") passes token "5" and name "Door". A nil fourth argument counts as
    // absent here, unlike the optional arguments that use has_argument.
    ONVIF::PTZ& service = ptz(state);
    const Text profile = check_text(state, 2);
    const Text first = check_text(state, 3);
    const Text name = optional_text(state, 4);
    return push_result(state, [&] {
        return name.data ? service.SetPreset(profile.str(), first.str(), name.str())
                         : service.SetPreset(profile.str(), first.str());
    });
}

int remove_preset(lua_State* state)
{
    ONVIF::PTZ& service = ptz(state);
    const Text profile = check_text(state, 2);
    const Text preset = check_text(state, 3);
    service.RemovePreset(profile.str(), preset.str());
    return 0;
}

// The auxiliary data goes as one text, and the operation's result is pushed in its table form.
int send_auxiliary_command(lua_State* state)
{
    ONVIF::PTZ& service = ptz(state);
    const Text profile = check_text(state, 2);
    const Text data = check_text(state, 3);
    return push_result(state, [&] { return service.SendAuxiliaryCommand(profile.str(), data.str()); });
}

using ONVIF::PTZ;
template <class T> using List = std::vector<T>;

// The class table's own function, called without an object.
const luaL_Reg ptz_statics[] = {
    {"new", guarded_at_caller<new_ptz>},
    {nullptr, nullptr},
};

// absolute_move and relative_move pass the same overloaded name twice, and move's parameter types
// pick the forms without and with speed. __gc stays unguarded, as in Media.
const luaL_Reg ptz_methods[] = {
    {"__gc", PTZ_Class::gc},
    {"absolute_move", guarded_at_caller<move<&PTZ::AbsoluteMove, &PTZ::AbsoluteMove>>},
    {"relative_move", guarded_at_caller<move<&PTZ::RelativeMove, &PTZ::RelativeMove>>},
    {"continuous_move", guarded_at_caller<continuous_move>},
    {"stop", guarded_at_caller<stop>},
    {"goto_preset", guarded_at_caller<goto_preset>},
    {"set_preset", guarded_at_caller<set_preset>},
    {"remove_preset", guarded_at_caller<remove_preset>},
    {"get_presets", guarded_at_caller<get_with_token<PTZ, List<ONVIF::PTZPreset>, &PTZ::GetPresets>>},
    {"goto_home_position", guarded_at_caller<goto_home_position>},
    {"set_home_position", guarded_at_caller<call_with_token<PTZ, &PTZ::SetHomePosition>>},
    {"get_status", guarded_at_caller<get_with_token<PTZ, ONVIF::PTZStatus, &PTZ::GetStatus>>},
    {"get_nodes", guarded_at_caller<get_without_arguments<PTZ, List<ONVIF::PTZNode>, &PTZ::GetNodes>>},
    {"get_node", guarded_at_caller<get_with_token<PTZ, ONVIF::PTZNode, &PTZ::GetNode>>},
    {"get_configurations",
     guarded_at_caller<get_without_arguments<PTZ, List<ONVIF::PTZConfiguration>, &PTZ::GetConfigurations>>},
    {"get_configuration",
     guarded_at_caller<get_with_token<PTZ, ONVIF::PTZConfiguration, &PTZ::GetConfiguration>>},
    {"set_configuration",
     guarded_at_caller<set_configuration<PTZ, ONVIF::PTZConfiguration, &PTZ::SetConfiguration>>},
    {"get_configuration_options",
     guarded_at_caller<get_with_token<PTZ, ONVIF::PTZConfigurationOptions, &PTZ::GetConfigurationOptions>>},
    {"send_auxiliary_command", guarded_at_caller<send_auxiliary_command>},
    {nullptr, nullptr},
};

} // namespace

// Called last among the classes by register_onvif_module, before the enumeration tables.
void register_ptz_class(lua_State* state)
{
    PTZ_Class::register_class(state, "PTZ", ptz_statics, ptz_methods);
}

} // namespace Scripting
} // namespace Orbisk

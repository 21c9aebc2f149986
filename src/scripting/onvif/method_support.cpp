/*
 * Reads the call arguments shared by the service classes: texts as views into strings Lua owns,
 * the url, user, password and offset of every constructor, and the versions list that PTZ.new
 * reads into a box.
 */
#include "scripting/onvif/method_support.h"

namespace Orbisk {
namespace Scripting {

Text check_text(lua_State* state, int index)
{
    Text text;
    // A number argument is converted to a string in its own stack slot, so the view stays valid
    // while that slot stays.
    text.data = luaL_checklstring(state, index, &text.size);
    return text;
}

Text optional_text(lua_State* state, int index)
{
    Text text;
    text.data = luaL_optlstring(state, index, nullptr, &text.size);
    return text;
}

Service_Arguments check_service_arguments(lua_State* state)
{
    Service_Arguments arguments;
    arguments.url = check_text(state, 1);
    arguments.user = check_text(state, 2);
    arguments.password = check_text(state, 3);
    // A non-numeric argument 4 leaves the offset 0 without an error.
    if (lua_isnumber(state, 4))
        arguments.offset = static_cast<int>(luaL_checkinteger(state, 4));
    return arguments;
}

const std::vector<ONVIF::OnvifVersion>& check_versions(lua_State* state, int index)
{
    const bool given = lua_istable(state, index);
    auto& versions = push_box<std::vector<ONVIF::OnvifVersion>>(state);
    if (!given)
        return versions;
    const int count = static_cast<int>(lua_objlen(state, index));
    for (int entry = 1; entry <= count; ++entry) {
        lua_rawgeti(state, index, entry);
        versions.emplace_back();
        read_onvif_value(state, -1, versions.back());
        lua_pop(state, 1);
    }
    return versions;
}

} // namespace Scripting
} // namespace Orbisk

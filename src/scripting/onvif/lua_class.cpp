/*
 * Holds the parts of the Lua class binding that need no wrapper type: a null-initialized pointer
 * userdata, and registration of a self-indexing metatable plus a class table of static functions.
 */
#include "scripting/onvif/lua_class.h"

namespace Orbisk {
namespace Scripting {

void** new_pointer_userdata(lua_State* state)
{
    auto** block = static_cast<void**>(lua_newuserdata(state, sizeof(void*)));
    *block = nullptr;
    return block;
}

void register_lua_class(lua_State* state, const char* registry_name, const char* class_name,
                        const luaL_Reg* statics, const luaL_Reg* methods)
{
    luaL_newmetatable(state, registry_name);
    lua_pushvalue(state, -1);
    lua_setfield(state, -2, "__index");
    luaL_register(state, nullptr, methods);
    lua_pop(state, 1);

    lua_pushstring(state, class_name);
    lua_newtable(state);
    luaL_register(state, nullptr, statics);
    // Index -3 holds the value that was on top before the name and the class table were pushed.
    if (lua_istable(state, -3)) {
        lua_settable(state, -3);
    } else {
        lua_setglobal(state, class_name);
        lua_pop(state, 1);
    }
}

} // namespace Scripting
} // namespace Orbisk

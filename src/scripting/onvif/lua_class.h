#ifndef ORBISK_SCRIPTING_ONVIF_LUA_CLASS_H
#define ORBISK_SCRIPTING_ONVIF_LUA_CLASS_H

#include "scripting/host_context.h"

#include <lua.hpp>

namespace ONVIF {
class Device;
class Imaging;
class Media;
class PTZ;
} // namespace ONVIF

namespace Orbisk {
namespace Scripting {

// The registry name of a wrapper class's metatable: a fixed text of our own,
// which the wrong-object argument error shows to scripts.
template <class Wrapper> struct Registry_Name;
template <> struct Registry_Name<ONVIF::Device> {
    static constexpr const char* value = "onvif.Device";
};
template <> struct Registry_Name<ONVIF::Imaging> {
    static constexpr const char* value = "onvif.Imaging";
};
template <> struct Registry_Name<ONVIF::Media> {
    static constexpr const char* value = "onvif.Media";
};
template <> struct Registry_Name<ONVIF::PTZ> {
    static constexpr const char* value = "onvif.PTZ";
};

// Pushes a new full userdata for one wrapper pointer, set to null, and
// returns its block (the wrapper is stored as a void pointer).
void** new_pointer_userdata(lua_State* state);

// Registers a metatable and a class table (below). When the value at the top
// of the stack is a table, the class table goes into it under the class name,
// else it becomes a global of that name.
void register_lua_class(lua_State* state, const char* registry_name, const char* class_name,
                        const luaL_Reg* statics, const luaL_Reg* methods);

// The binding of one wrapper class: objects are full userdata holding one
// pointer to a wrapper on the heap, which the userdata owns; the metatable
// holds the methods, "__gc" and "__index" (itself); the class table holds only
// the static functions.
template <class Wrapper> struct Lua_Class {
    static constexpr const char* registry_name = Registry_Name<Wrapper>::value;

    // The lists end with a null entry; the methods include "__gc".
    static void register_class(lua_State* state, const char* class_name, const luaL_Reg* statics,
                               const luaL_Reg* methods)
    {
        register_lua_class(state, registry_name, class_name, statics, methods);
    }

    // The wrapper pointer of the object at the index, null once finalized;
    // Lua's argument error for any other value.
    static Wrapper* check(lua_State* state, int index) { return static_cast<Wrapper*>(*slot(state, index)); }

    // The wrapper of a live object, kept alive until the calling host
    // function has ended, whatever a script does meanwhile (a metamethod
    // that reading an argument runs, a finalizer that an allocation runs,
    // may call "__gc" on the object). Call it before the function's first
    // Lua allocation. A script that called "__gc" itself gets an argument
    // error from every later method, never a deleted wrapper.
    static Wrapper& check_live(lua_State* state, int index)
    {
        Wrapper* wrapper = check(state, index);
        if (!wrapper)
            luaL_argerror(state, index, "finalized object");
        if (Host_Context* context = host_context(state))
            context->use(wrapper);
        return *wrapper;
    }

    // Sets the class's metatable on the userdata at the top of the stack.
    static void set_metatable(lua_State* state)
    {
        luaL_getmetatable(state, registry_name);
        lua_setmetatable(state, -2);
    }

    // Hands a new wrapper to the state's host, which deletes it with the
    // state should its finalizer never run (a script can take "__gc" out of
    // the metatable, which it reaches through getmetatable). Deletes the
    // wrapper and throws when that fails.
    static Wrapper* own(lua_State* state, Wrapper* wrapper)
    {
        if (Host_Context* context = host_context(state)) {
            try {
                context->own(wrapper, &delete_wrapper);
            } catch (...) {
                delete wrapper;
                throw;
            }
        }
        return wrapper;
    }

    // "__gc": the object lets go of its wrapper once, however often it is
    // called; the wrapper is deleted as soon as no host function is using
    // it. Needs no exception boundary (it throws none), and must have none:
    // it has to run while the state closes, when host functions refuse to.
    static int gc(lua_State* state)
    {
        void** block = slot(state, 1);
        auto* wrapper = static_cast<Wrapper*>(*block);
        *block = nullptr;
        if (!wrapper)
            return 0;
        Host_Context* context = host_context(state);
        if (!context || !context->release(wrapper))
            delete wrapper;
        return 0;
    }

private:
    static void delete_wrapper(void* wrapper) { delete static_cast<Wrapper*>(wrapper); }

    static void** slot(lua_State* state, int index)
    {
        return static_cast<void**>(luaL_checkudata(state, index, registry_name));
    }
};

} // namespace Scripting
} // namespace Orbisk

#endif

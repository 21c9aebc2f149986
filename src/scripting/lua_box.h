#ifndef ORBISK_SCRIPTING_LUA_BOX_H
#define ORBISK_SCRIPTING_LUA_BOX_H

#include <lua.hpp>

#include <new>
#include <utility>

namespace Orbisk {
namespace Scripting {

// A C++ object owned by Lua: a full userdata whose finalizer destroys it.
//
// A Lua error leaves a C function by longjmp, which skips the destructors of
// its C++ locals. A C function that holds strings, element trees or requests
// while it still calls the Lua API keeps them in boxes on the Lua stack
// instead: whatever way the function is left, the collector destroys them.

namespace Box_Detail {

template <class T> struct Box {
    bool alive;
    alignas(T) unsigned char storage[sizeof(T)];

    T& value() { return *reinterpret_cast<T*>(storage); }
};

template <class T> int destroy(lua_State* state)
{
    auto* box = static_cast<Box<T>*>(lua_touserdata(state, 1));
    if (box && box->alive) {
        box->alive = false;
        box->value().~T();
    }
    return 0;
}

template <class T> char& type_key()
{
    static char key;
    return key;
}

// Pushes the metatable that marks boxes of T, made on first use.
template <class T> void push_metatable(lua_State* state)
{
    lua_pushlightuserdata(state, &type_key<T>());
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (!lua_isnil(state, -1))
        return;
    lua_pop(state, 1);
    lua_createtable(state, 0, 1);
    lua_pushcfunction(state, &destroy<T>);
    lua_setfield(state, -2, "__gc");
    lua_pushlightuserdata(state, &type_key<T>());
    lua_pushvalue(state, -2);
    lua_rawset(state, LUA_REGISTRYINDEX);
}

} // namespace Box_Detail

// Pushes a new box holding T(arguments...) and returns the object. A Lua
// error may leave this function (out of memory); a C++ exception of T's
// constructor leaves an empty box behind.
template <class T, class... Arguments> T& push_box(lua_State* state, Arguments&&... arguments)
{
    static_assert(alignof(T) <= alignof(double), "Lua aligns userdata for doubles only");
    auto* box = static_cast<Box_Detail::Box<T>*>(lua_newuserdata(state, sizeof(Box_Detail::Box<T>)));
    box->alive = false;
    Box_Detail::push_metatable<T>(state);
    lua_setmetatable(state, -2);
    new (box->storage) T(std::forward<Arguments>(arguments)...);
    box->alive = true;
    return box->value();
}

// The object of the box at the index, or null when the value there is not a
// live box of T.
template <class T> T* to_box(lua_State* state, int index)
{
    auto* box = static_cast<Box_Detail::Box<T>*>(lua_touserdata(state, index));
    if (!box || lua_islightuserdata(state, index) || !lua_getmetatable(state, index))
        return nullptr;
    Box_Detail::push_metatable<T>(state);
    const bool same = lua_rawequal(state, -1, -2);
    lua_pop(state, 2);
    return same && box->alive ? &box->value() : nullptr;
}

} // namespace Scripting
} // namespace Orbisk

#endif

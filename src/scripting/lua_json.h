#ifndef ORBISK_SCRIPTING_LUA_JSON_H
#define ORBISK_SCRIPTING_LUA_JSON_H

#include "scripting/json_elements.h"

#include <lua.hpp>

namespace Orbisk {
namespace Scripting {

// Tables nested deeper than this (a table that holds itself among them) make
// lua_to_json throw json::Exception "Nesting too deep".
const int max_json_depth = 200;

// Converts the value at the top of the stack and pops it. Every table becomes
// an object; numbers and strings Lua reads as numbers become numbers. False
// for a value without a JSON form (function, userdata, thread), which leaves
// the element null; inside a table such a pair, and a pair whose key is
// neither a string nor a number, is left out.
//
// Lua errors may leave it (the stack cannot grow): the element must be one
// that outlives such an exit, such as one kept in a box.
bool lua_to_json(lua_State* state, json::UnknownElement& element);

// Pushes one value: objects and arrays as tables (arrays keyed 1, 2, ...),
// null as nil.
void json_to_lua(lua_State* state, const json::UnknownElement& element);

// The same, letting go of each value of the element once it is pushed (the
// element is left null): the tables made of a large value take the place of
// its tree rather than join it.
void json_to_lua(lua_State* state, json::UnknownElement&& element);

} // namespace Scripting
} // namespace Orbisk

#endif

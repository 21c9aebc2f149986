#ifndef ORBISK_SCRIPTING_ONVIF_METHOD_SUPPORT_H
#define ORBISK_SCRIPTING_ONVIF_METHOD_SUPPORT_H

// The calling convention of the module's functions. Lua errors leave them by
// longjmp, which skips C++ destructors: arguments are read as Lua-owned views
// (texts) or into boxes on the stack (records), results are boxed while Lua
// allocates their tables, and a wrapper is called only once every argument
// has been read. The functions run through guarded_at_caller, which turns a
// wrapper's exception into a Lua error with its text.

#include "onvif/device_types.h"
#include "scripting/lua_boundary.h"
#include "scripting/onvif/lua_class.h"
#include "scripting/onvif/table_forms.h"

#include <lua.hpp>

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orbisk {
namespace Scripting {

// A text argument, valid while the argument stays on the stack.
struct Text {
    const char* data = nullptr;
    std::size_t size = 0;

    std::string str() const { return std::string(data, size); }
};

Text check_text(lua_State* state, int index);
// Absent (missing or nil) gives a null data pointer.
Text optional_text(lua_State* state, int index);

// Whether the call has an argument at the index: an explicit nil counts.
inline bool has_argument(lua_State* state, int index)
{
    return lua_type(state, index) != LUA_TNONE;
}

// Calls the operation and pushes its result in its table form; returns 1.
template <class Operation> int push_result(lua_State* state, Operation operation)
{
    using Result = std::decay_t<decltype(operation())>;
    Result& result = push_box<Result>(state);
    result = operation();
    push_onvif_value(state, result);
    return 1;
}

// The construction arguments of every class: url, user, password and the
// clock offset (argument 4 when it is a number or a numeric string, else 0).
struct Service_Arguments {
    Text url;
    Text user;
    Text password;
    int offset = 0;
};

Service_Arguments check_service_arguments(lua_State* state);

// The versions list of argument 5 when it is a table, else empty; boxed.
const std::vector<ONVIF::OnvifVersion>& check_versions(lua_State* state, int index);

// Stores the new wrapper in a new object of its class and leaves the object
// at the top of the stack. make() runs after every Lua call that may fail; when
// it throws, the object pushed has no metatable and no wrapper.
template <class Wrapper, class Make> int push_new_object(lua_State* state, Make make)
{
    void** block = new_pointer_userdata(state);
    *block = Lua_Class<Wrapper>::own(state, make());
    Lua_Class<Wrapper>::set_metatable(state);
    return 1;
}

// The methods that differ only in the operation they call. The object is
// argument 1.

// (token) → nothing.
template <class Wrapper, void (Wrapper::*operation)(const std::string&)> int call_with_token(lua_State* state)
{
    Wrapper& service = Lua_Class<Wrapper>::check_live(state, 1);
    const Text token = check_text(state, 2);
    (service.*operation)(token.str());
    return 0;
}

// (token) → a record, a list or a text.
template <class Wrapper, class Result, Result (Wrapper::*operation)(const std::string&)>
int get_with_token(lua_State* state)
{
    Wrapper& service = Lua_Class<Wrapper>::check_live(state, 1);
    const Text token = check_text(state, 2);
    return push_result(state, [&] { return (service.*operation)(token.str()); });
}

// () → a record or a list.
template <class Wrapper, class Result, Result (Wrapper::*operation)()>
int get_without_arguments(lua_State* state)
{
    Wrapper& service = Lua_Class<Wrapper>::check_live(state, 1);
    return push_result(state, [&] { return (service.*operation)(); });
}

// (configuration, force persistence) → nothing; absent or nil persists nothing.
template <class Wrapper, class Configuration, void (Wrapper::*operation)(const Configuration&, bool)>
int set_configuration(lua_State* state)
{
    Wrapper& service = Lua_Class<Wrapper>::check_live(state, 1);
    // Read before the configuration's box takes the next stack slot.
    const bool force_persistence = lua_toboolean(state, 3);
    const Configuration& configuration = check_onvif_value<Configuration>(state, 2);
    (service.*operation)(configuration, force_persistence);
    return 0;
}

} // namespace Scripting
} // namespace Orbisk

#endif

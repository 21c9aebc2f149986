#ifndef ORBISK_SCRIPTING_LUA_BOUNDARY_H
#define ORBISK_SCRIPTING_LUA_BOUNDARY_H

#include "orbisk/text.h"

#include <lua.hpp>

#include <Poco/Exception.h>

#include <exception>
#include <string>

namespace Orbisk {
namespace Scripting {

// The crossing between C++ exceptions and Lua errors.
//
// Lua 5.1 raises its errors by longjmp, which must never pass a C++ frame
// with destructors or leave a catch block, and a C++ exception must never
// unwind through Lua's own C frames. So every C function that Lua calls runs
// through call_at_boundary (register it as guarded<function>): a C++
// exception becomes a Lua error whose message is the exception's text,
// raised only after the catch block has ended. Host code that calls into
// Lua does so through protected calls (run_protected, lua_pcall).
//
// A failure the host must see unchanged (an authentication failure, a lost
// connection) is thrown as Host_Failure: the script sees a Lua error, every
// later host function of the same state refuses to run, and the host
// rethrows the original exception once the protected call in which it
// happened has returned, even when the script caught the error.
//
// Host functions run only in states that a Host_Context made; once the
// state is closing they refuse to run.

class Host_Failure : public std::exception {
public:
    explicit Host_Failure(std::exception_ptr failure);
    const char* what() const noexcept override;
    const std::exception_ptr& failure() const { return failure_; }

private:
    std::exception_ptr failure_;
    std::string message_;
};

// Inside a catch block: hands the exception being handled to the host.
[[noreturn]] void hand_to_host();

// The text a C++ exception shows a script: a POCO exception's display text,
// else what().
using Orbisk::exception_text;

// Where the Lua error of a C++ exception says it was raised: nowhere, or at
// the line of the script function that called (as luaL_error puts it).
enum class Error_Position { none, caller };

int call_at_boundary(lua_State* state, lua_CFunction function,
                     Error_Position position = Error_Position::none);

template <lua_CFunction function> int guarded(lua_State* state)
{
    return call_at_boundary(state, function);
}

// The same, with the exception's text behind the calling script line.
template <lua_CFunction function> int guarded_at_caller(lua_State* state)
{
    return call_at_boundary(state, function, Error_Position::caller);
}

// Rethrows, and forgets, a failure handed to the host since the last call.
void rethrow_host_failure(lua_State* state);

// A Lua error of a script, or of the host's own work in the state, as the
// host reports it: a Poco::RuntimeException with Lua's message. Its own type
// tells it from the failures that host functions hand to the host.
POCO_DECLARE_EXCEPTION(, Script_Error, Poco::RuntimeException)

// Calls the function below the arguments as a protected call (lua_pcall
// without a message handler) and returns Lua's status. A failure that a host
// function handed to the host during the call is rethrown instead, the
// stack cut back to below the function.
//
// The collector runs only inside the protected calls of call_script and
// run_protected (the interpreter's state starts with it stopped): outside
// them host code reads and pushes values unprotected, where a script's
// finalizer that raised an error would have no protected call to go to.
// Whatever a script did to the collector, it is stopped again when they
// return.
int call_script(lua_State* state, int arguments, int results);

// Calls the function as a protected Lua call with the data as its only
// argument (a light userdata). A failure handed to the host on the way is
// rethrown; a Lua error or another C++ exception inside, a script's
// finalizer that raised one included, becomes Script_Error with its
// message.
void run_protected(lua_State* state, lua_CFunction function, void* data);

// The text form of a value: a string as it is, a number as Lua writes it;
// false for any other value. Allocates nothing in the state.
bool text_form(lua_State* state, int index, std::string& text);

// The text of an error value: its text form, else a note naming its type.
std::string error_text(lua_State* state, int index);

} // namespace Scripting
} // namespace Orbisk

#endif

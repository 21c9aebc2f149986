#ifndef ORBISK_SRC_SCRIPTED_SCRIPT_CALL_H
#define ORBISK_SRC_SCRIPTED_SCRIPT_CALL_H

#include "orbisk/logging.h"
#include "scripting/interpreter.h"

#include <lua.hpp>

#include <boost/thread/locks.hpp>

#include <functional>
#include <initializer_list>

namespace Orbisk {
namespace Scripting {

// Leaves the stack, on every way out, as high as it was when the guard was made: a pop function that a host
// failure cut short leaves the tables it was reading behind.
class Stack_Guard {
public:
    explicit Stack_Guard(lua_State* state) : state_(state), top_(lua_gettop(state)) {}
    ~Stack_Guard() { lua_settop(state_, top_); }
    Stack_Guard(const Stack_Guard&) = delete;
    Stack_Guard& operator=(const Stack_Guard&) = delete;

private:
    lua_State* state_;
    int top_;
};

// Pushes one argument of a script function.
using Script_Argument = std::function<void(lua_State*)>;

template <class T> Script_Argument argument(void (*push)(lua_State*, const T&), const T& value)
{
    return [push, &value](lua_State* state) { push(state, value); };
}

// One call of a script's entry point, the way every scripted operation makes
// it: under the interpreter's mutex, with the stack as it was before on every
// exit. A missing function is no error: its global (usually nil) stands as
// the result. A script error is logged at error level and its text stands as
// the result. A failure that a host function handed to the host (an
// authentication failure, a lost connection), in the script's call or in a
// metamethod that reading its result ran, leaves the call as that exception.
class Script_Call {
public:
    // Whether the call takes the interpreter's mutex: every call does, but
    // the device's own constructor's, whose state no one else holds yet.
    enum class Locking { locked, unshared };

    // Locks the interpreter's mutex until destruction, unless unshared.
    Script_Call(Interpreter& interpreter, const Log_Prefix& prefix, Locking locking = Locking::locked);
    Script_Call(const Script_Call&) = delete;
    Script_Call& operator=(const Script_Call&) = delete;

    // Calls the global function of the name with the arguments, asking for 0
    // or 1 result; with 1, the result (or what stands for it) is left on the
    // top of the stack for read(). False when the function failed.
    bool run(const char* name, int results, std::initializer_list<Script_Argument> arguments = {});

    // Reads the value on the top of the stack with a pop function, which
    // pops it.
    template <class T> bool read(bool (*pop)(lua_State*, T&), T& target)
    {
        return pop(interpreter_.state(), target);
    }
    template <class Pop> bool read(const Pop& pop) { return pop(interpreter_.state()); }

    // True when the value on the top of the stack is the boolean true.
    bool is_true() const;

    lua_State* state() const { return interpreter_.state(); }
    const Log_Prefix& prefix() const { return prefix_; }

private:
    Interpreter& interpreter_;
    Log_Prefix prefix_;
    boost::unique_lock<boost::mutex> lock_;
    // Made under the lock and restored before it is released.
    Stack_Guard stack_;
};

// Asks the script whether it supports a part of the device ("supports_media"
// and the like): only the boolean true says yes.
bool script_says_yes(Interpreter& interpreter, const Log_Prefix& prefix, const char* name);

} // namespace Scripting
} // namespace Orbisk

#endif

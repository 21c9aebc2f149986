/*
 * Runs one script entry point at a time under the interpreter's mutex. The constructor locks and
 * records the stack height, and run() pushes the global and the arguments and makes a protected
 * call. read() or is_true() then inspect the single result left on top.
 */
#include "drivers/scripted/script_call.h"

#include "drivers/scripted/table_forms.h"

#include "orbisk/scripts_directory.h"
#include "scripting/lua_boundary.h"

#include <Poco/Exception.h>

namespace Orbisk {
namespace Scripting {

namespace {

// Room for the function, two argument tables and the pop functions' members.
const int stack_room = 20;

} // namespace

Script_Call::Script_Call(Interpreter& interpreter, const Log_Prefix& prefix, Locking locking)
    : interpreter_(interpreter), prefix_(prefix),
      lock_(locking == Locking::locked ? boost::unique_lock<boost::mutex>(interpreter.mutex())
                                       : boost::unique_lock<boost::mutex>()),
      stack_(interpreter.state())
{
    // Thrown after the lock and the guard are built, so both are undone as the constructor
    // unwinds.
    if (!lua_checkstack(state(), stack_room))
        throw Poco::OutOfMemoryException("No room on the Lua stack");
}

bool Script_Call::run(const char* name, int results, std::initializer_list<Script_Argument> arguments)
{
    lua_State* lua = state();
    push_global(lua, name);
    // The non-function global stays on the stack as the result, even when no result was asked for.
    if (!lua_isfunction(lua, -1))
        return true;
    for (const Script_Argument& push : arguments)
        push(lua);
    log(Log_Level::debug) << prefix_ << "Calling \"" << name << "\"\n";
    const int status = interpreter_.protected_call(static_cast<int>(arguments.size()), results);
    if (status == 0)
        return true;
    log(Log_Level::error) << prefix_ << Escaped{error_text(lua, -1)} << '\n';
    return false;
}

bool Script_Call::is_true() const
{
    // lua_toboolean alone would count any value but nil and false, such as 1 or an error text, as
    // yes.
    return lua_isboolean(state(), -1) && lua_toboolean(state(), -1);
}

bool script_says_yes(Interpreter& interpreter, const Log_Prefix& prefix, const char* name)
{
    Script_Call call(interpreter, prefix);
    call.run(name, 1);
    return call.is_true();
}

} // namespace Scripting
} // namespace Orbisk

/*
 * Builds one Lua state per Interpreter: the context makes it, a protected call opens the
 * libraries, modules and sandbox, and load_text and load_file run script text through call_script.
 * Failures are logged and thrown as Script_Error; a Lua failure outside any protected call reaches
 * panic_handler, which throws.
 */
#include "scripting/interpreter.h"

#include "orbisk/logging.h"
#include "orbisk/scripts_directory.h"
#include "scripting/lua_boundary.h"
#include "scripting/lua_sandbox.h"
#include "scripting/obk_module.h"
#include "scripting/onvif/onvif_module.h"

#include <Poco/Exception.h>
#include <Poco/FileStream.h>
#include <Poco/StreamCopier.h>

#include <vector>

namespace Orbisk {
namespace Scripting {

namespace {

// Runs the opener as a Lua call with the name as its one argument, rather than calling it as a
// plain C function.
void open_library(lua_State* state, lua_CFunction opener, const char* name)
{
    lua_pushcfunction(state, opener);
    lua_pushstring(state, name);
    lua_call(state, 1, 0);
}

int prepare(lua_State* state)
{
    // Argument 1 is the light userdata that the constructor passes to run_protected: its vector of
    // path templates.
    const auto* path_templates = static_cast<const std::vector<std::string>*>(lua_touserdata(state, 1));
    open_library(state, luaopen_base, "");
    open_library(state, luaopen_math, LUA_MATHLIBNAME);
    open_library(state, luaopen_package, LUA_LOADLIBNAME);
    open_library(state, luaopen_string, LUA_STRLIBNAME);
    open_library(state, luaopen_table, LUA_TABLIBNAME);
    register_module(state);
    register_constants(state);
    open_sandbox(state, *path_templates);
    // The fresh table is on top while register_onvif_module runs, then becomes the global onvif.
    lua_newtable(state);
    register_onvif_module(state);
    lua_setglobal(state, "onvif");
    return 0;
}

boost::shared_ptr<lua_State> new_state(Host_Context& context)
{
    lua_State* state = context.new_state();
    if (!state)
        return boost::shared_ptr<lua_State>();
    // lua_close is the deleter, so the state closes when its last shared owner lets go.
    return boost::shared_ptr<lua_State>(state, lua_close);
}

} // namespace

// Throwing keeps control from returning into Lua, which aborts the process when a panic function
// returns.
int panic_handler(lua_State* state)
{
    std::string text;
    text_form(state, -1, text);
    throw Poco::Exception(text, 0);
}

// context_ is declared before state_, so it is constructed before new_state uses it.
Interpreter::Interpreter() : state_(new_state(context_))
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    if (!state_)
        throw Poco::RuntimeException("Couldn't allocate interpreter state");
    // Set before prepare, so that a Lua failure from here on throws rather than aborts.
    lua_atpanic(state(), panic_handler);
    std::vector<std::string> path_templates = scripts_path_templates();
    // Leaves the collector stopped: from here on it runs only inside
    // protected calls (call_script, run_protected).
    run_protected(state(), prepare, &path_templates);
}

Interpreter::~Interpreter()
{
    log_finalizing(ORBISK_LOG_PREFIX(this));
    // The finalizers that closing runs may no longer reach the host: what
    // they made would never be finalized, and a destructor asks no camera.
    context_.closing = true;
    // Drops this owner's reference; the state closes only when no other owner holds it.
    state_.reset();
}

void Interpreter::load_text(const std::string& text)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    log(Log_Level::debug) << prefix << "Loading " << text.size() << " bytes of text\n";
    // Lua does not verify precompiled code: such a chunk could break the
    // interpreter itself.
    if (!text.empty() && text[0] == LUA_SIGNATURE[0])
        fail_(prefix, "precompiled chunks are not accepted");
    lua_State* lua = state();
    // The top is kept so that the error value is popped before fail_ throws.
    const int top = lua_gettop(lua);
    int status = luaL_loadbuffer(lua, text.data(), text.size(), "");
    if (status == 0)
        status = protected_call(0, 0);
    if (status == 0)
        return;
    const std::string message = error_text(lua, -1);
    lua_settop(lua, top);
    fail_(prefix, message);
}

void Interpreter::fail_(const Log_Prefix& prefix, const std::string& message)
{
    log(Log_Level::error) << prefix << Escaped{message} << '\n';
    throw Script_Error(message, 0);
}

void Interpreter::load_file(const std::string& path)
{
    log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Loading \"" << Escaped{path} << "\"\n";
    // Binary mode keeps the bytes as stored, so load_text sees the real first byte.
    Poco::FileInputStream in(path, std::ios::in | std::ios::binary);
    std::string text;
    Poco::StreamCopier::copyToString(in, text);
    load_text(text);
}

int Interpreter::protected_call(int arguments, int results)
{
    return call_script(state(), arguments, results);
}

} // namespace Scripting
} // namespace Orbisk

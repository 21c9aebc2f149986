#include "scripting/lua_boundary.h"

#include "scripting/host_context.h"

#include <Poco/Exception.h>

#include <cstdio>

namespace Orbisk {
namespace Scripting {

namespace {

const char closing_refusal[] = "The interpreter is closing";

void note(Host_Context& context, const std::exception& failure) noexcept
{
    try {
        context.message = exception_text(failure);
    } catch (...) {
        context.message.clear();
    }
}

void note(Host_Context& context, const char* text) noexcept
{
    try {
        context.message = text;
    } catch (...) {
        context.message.clear();
    }
}

struct Protected_Call {
    lua_CFunction function;
    void* data;
};

int protected_trampoline(lua_State* state)
{
    const auto* call = static_cast<const Protected_Call*>(lua_touserdata(state, 1));
    lua_settop(state, 0);
    lua_pushlightuserdata(state, call->data);
    return call_at_boundary(state, call->function);
}

} // namespace

Host_Failure::Host_Failure(std::exception_ptr failure) : failure_(failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        message_ = exception_text(e);
    } catch (...) {
        message_ = "Unknown exception";
    }
}

const char* Host_Failure::what() const noexcept
{
    return message_.c_str();
}

void hand_to_host()
{
    throw Host_Failure(std::current_exception());
}

int call_at_boundary(lua_State* state, lua_CFunction function, Error_Position position)
{
    Host_Context* context = host_context(state);
    if (!context)
        return luaL_error(state, "No host for this state");
    if (context->closing) {
        lua_pushlstring(state, closing_refusal, sizeof closing_refusal - 1);
        return lua_error(state);
    }
    if (context->host_failure) {
        lua_pushlstring(state, context->message.data(), context->message.size());
        return lua_error(state);
    }
    int results = -1;
    try {
        results = function(state);
    } catch (const Host_Failure& failure) {
        context->host_failure = failure.failure();
        note(*context, failure);
    } catch (const std::exception& failure) {
        note(*context, failure);
    } catch (...) {
        note(*context, "Unknown exception");
    }
    if (results >= 0)
        return results;
    // Pushed as data: a '%' in the text is no format.
    if (position == Error_Position::caller) {
        luaL_where(state, 1);
        lua_pushlstring(state, context->message.data(), context->message.size());
        lua_concat(state, 2);
    } else {
        lua_pushlstring(state, context->message.data(), context->message.size());
    }
    return lua_error(state);
}

void rethrow_host_failure(lua_State* state)
{
    Host_Context* context = host_context(state);
    if (!context || !context->host_failure)
        return;
    std::exception_ptr failure;
    std::swap(failure, context->host_failure);
    std::rethrow_exception(failure);
}

POCO_IMPLEMENT_EXCEPTION(Script_Error, Poco::RuntimeException, "Runtime exception")

int call_script(lua_State* state, int arguments, int results)
{
    const int base = lua_gettop(state) - arguments - 1;
    Host_Context* context = host_context(state);
    if (context && context->script_depth++ == 0)
        lua_gc(state, LUA_GCRESTART, 0);
    const int status = lua_pcall(state, arguments, results, 0);
    // A script may have stopped or restarted the collector itself.
    if (context && --context->script_depth == 0)
        lua_gc(state, LUA_GCSTOP, 0);
    try {
        rethrow_host_failure(state);
    } catch (...) {
        lua_settop(state, base);
        throw;
    }
    return status;
}

void run_protected(lua_State* state, lua_CFunction function, void* data)
{
    Protected_Call call{function, data};
    const int status = lua_cpcall(state, protected_trampoline, &call);
    std::string text;
    if (status != 0) {
        text = error_text(state, -1);
        lua_pop(state, 1);
    }
    rethrow_host_failure(state);
    if (status != 0)
        throw Script_Error(text);
}

std::string error_text(lua_State* state, int index)
{
    // No conversion in place: host code calls this outside protected calls,
    // where Lua must not allocate.
    if (lua_type(state, index) == LUA_TSTRING) {
        std::size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        return std::string(text, length);
    }
    if (lua_type(state, index) == LUA_TNUMBER) {
        char text[LUAI_MAXNUMBER2STR];
        std::snprintf(text, sizeof text, LUA_NUMBER_FMT, lua_tonumber(state, index));
        return text;
    }
    return std::string("(error object is a ") + luaL_typename(state, index) + " value)";
}

} // namespace Scripting
} // namespace Orbisk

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
    // A Lua error that leaves the function skips this end of its wrapper
    // uses; the protected call that catches the error ends them.
    const std::size_t uses = context->uses();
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
    context->end_uses(uses);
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

namespace {

// Host code calls into Lua only through protected calls, and the collector
// runs only inside them: outside, host code reads and pushes values
// unprotected, where a script's finalizer that raised an error would have no
// protected call to go to. A script may stop or restart the collector
// itself; every return to the host stops it again.
class Protected_Call_Scope {
public:
    explicit Protected_Call_Scope(lua_State* state)
        : state_(state), context_(host_context(state)), uses_(context_ ? context_->uses() : 0)
    {
        if (context_ && context_->script_depth++ == 0)
            lua_gc(state_, LUA_GCRESTART, 0);
    }
    ~Protected_Call_Scope()
    {
        if (!context_)
            return;
        if (--context_->script_depth == 0)
            lua_gc(state_, LUA_GCSTOP, 0);
        context_->end_uses(uses_);
    }
    Protected_Call_Scope(const Protected_Call_Scope&) = delete;
    Protected_Call_Scope& operator=(const Protected_Call_Scope&) = delete;

private:
    lua_State* state_;
    Host_Context* context_;
    std::size_t uses_;
};

} // namespace

int call_script(lua_State* state, int arguments, int results)
{
    const int base = lua_gettop(state) - arguments - 1;
    int status = 0;
    {
        const Protected_Call_Scope scope(state);
        status = lua_pcall(state, arguments, results, 0);
    }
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
    int status = 0;
    {
        const Protected_Call_Scope scope(state);
        status = lua_cpcall(state, protected_trampoline, &call);
    }
    std::string text;
    if (status != 0) {
        text = error_text(state, -1);
        lua_pop(state, 1);
    }
    rethrow_host_failure(state);
    if (status != 0)
        throw Script_Error(text);
}

bool text_form(lua_State* state, int index, std::string& text)
{
    // No conversion in place: host code calls this outside protected calls,
    // where Lua must not allocate.
    if (lua_type(state, index) == LUA_TSTRING) {
        std::size_t length = 0;
        const char* characters = lua_tolstring(state, index, &length);
        text.assign(characters, length);
        return true;
    }
    if (lua_type(state, index) == LUA_TNUMBER) {
        char number[LUAI_MAXNUMBER2STR];
        std::snprintf(number, sizeof number, LUA_NUMBER_FMT, lua_tonumber(state, index));
        text = number;
        return true;
    }
    return false;
}

std::string error_text(lua_State* state, int index)
{
    std::string text;
    if (!text_form(state, index, text))
        text = std::string("(error object is a ") + luaL_typename(state, index) + " value)";
    return text;
}

} // namespace Scripting
} // namespace Orbisk

#include "scripting/lua_boundary.h"

#include "scripting/lua_box.h"

#include <Poco/Exception.h>

#include <cstdio>

namespace Orbisk {
namespace Scripting {

namespace {

// Per state: the message of the failure being raised (kept off the C
// function's frame, which the raise skips) and the failure the host is due.
struct Boundary_Slot {
    std::string message;
    std::exception_ptr host_failure;
};

char slot_key;

// Allocates nothing, so host code may call it outside a protected call.
Boundary_Slot* find_slot(lua_State* state)
{
    lua_pushlightuserdata(state, &slot_key);
    lua_rawget(state, LUA_REGISTRYINDEX);
    Boundary_Slot* slot = lua_isnil(state, -1) ? nullptr : to_box<Boundary_Slot>(state, -1);
    lua_pop(state, 1);
    return slot;
}

Boundary_Slot& boundary_slot(lua_State* state)
{
    if (Boundary_Slot* slot = find_slot(state))
        return *slot;
    lua_pushlightuserdata(state, &slot_key);
    Boundary_Slot& made = push_box<Boundary_Slot>(state);
    lua_rawset(state, LUA_REGISTRYINDEX);
    return made;
}

void note(Boundary_Slot& slot, const std::exception& failure) noexcept
{
    try {
        slot.message = exception_text(failure);
    } catch (...) {
        slot.message.clear();
    }
}

void note(Boundary_Slot& slot, const char* text) noexcept
{
    try {
        slot.message = text;
    } catch (...) {
        slot.message.clear();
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
    Boundary_Slot& slot = boundary_slot(state);
    if (slot.host_failure) {
        lua_pushlstring(state, slot.message.data(), slot.message.size());
        return lua_error(state);
    }
    int results = -1;
    try {
        results = function(state);
    } catch (const Host_Failure& failure) {
        slot.host_failure = failure.failure();
        note(slot, failure);
    } catch (const std::exception& failure) {
        note(slot, failure);
    } catch (...) {
        note(slot, "Unknown exception");
    }
    if (results >= 0)
        return results;
    // Pushed as data: a '%' in the text is no format.
    if (position == Error_Position::caller) {
        luaL_where(state, 1);
        lua_pushlstring(state, slot.message.data(), slot.message.size());
        lua_concat(state, 2);
    } else {
        lua_pushlstring(state, slot.message.data(), slot.message.size());
    }
    return lua_error(state);
}

void rethrow_host_failure(lua_State* state)
{
    Boundary_Slot* slot = find_slot(state);
    if (!slot || !slot->host_failure)
        return;
    std::exception_ptr failure;
    std::swap(failure, slot->host_failure);
    std::rethrow_exception(failure);
}

void run_protected(lua_State* state, lua_CFunction function, void* data)
{
    Protected_Call call{function, data};
    if (lua_cpcall(state, protected_trampoline, &call) == 0)
        return;
    const std::string text = error_text(state, -1);
    lua_pop(state, 1);
    throw Poco::RuntimeException(text);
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

#include "scripting/host_context.h"

#include <cstdlib>

namespace Orbisk {
namespace Scripting {

namespace {

// The allocation of luaL_newstate: realloc, and free for a size of 0.
void* allocate(void*, void* block, std::size_t, std::size_t size)
{
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, size);
}

} // namespace

Host_Context::~Host_Context()
{
    for (const auto& wrapper : wrappers_)
        wrapper.second(wrapper.first);
}

lua_State* Host_Context::new_state()
{
    return lua_newstate(allocate, this);
}

void Host_Context::own(void* wrapper, Deleter deleter)
{
    wrappers_.emplace(wrapper, deleter);
}

void Host_Context::disown(void* wrapper) noexcept
{
    wrappers_.erase(wrapper);
}

Host_Context* host_context(lua_State* state)
{
    void* data = nullptr;
    return lua_getallocf(state, &data) == allocate ? static_cast<Host_Context*>(data) : nullptr;
}

} // namespace Scripting
} // namespace Orbisk

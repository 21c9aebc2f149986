/*
 * Keeps a Host_Context reachable from its Lua state through the allocator's opaque pointer, and
 * tracks the wrappers scripts made. A wrapper is deleted by release when no host function uses it,
 * by the end_uses that ends its last use after release, or by the context's destructor.
 */
#include "scripting/host_context.h"

#include <cstdlib>

namespace Orbisk {
namespace Scripting {

namespace {

// The allocation of luaL_newstate: realloc, and free for a size of 0.
void* allocate(void*, void* block, std::size_t, std::size_t size)
{
    // Lua's allocator contract: a new size of 0 frees the block and must return null.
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
        wrapper.second.deleter(wrapper.first);
}

lua_State* Host_Context::new_state()
{
    return lua_newstate(allocate, this);
}

void Host_Context::own(void* wrapper, Deleter deleter)
{
    wrappers_.emplace(wrapper, Owned{deleter});
}

bool Host_Context::release(void* wrapper) noexcept
{
    const auto found = wrappers_.find(wrapper);
    if (found == wrappers_.end())
        return false;
    found->second.released = true;
    if (found->second.uses == 0) {
        // The deleter is copied before erase, since erase invalidates found.
        const Deleter deleter = found->second.deleter;
        wrappers_.erase(found);
        deleter(wrapper);
    }
    return true;
}

void Host_Context::use(void* wrapper)
{
    const auto found = wrappers_.find(wrapper);
    if (found == wrappers_.end())
        return;
    in_use_.push_back(wrapper);
    ++found->second.uses;
}

void Host_Context::end_uses(std::size_t mark) noexcept
{
    while (in_use_.size() > mark) {
        void* wrapper = in_use_.back();
        in_use_.pop_back();
        const auto found = wrappers_.find(wrapper);
        // For example, two uses of w since mark 0, then release(w): nothing is deleted then, and
        // end_uses(0) deletes w on popping the second entry.
        if (found != wrappers_.end() && --found->second.uses == 0 && found->second.released) {
            const Deleter deleter = found->second.deleter;
            wrappers_.erase(found);
            deleter(wrapper);
        }
    }
}

Host_Context* host_context(lua_State* state)
{
    void* data = nullptr;
    // Only states from new_state carry allocate, so a match proves the opaque pointer is a
    // Host_Context.
    return lua_getallocf(state, &data) == allocate ? static_cast<Host_Context*>(data) : nullptr;
}

} // namespace Scripting
} // namespace Orbisk

#ifndef ORBISK_SCRIPTING_HOST_CONTEXT_H
#define ORBISK_SCRIPTING_HOST_CONTEXT_H

#include <lua.hpp>

#include <cstddef>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orbisk {
namespace Scripting {

// What the host keeps for one Lua state outside the state's own memory, so
// that it stays whole while the state closes and its finalizers run in an
// order no one chooses: the exception boundary's slot, whether the state is
// closing, how deep the host is in script calls, and the wrapper objects
// that scripts made, with the host functions that are using them.
//
// The state carries the context as its allocator's opaque pointer, which
// host code reads without allocating and scripts cannot reach.
class Host_Context {
public:
    Host_Context() = default;
    // Deletes the wrappers still known: those whose finalizer never ran
    // because a script took it out of their metatable.
    ~Host_Context();
    Host_Context(const Host_Context&) = delete;
    Host_Context& operator=(const Host_Context&) = delete;

    // A new state with the standard allocation functions, carrying this
    // context; null when it cannot be made.
    lua_State* new_state();

    // The message of the Lua error being raised for a C++ exception: kept
    // off the C function's frame, which the raise skips.
    std::string message;
    // The failure the host is due.
    std::exception_ptr host_failure;
    // Set before the state closes: the finalizers that run then may no
    // longer call the host, since nothing they made would be finalized.
    bool closing = false;
    // Script calls in progress; the collector runs only inside them.
    int script_depth = 0;

    using Deleter = void (*)(void*);
    // Records a wrapper to delete with the state unless its finalizer does
    // so first. Throws std::bad_alloc.
    void own(void* wrapper, Deleter deleter);
    // The wrapper's finalizer, which a script can also call by hand from
    // inside a host function that is using the wrapper: deletes it now, or
    // when its last use ends. False for a wrapper that was never owned.
    bool release(void* wrapper) noexcept;

    // A host function starts using an owned wrapper; the use ends with
    // end_uses. Throws std::bad_alloc.
    void use(void* wrapper);
    // Where the uses stand now, for end_uses.
    std::size_t uses() const noexcept { return in_use_.size(); }
    // Ends the uses begun since the mark. Called where a call into Lua
    // returns to the host function or host code that made it: whatever ran
    // inside has ended by then, also the host functions that a Lua error
    // left without returning.
    void end_uses(std::size_t mark) noexcept;

private:
    struct Owned {
        Deleter deleter;
        int uses = 0;
        bool released = false;
    };

    std::unordered_map<void*, Owned> wrappers_;
    // Innermost last; a wrapper appears once per host function using it.
    std::vector<void*> in_use_;
};

// The context of a state that Host_Context::new_state made, else null.
Host_Context* host_context(lua_State* state);

} // namespace Scripting
} // namespace Orbisk

#endif

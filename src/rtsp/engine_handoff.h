#ifndef ORBISK_ENGINE_HANDOFF_H
#define ORBISK_ENGINE_HANDOFF_H

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace Orbisk {

// GStreamer hands work to its threads, and takes it back, through GLib's
// own locks, which ThreadSanitizer cannot see. A session marks where it
// gives itself to the engine's threads (before it starts the engine) and
// where it takes itself back (once the engine has stopped), and each engine
// callback marks its entry and exit, so that the sanitizer knows the order
// that the engine guarantees. Outside ThreadSanitizer builds these are
// nothing.
inline void release_to_engine(const void* object)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void*>(object));
#else
    (void)object;
#endif
}

inline void acquire_from_engine(const void* object)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void*>(object));
#else
    (void)object;
#endif
}

// The span of one engine callback.
class Engine_Callback {
public:
    explicit Engine_Callback(const void* object) : object_(object) { acquire_from_engine(object_); }
    ~Engine_Callback() { release_to_engine(object_); }
    Engine_Callback(const Engine_Callback&) = delete;
    Engine_Callback& operator=(const Engine_Callback&) = delete;

private:
    const void* object_;
};

} // namespace Orbisk

#endif

/*
 * Starts a thread that waits up to the limit for the destructor to set done_, and runs the action
 * on that thread only when the wait times out; the destructor's join waits for an action already
 * running.
 */
#include "rtsp/watchdog.h"

namespace Orbisk {

Watchdog::Watchdog(std::chrono::milliseconds limit, std::function<void()> action)
{
    thread_ = std::thread([this, limit, action = std::move(action)] {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate overload returns true once done_ is set, also after spurious wakeups;
        // false means the limit passed undisarmed.
        if (disarmed_.wait_for(lock, limit, [this] { return done_; }))
            return;
        // Unlocked so that an action running long does not hold up the destructor's lock.
        lock.unlock();
        action();
    });
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    disarmed_.notify_all();
    thread_.join();
}

} // namespace Orbisk

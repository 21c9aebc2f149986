#ifndef ORBISK_WATCHDOG_H
#define ORBISK_WATCHDOG_H

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Orbisk {

// Runs an action on a thread of its own when the time runs out before the
// watchdog is destroyed. Destruction waits for an action that has begun.
class Watchdog {
public:
    Watchdog(std::chrono::milliseconds limit, std::function<void()> action);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable disarmed_;
    bool done_ = false;
    std::thread thread_;
};

} // namespace Orbisk

#endif

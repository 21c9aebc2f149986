#ifndef OBK_TESTS_FAKE_CLOCK_H
#define OBK_TESTS_FAKE_CLOCK_H

#include "reception_clock.h"

#include <functional>
#include <vector>

namespace test_support {

// A clock that only moves when told: sleeping jumps to the deadline at once
// (after the optional hook, which may deliver frames or move time on), so a
// 30-second reception loop runs in microseconds. Main thread only.
class Fake_Reception_Clock : public Reception_Clock {
public:
    time_point now() override { return now_; }
    void sleep_until(time_point moment) override;

    // Moves time on, as slow work between two readings would.
    void advance(std::chrono::steady_clock::duration duration) { now_ += duration; }
    // Seconds since the clock was made.
    double elapsed() const;

    // Called with the deadline before each sleep ends.
    std::function<void(time_point deadline)> on_sleep;
    // Every deadline asked for, as seconds since the clock was made.
    std::vector<double> deadlines;

private:
    const time_point origin_ = time_point() + std::chrono::hours(1);
    time_point now_ = origin_;
};

} // namespace test_support

#endif

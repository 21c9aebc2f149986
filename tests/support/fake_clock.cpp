/*
 * Records each deadline asked for and moves the fake time forward, never back.
 */
#include "fake_clock.h"

namespace test_support {

void Fake_Reception_Clock::sleep_until(time_point moment)
{
    deadlines.push_back(std::chrono::duration<double>(moment - origin_).count());
    if (on_sleep)
        on_sleep(moment);
    // A deadline already passed leaves the time where it is.
    if (moment > now_)
        now_ = moment;
}

double Fake_Reception_Clock::elapsed() const
{
    return std::chrono::duration<double>(now_ - origin_).count();
}

} // namespace test_support

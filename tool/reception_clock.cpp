/*
 * Supplies the real clock: the steady clock and real sleeps behind the clock interface.
 */
#include "reception_clock.h"

#include <thread>

Reception_Clock::~Reception_Clock() = default;

namespace {

class Steady_Reception_Clock : public Reception_Clock {
public:
    time_point now() override { return std::chrono::steady_clock::now(); }
    void sleep_until(time_point moment) override { std::this_thread::sleep_until(moment); }
};

} // namespace

Reception_Clock& steady_reception_clock()
{
    // One instance for the program, built on first call.
    static Steady_Reception_Clock clock;
    return clock;
}

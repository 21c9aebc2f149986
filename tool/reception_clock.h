#ifndef OBK_TEST_RECEPTION_CLOCK_H
#define OBK_TEST_RECEPTION_CLOCK_H

#include <chrono>

// The time source of the reception loop. Monotonic, so a change of the wall
// clock neither stretches nor shortens a test; a seam, so tests need not
// wait out real seconds.
class Reception_Clock {
public:
    using time_point = std::chrono::steady_clock::time_point;

    virtual ~Reception_Clock();
    virtual time_point now() = 0;
    // Returns at once when the moment has already passed.
    virtual void sleep_until(time_point moment) = 0;
};

// std::chrono::steady_clock and real sleeps.
Reception_Clock& steady_reception_clock();

#endif

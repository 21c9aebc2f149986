/*
 * Tests Exchange_Deadline. A table checks that allowance(timeout, received) is twice the timeout
 * plus one second per 256 KiB received, with the extra time capped at the largest body the client
 * reads. A clock test checks that add_received pushes left() further out.
 */
#include "http/exchange_deadline.h"

#include <gtest/gtest.h>

using Orbisk::Exchange_Deadline;

namespace {

struct Allowance_Case {
    Poco::Timespan timeout;
    std::uint64_t received;
    Poco::Timespan allowance;
};

class Allowance : public testing::TestWithParam<Allowance_Case> {};

// Worked case: with a 5 s timeout and 128 KiB received, the allowance is 2 × 5 s + 128/256 s =
// 10.5 s. With 32 MiB it is 10 s + 128 s = 138 s, and anything above 32 MiB still gives 138 s.
TEST_P(Allowance, is_twice_the_timeout_and_a_second_per_256_kib_up_to_the_body_limit)
{
    EXPECT_EQ(Exchange_Deadline::allowance(GetParam().timeout, GetParam().received).totalMicroseconds(),
              GetParam().allowance.totalMicroseconds());
}

const std::uint64_t kib = 1024;
const std::uint64_t mib = 1024 * kib;

INSTANTIATE_TEST_SUITE_P(
    Cases, Allowance,
    testing::Values(Allowance_Case{Poco::Timespan(30, 0), 0, Poco::Timespan(60, 0)},
                    // No timeout: the sockets' default of 30 s.
                    Allowance_Case{Poco::Timespan(0), 0, Poco::Timespan(60, 0)},
                    Allowance_Case{Poco::Timespan(0, 500000), 0, Poco::Timespan(1, 0)},
                    Allowance_Case{Poco::Timespan(5, 0), 256 * kib, Poco::Timespan(11, 0)},
                    Allowance_Case{Poco::Timespan(5, 0), 128 * kib, Poco::Timespan(10, 500000)},
                    // The largest body the client reads fits at 256 KiB/s ...
                    Allowance_Case{Poco::Timespan(5, 0), 32 * mib, Poco::Timespan(138, 0)},
                    // ... and more bytes buy no more time.
                    Allowance_Case{Poco::Timespan(5, 0), 1024 * mib, Poco::Timespan(138, 0)}));

TEST(Exchange_Deadline_Clock, received_bytes_move_the_deadline_out)
{
    // A 100 ms timeout gives a 200 ms allowance, so left() starts in (0, 200 ms]. Adding 256 KiB
    // adds one second, which lifts it above 1 s even after a little time has passed.
    Exchange_Deadline deadline(Poco::Timespan(0, 100000));
    EXPECT_GT(deadline.left(), 0);
    EXPECT_LE(deadline.left(), Poco::Timespan(0, 200000));
    deadline.add_received(256 * 1024);
    EXPECT_GT(deadline.left(), Poco::Timespan(1, 0));
    EXPECT_FALSE(deadline.passed());
}

} // namespace

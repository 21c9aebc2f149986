/*
 * Checks the scalar helpers used for mapping values: lerp and rlerp map a unit parameter onto a
 * range, ilerp maps a value back onto the unit scale, and the clamping, near-zero, truncation and
 * optional-setting helpers are tested at their edges. Out-of-range parameters clamp to the nearer
 * end, and NaN lands on the low end throughout.
 */
#include "orbisk/interpolation.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using namespace Orbisk;

namespace {

const float nan = std::numeric_limits<float>::quiet_NaN();

struct Lerp_Case {
    float t;
    float a, b;
    float expected;
};

TEST(Lerp, maps_the_unit_scale_onto_a_range)
{
    // Parameters outside [0, 1] clamp, so -0.5 gives 10 and 1.5 gives 20. Inside, 0.25 over 10..20
    // gives 10 + 0.25 * 10 = 12.5, and a reversed range works the same way.
    const Lerp_Case cases[] = {
        {-0.5f, 10, 20, 10}, {0, 10, 20, 10},    {0.25f, 10, 20, 12.5f}, {1, 10, 20, 20},
        {1.5f, 10, 20, 20},  {0.5f, 20, 10, 15}, {nan, 10, 20, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(lerp(c.t, c.a, c.b), c.expected);
        // rlerp runs from b back to a, so feeding it 1 - t must reproduce lerp at t, NaN included.
        EXPECT_FLOAT_EQ(rlerp(1 - c.t, c.a, c.b), c.expected);
    }
    EXPECT_FLOAT_EQ(rlerp(0.25f, 0, 100), 75);
}

TEST(Lerp, integer_ranges_truncate_toward_zero)
{
    // 0.5 * 255 = 127.5 becomes 127, and -127.5 becomes -127 rather than -128, so the cut is
    // toward zero, not down.
    EXPECT_EQ(lerp(0.5f, 0, 255), 127);
    EXPECT_EQ(lerp(0.75f, 0, 100), 75);
    EXPECT_EQ(lerp(0.5f, -255, 0), -127);
    EXPECT_EQ(lerp(0.999f, 0, 9), 8);
    EXPECT_EQ(lerp(-1.0f, 3, 9), 3);
    EXPECT_EQ(lerp(2.0f, 3, 9), 9);
    EXPECT_EQ(lerp(nan, 3, 9), 3);
    // Ends that single precision cannot hold stay exact and in range.
    EXPECT_EQ(lerp(1.0f, 0, INT_MAX), INT_MAX);
    EXPECT_EQ(lerp(0.0f, INT_MIN, INT_MAX), INT_MIN);
    EXPECT_GE(lerp(0.5f, INT_MAX - 1, INT_MAX), INT_MAX - 1);
    // 16777217 is one past 2^24, the first integer that single precision cannot represent.
    EXPECT_EQ(lerp(1.0f, 0, 16777217), 16777217);
}

TEST(Ilerp, maps_a_range_onto_the_unit_scale)
{
    // When both ends are equal, a value below them gives 0, an equal value gives 0.5 and a value
    // above gives 1.
    EXPECT_FLOAT_EQ(ilerp(5, 10, 10), 0);
    EXPECT_FLOAT_EQ(ilerp(10, 10, 10), 0.5f);
    EXPECT_FLOAT_EQ(ilerp(11, 10, 10), 1);
    EXPECT_FLOAT_EQ(ilerp(64, 0, 255), 64.0f / 255);
    EXPECT_FLOAT_EQ(ilerp(1, 0, 3), 1.0f / 3); // divides in floating point
    EXPECT_FLOAT_EQ(ilerp(0, INT_MIN, INT_MAX), 0.5f);

    EXPECT_FLOAT_EQ(ilerp(-2.0f, -1.0f, 1.0f), 0);
    EXPECT_FLOAT_EQ(ilerp(2.0f, -1.0f, 1.0f), 1);
    EXPECT_FLOAT_EQ(ilerp(0.5f, -1.0f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(ilerp(3.0f, 3.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(ilerp(nan, -1.0f, 1.0f), 0);
}

TEST(Clamping, values_stay_inside_the_bounds)
{
    EXPECT_FLOAT_EQ(clamp_value(-2, -1, 1), -1);
    EXPECT_FLOAT_EQ(clamp_value(2, -1, 1), 1);
    EXPECT_FLOAT_EQ(clamp_value(0.5f, -1, 1), 0.5f);
    EXPECT_FLOAT_EQ(clamp_value(nan, -1, 1), -1); // NaN never reaches a camera
    EXPECT_EQ(clamp(32u, 1u, 16u), 16u);
    EXPECT_EQ(clamp(0u, 1u, 16u), 1u);
    EXPECT_EQ(clamp(4u, 1u, 16u), 4u);

    EXPECT_TRUE(is_zero(-0.001f, 0.001f));
    EXPECT_FALSE(is_zero(0.002f, 0.001f));
    EXPECT_TRUE(approximately_equal(0.1f + 0.2f, 0.3f, 1e-6f));
}

TEST(Truncate_To_Int, goes_toward_zero_and_saturates)
{
    EXPECT_EQ(truncate_to_int(2.9f), 2);
    EXPECT_EQ(truncate_to_int(-2.9f), -2);
    EXPECT_EQ(truncate_to_int(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(truncate_to_int(1e20f), INT_MAX);
    EXPECT_EQ(truncate_to_int(-std::numeric_limits<float>::infinity()), INT_MIN);
}

TEST(Set_Optional, overwrites_or_allocates)
{
    boost::shared_ptr<float> value;
    set_optional(value, 0.25f);
    ASSERT_TRUE(value);
    EXPECT_FLOAT_EQ(*value, 0.25f);
    const boost::shared_ptr<float> shared = value;
    set_optional(value, 0.5f);
    EXPECT_EQ(value, shared); // the same float, overwritten
    EXPECT_FLOAT_EQ(*shared, 0.5f);
}

} // namespace

// The accumulators behind the rates and the number formats of the progress
// line.
#include "pseudo_random.h"
#include "rate_text.h"
#include "statistics_accumulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

namespace {

// Builds an accumulator with the given window capacity, 1 by default, and adds the samples in
// order.
Statistics_Accumulator accumulate(const std::vector<double>& samples, std::size_t capacity = 1)
{
    Statistics_Accumulator accumulator(capacity);
    for (double sample : samples)
        accumulator.add(sample);
    return accumulator;
}

TEST(Statistics_Accumulator, starts_at_zero)
{
    // An empty accumulator reads 0 for count, mean, deviation and window average.
    const Statistics_Accumulator accumulator(1);
    EXPECT_EQ(accumulator.count(), 0u);
    EXPECT_EQ(accumulator.mean(), 0);
    EXPECT_EQ(accumulator.stdev(), 0);
    EXPECT_EQ(accumulator.window_average(), 0);
}

TEST(Statistics_Accumulator, population_deviation)
{
    // Population form, dividing by the count: 10 and 20 give mean 15 and deviation sqrt((25 + 25)
    // / 2) = 5. The eight-value set has mean 5 and squared deviations summing to 32, so the
    // deviation is sqrt(32 / 8) = 2.
    const auto accumulator = accumulate({10, 20});
    EXPECT_EQ(accumulator.count(), 2u);
    EXPECT_DOUBLE_EQ(accumulator.mean(), 15);
    EXPECT_DOUBLE_EQ(accumulator.stdev(), 5);
    EXPECT_NEAR(accumulate({2, 4, 4, 4, 5, 5, 7, 9}).stdev(), 2, 1e-12);
}

TEST(Statistics_Accumulator, identical_samples_deviate_by_exactly_zero)
{
    // Values whose squares do not round evenly: the naive mean of squares
    // minus squared mean goes negative or tiny here, and its root NaN.
    for (double value : {0.1, 29.97, 1e-300, 123456789.123, 3.0}) {
        // A thousand copies of one value; the deviation must equal 0 exactly, not merely be close
        // to it.
        const auto accumulator = accumulate(std::vector<double>(1000, value));
        EXPECT_EQ(accumulator.stdev(), 0) << value;
        EXPECT_FALSE(std::isnan(accumulator.stdev())) << value;
        EXPECT_DOUBLE_EQ(accumulator.mean(), value);
    }
}

TEST(Statistics_Accumulator, window_averages_the_latest_samples_while_the_mean_covers_all)
{
    // A capacity of 1 keeps only 9, and capacity 0 acts as 1. A capacity of 2 averages 2 and 9 to
    // 5.5, and a capacity above the sample count averages what there is, (1 + 2) / 2. The mean
    // still covers all three samples: (1 + 2 + 9) / 3 = 4.
    EXPECT_EQ(accumulate({1, 2, 9}, 1).window_average(), 9);
    EXPECT_EQ(accumulate({1, 2, 9}, 0).window_average(), 9) << "capacity 0 counts as 1";
    EXPECT_EQ(accumulate({1, 2, 9}, 2).window_average(), 5.5);
    EXPECT_EQ(accumulate({1, 2}, 5).window_average(), 1.5);
    EXPECT_DOUBLE_EQ(accumulate({1, 2, 9}, 1).mean(), 4);
}

struct Number_Case {
    void (*writer)(std::ostream&, double);
    double value;
    const char* text;
};

class Number_Text : public testing::TestWithParam<Number_Case> {};

TEST_P(Number_Text, matches_the_progress_line_format)
{
    std::ostringstream out;
    GetParam().writer(out, GetParam().value);
    EXPECT_EQ(out.str(), GetParam().text);
}

// Frame rates have one decimal and a width of four, so 7.46 becomes ' 7.5' and 123.4 overflows.
// Octets stay in a unit up to 1024 and then move to the next binary unit: 1025 / 1024 = 1.001 KiB,
// and 1610612736 / 1024^3 = 1.5 GiB. Bytes get two more columns than KiB and larger units, so
// every size is twelve characters and every rate fourteen.
INSTANTIATE_TEST_SUITE_P(Table, Number_Text,
                         testing::Values(Number_Case{write_frame_rate, 0, " 0.0 f/s"},
                                         Number_Case{write_frame_rate, 25, "25.0 f/s"},
                                         Number_Case{write_frame_rate, 7.46, " 7.5 f/s"},
                                         Number_Case{write_frame_rate, 123.4, "123.4 f/s"},
                                         Number_Case{write_octets, 0, "     0.000 B"},
                                         Number_Case{write_octets, 1024, "  1024.000 B"},
                                         Number_Case{write_octets, 1025, "   1.001 KiB"},
                                         Number_Case{write_octets, 1048576, "1024.000 KiB"},
                                         Number_Case{write_octets, 1048577, "   1.000 MiB"},
                                         Number_Case{write_octets, 1073741824, "1024.000 MiB"},
                                         Number_Case{write_octets, 1610612736, "   1.500 GiB"},
                                         Number_Case{write_octet_rate, 512, "   512.000 B/s"},
                                         Number_Case{write_octet_rate, 2048, "   2.000 KiB/s"}));

TEST(Pseudo_Random, is_the_classic_fifteen_bit_sequence_from_seed_one)
{
    // Ten draws from a default-constructed generator are compared with a fixed list, so the
    // sequence stays reproducible from run to run.
    Pseudo_Random random;
    const std::vector<int> expected{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    std::vector<int> drawn;
    for (std::size_t i = 0; i < expected.size(); ++i)
        drawn.push_back(random.next());
    EXPECT_EQ(drawn, expected);
}

} // namespace

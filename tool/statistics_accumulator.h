#ifndef OBK_TEST_STATISTICS_ACCUMULATOR_H
#define OBK_TEST_STATISTICS_ACCUMULATOR_H

#include <cstddef>
#include <cstdint>
#include <deque>

// Running mean and population standard deviation of a series of samples,
// and the average of the latest few.
class Statistics_Accumulator {
public:
    // A capacity of 0 counts as 1.
    explicit Statistics_Accumulator(std::size_t window_capacity);

    void add(double sample);

    std::uint64_t count() const { return count_; }
    double mean() const { return mean_; }
    double stdev() const { return stdev_; }
    double window_average() const { return window_average_; }

private:
    std::uint64_t count_ = 0;
    double mean_ = 0;
    // Sum of squared deviations from the mean (Welford): exact 0 for
    // identical samples, never negative, so the deviation is never NaN.
    double squared_deviations_ = 0;
    double stdev_ = 0;
    std::size_t window_capacity_;
    std::deque<double> window_;
    double window_average_ = 0;
};

#endif

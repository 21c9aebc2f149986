/*
 * Keeps a running mean and deviation with Welford's update, and the average of the latest samples.
 */
#include "statistics_accumulator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

Statistics_Accumulator::Statistics_Accumulator(std::size_t window_capacity)
    : window_capacity_(std::max<std::size_t>(window_capacity, 1))
{
}

void Statistics_Accumulator::add(double sample)
{
    ++count_;
    const double delta = sample - mean_;
    mean_ += delta / static_cast<double>(count_);
    squared_deviations_ += delta * (sample - mean_);
    // Example: samples 2 then 4 give mean 3, squared deviations 2, stdev sqrt(2 / 2) = 1.
    stdev_ = std::sqrt(std::max(squared_deviations_ / static_cast<double>(count_), 0.0));

    // The window drops its oldest sample once full, so its average covers at most the capacity.
    if (window_.size() == window_capacity_)
        window_.pop_front();
    window_.push_back(sample);
    window_average_ =
        std::accumulate(window_.begin(), window_.end(), 0.0) / static_cast<double>(window_.size());
}

#include "orbisk/interpolation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orbisk {

float lerp(float t, float a, float b)
{
    if (!(t >= 0)) // below the scale, or NaN
        return a;
    if (t > 1)
        return b;
    return (1 - t) * a + t * b;
}

int lerp(float t, int a, int b)
{
    if (!(t > 0)) // at or below the scale, or NaN
        return a;
    if (t >= 1)
        return b;
    // Single precision rounds large ends outwards (2147483647 becomes 2^31);
    // keep the result between them so the conversion stays defined.
    const double value = lerp(t, static_cast<float>(a), static_cast<float>(b));
    return static_cast<int>(
        clamp(value, static_cast<double>(std::min(a, b)), static_cast<double>(std::max(a, b))));
}

float rlerp(float t, float a, float b)
{
    return lerp(1 - t, a, b);
}

float ilerp(int v, int lo, int hi)
{
    if (v < lo)
        return 0;
    if (v > hi)
        return 1;
    if (lo == hi)
        return 0.5f;
    return static_cast<float>(static_cast<double>(v) - lo) / static_cast<float>(static_cast<double>(hi) - lo);
}

float ilerp(float v, float lo, float hi)
{
    if (!(v >= lo)) // below the range, or NaN
        return 0;
    if (v > hi)
        return 1;
    if (std::fabs(hi - lo) <= 1e-9f)
        return 0.5f;
    return (v - lo) / (hi - lo);
}

bool is_zero(float x, float epsilon)
{
    return std::fabs(x) <= epsilon;
}

bool approximately_equal(float a, float b, float epsilon)
{
    return is_zero(a - b, epsilon);
}

float clamp_value(float value, float low, float high)
{
    if (!(value >= low)) // below the range, or NaN
        return low;
    if (value > high)
        return high;
    return value;
}

int truncate_to_int(float value)
{
    if (std::isnan(value))
        return 0;
    const double limit_low = std::numeric_limits<int>::min();
    const double limit_high = std::numeric_limits<int>::max();
    return static_cast<int>(clamp(static_cast<double>(value), limit_low, limit_high));
}

void set_optional(boost::shared_ptr<float>& optional, float value)
{
    if (optional)
        *optional = value;
    else
        optional.reset(new float(value));
}

} // namespace Orbisk

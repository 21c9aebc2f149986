#ifndef ORBISK_INTERPOLATION_H
#define ORBISK_INTERPOLATION_H

#include <boost/shared_ptr.hpp>

namespace Orbisk {

// Mapping between the library's 0-to-1 scale and a camera's range, in single
// precision. Values outside the scale clamp to its ends; NaN counts as below
// the range.
float lerp(float t, float a, float b);
int lerp(float t, int a, int b);
float rlerp(float t, float a, float b);
float ilerp(int v, int lo, int hi);
float ilerp(float v, float lo, float hi);

bool is_zero(float x, float epsilon);
bool approximately_equal(float a, float b, float epsilon);

template <class T>
T clamp(const T& value, const T& low, const T& high)
{
    return value < low ? low : (high < value ? high : value);
}

// The low bound below it, the high bound above it, otherwise the value.
float clamp_value(float value, float low, float high);

// Truncated toward zero; NaN is 0 and what lies beyond int saturates, so a
// caller's odd value never makes the conversion undefined.
int truncate_to_int(float value);

// Overwrites the optional's float, or makes it hold a new one.
void set_optional(boost::shared_ptr<float>& optional, float value);

} // namespace Orbisk

#endif

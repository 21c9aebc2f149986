/*
 * Narrows script doubles to float without the undefined cast: finite values beyond the float range
 * become a signed infinity in one form and the signed float maximum in the other.
 */
#include "scripting/single_precision.h"

#include <cmath>
#include <limits>

namespace Orbisk {
namespace Scripting {

namespace {

const double largest = std::numeric_limits<float>::max();

} // namespace

float to_float(double number)
{
    if (number > largest)
        return std::numeric_limits<float>::infinity();
    if (number < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(number);
}

float to_float_saturated(double number)
{
    // The isinf check lets infinities reach the cast unchanged: 1e39 gives the float maximum,
    // infinity stays infinity.
    if (number > largest && !std::isinf(number))
        return std::numeric_limits<float>::max();
    if (number < -largest && !std::isinf(number))
        return -std::numeric_limits<float>::max();
    return static_cast<float>(number);
}

} // namespace Scripting
} // namespace Orbisk

/*
 * Prints a PTZ vector as its pan, tilt and zoom, comma-separated inside parentheses.
 */
#include "orbisk/ptz_types.h"

namespace Orbisk {

std::ostream& operator<<(std::ostream& out, const PTZ_Vector& vector)
{
    return out << '(' << vector.pan << ',' << vector.tilt << ',' << vector.zoom << ')';
}

} // namespace Orbisk

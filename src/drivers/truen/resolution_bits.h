#ifndef ORBISK_SRC_DRIVERS_TRUEN_RESOLUTION_BITS_H
#define ORBISK_SRC_DRIVERS_TRUEN_RESOLUTION_BITS_H

#include "orbisk/media_types.h"

namespace Orbisk {
namespace Truen {

// The camera reports the resolutions of a stream as a bit set: bit i stands for the resolution of row i.
const int resolution_bits = 18;

// The resolution of a bit below resolution_bits.
Video_Resolution resolution_of_bit(int bit);

// Whether the set has the bit on; bits from resolution_bits up stand for nothing.
bool has_resolution_bit(int set, int bit);

} // namespace Truen
} // namespace Orbisk

#endif

/*
 * Turns bits of the camera's resolution bit set into resolutions through a fixed table of 18 rows.
 */
#include "drivers/truen/resolution_bits.h"

namespace Orbisk {
namespace Truen {

Video_Resolution resolution_of_bit(int bit)
{
    static const Video_Resolution resolutions[resolution_bits] = {
        {720, 480},   {720, 240},  {352, 480},  {352, 240},   {720, 576},  {720, 288},
        {352, 576},   {352, 288},  {640, 480},  {800, 600},   {1024, 768}, {1280, 960},
        {1280, 1024}, {1440, 900}, {1600, 900}, {1680, 1050}, {1280, 720}, {1920, 1080}};
    // bit must be 0 to 17; bit 17, for example, gives 1920x1080.
    return resolutions[bit];
}

bool has_resolution_bit(int set, int bit)
{
    // The cast keeps the shift of a negative set well defined; set 5 has bits 0 and 2 on, 720x480
    // and 352x480.
    return bit >= 0 && bit < resolution_bits && (static_cast<unsigned>(set) >> bit & 1u) != 0;
}

} // namespace Truen
} // namespace Orbisk

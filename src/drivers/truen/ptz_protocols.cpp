/*
 * Maps the camera's 1-based PTZ protocol number to a display name through a fixed table, with a
 * fallback for numbers outside it.
 */
#include "drivers/truen/ptz_protocols.h"

#include <iterator>

namespace Orbisk {
namespace Truen {

std::string ptz_protocol_name(int value)
{
    static const char* const names[] = {
        "Sungjin",     "Fine",          "Pelco-D",     "Pelco-P",         "ScandomeII",
        "Samsung",     "Oriental",      "Sungjin MPU", "D-Max",           "Mikami",
        "RVision",     "Geosan",        "Sanyo",       "Samsung-Techwin", "Sony",
        "Dynacolor",   "LG-Multix",     "Cynix",       "VICON",           "BBV",
        "Scandome-3",  "MSC protocol",  "Tokina",      "WONWOO",          "DY-elec",
        "PU CCTV",     "KEX CCTV",      "Inter M",     "KALATEL",         "American Dynamics",
        "BOSCH type2", "BOSCH type4",   "BOSCH type8", "JAVELIN",         "NIKO",
        "OULIM",       "Forward Vision"};
    // The table is 1-based: 1 gives "Sungjin", 37 gives "Forward Vision", and 0, negatives or 38
    // give "Unknown".
    if (value < 1 || value > static_cast<int>(std::size(names)))
        return "Unknown";
    return names[value - 1];
}

} // namespace Truen
} // namespace Orbisk

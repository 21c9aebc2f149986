#ifndef ORBISK_SRC_DRIVERS_MOBOTIX_PELCO_D_H
#define ORBISK_SRC_DRIVERS_MOBOTIX_PELCO_D_H

#include <cstdint>
#include <string>

namespace Orbisk {
namespace MOBOTIX {

// The command and data octets of one Pelco-D command.
struct Pelco_D_Command {
    std::uint8_t command1;
    std::uint8_t command2;
    std::uint8_t data1;
    std::uint8_t data2;
};

// The 7 octets of a frame: 0xFF, the receiver address, the command, and the sum of the five octets before
// it modulo 256.
std::string pelco_d_frame(std::uint8_t address, const Pelco_D_Command& command);

// Octets as the camera's RS-232 output text parameter: control characters, the blank, octets from 0x7F up,
// the characters % < > { } | " ^ ` # ?, the backslash and, so that no octet of a frame can end the value or
// add a parameter, & = + ; are written "%XX"; every other printable character stays as it is.
std::string rs232_text(const std::string& octets);

} // namespace MOBOTIX
} // namespace Orbisk

#endif

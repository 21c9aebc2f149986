#include "drivers/mobotix/pelco_d.h"

#include "orbisk/text.h"

namespace Orbisk {
namespace MOBOTIX {

namespace {

const std::uint8_t synchronisation = 0xFF;

// A printable ASCII character that a URI carries as it is. '#' would end the query and '?' is left to the
// query's own start. '&', '=', '+' and ';' are written "%XX" too: a frame is binary, and one of them in the
// value would cut it short, add a parameter or turn into a blank at the camera, so the head would get
// another frame than the one built.
bool plain_in_rs232_text(unsigned char c)
{
    static const std::string encoded = "%<>{}|\\\"^`#?&=+;";
    return c > 0x20 && c < 0x7F && encoded.find(static_cast<char>(c)) == std::string::npos;
}

} // namespace

std::string pelco_d_frame(std::uint8_t address, const Pelco_D_Command& command)
{
    const std::uint8_t body[] = {address, command.command1, command.command2, command.data1, command.data2};
    std::string frame(1, static_cast<char>(synchronisation));
    unsigned sum = 0;
    for (std::uint8_t octet : body) {
        frame += static_cast<char>(octet);
        sum += octet;
    }
    frame += static_cast<char>(sum % 256);
    return frame;
}

std::string rs232_text(const std::string& octets)
{
    return percent_encode(octets, plain_in_rs232_text);
}

} // namespace MOBOTIX
} // namespace Orbisk

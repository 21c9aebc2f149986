#include "drivers/mobotix/pelco_d.h"

#include "orbisk/text.h"

namespace Orbisk {
namespace MOBOTIX {

namespace {

const std::uint8_t synchronisation = 0xFF;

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
    return percent_encode(octets, is_unreserved);
}

} // namespace MOBOTIX
} // namespace Orbisk

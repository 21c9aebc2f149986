#include "drivers/hunt/frame_parser.h"

#include <cstdint>
#include <string_view>

namespace Orbisk {
namespace Hunt {

namespace {

const std::size_t header_size = 20;
const std::string_view magic("3297", 4);
const std::size_t type_offset = 5;
const std::size_t length_offset = 12;

std::uint32_t little_endian_word(const char* bytes)
{
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = word << 8 | static_cast<unsigned char>(bytes[i]);
    return word;
}

// How much of data that does not start with a header can go: up to the next "3297", or all but the last
// bytes, which may start one.
std::size_t skippable(const char* data, std::size_t size)
{
    const std::size_t next = std::string_view(data, size).find(magic, 1);
    if (next != std::string_view::npos)
        return next;
    return size - (magic.size() - 1);
}

} // namespace

std::size_t parse_frame(Media_Listener& listener, const char* data, std::size_t size)
{
    if (size < header_size)
        return 0;
    if (std::string_view(data, magic.size()) != magic)
        return skippable(data, size);
    const std::size_t length = little_endian_word(data + length_offset) >> 1 & 0xFFFFFF;
    if (size - header_size < length)
        return 0;
    const unsigned type = static_cast<unsigned char>(data[type_offset]);
    if (type >= 1 && type <= 4)
        listener.on_video_frame(Frame(reinterpret_cast<const std::uint8_t*>(data) + header_size, length));
    return header_size + length;
}

std::size_t parse_frames(Media_Listener& listener, const char* data, std::size_t size)
{
    std::size_t used = 0;
    while (std::size_t n = parse_frame(listener, data + used, size - used))
        used += n;
    return used;
}

} // namespace Hunt
} // namespace Orbisk

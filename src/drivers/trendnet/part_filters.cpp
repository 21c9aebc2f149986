#include "drivers/trendnet/part_filters.h"

#include <cstdint>

namespace Orbisk {
namespace TRENDnet {

namespace {

enum class Medium { audio, video, other };

const std::size_t type_offset = 8;
const std::uint32_t audio_type = 65;
const std::uint32_t last_plain_video_type = 30;
const std::uint32_t other_video_type = 74;

// Read octet by octet: the part sits anywhere in the receive buffer, aligned or not.
std::uint32_t part_type(const std::uint8_t* header)
{
    const std::uint8_t* type = header + type_offset;
    return static_cast<std::uint32_t>(type[0]) | static_cast<std::uint32_t>(type[1]) << 8 |
           static_cast<std::uint32_t>(type[2]) << 16 | static_cast<std::uint32_t>(type[3]) << 24;
}

Medium medium_of(std::uint32_t type)
{
    if (type == audio_type)
        return Medium::audio;
    if (type <= last_plain_video_type || type == other_video_type)
        return Medium::video;
    return Medium::other;
}

void deliver(Media_Listener& listener, const Frame& part, Medium wanted,
             void (Media_Listener::*frame_operation)(const Frame&))
{
    // Too short to hold a type, so not a part of the camera's framing at all.
    if (!part.data || part.size < part_header_size) {
        listener.on_invalid_content();
        return;
    }
    if (medium_of(part_type(part.data)) == wanted)
        (listener.*frame_operation)(Frame(part.data + part_header_size, part.size - part_header_size));
}

} // namespace

void deliver_audio_part(Media_Listener& listener, const Frame& part)
{
    deliver(listener, part, Medium::audio, &Media_Listener::on_audio_frame);
}

void deliver_video_part(Media_Listener& listener, const Frame& part)
{
    deliver(listener, part, Medium::video, &Media_Listener::on_video_frame);
}

} // namespace TRENDnet
} // namespace Orbisk

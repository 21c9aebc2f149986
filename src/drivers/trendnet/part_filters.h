#ifndef ORBISK_SRC_DRIVERS_TRENDNET_PART_FILTERS_H
#define ORBISK_SRC_DRIVERS_TRENDNET_PART_FILTERS_H

#include "orbisk/media_listener.h"
#include "orbisk/media_types.h"

#include <cstddef>

namespace Orbisk {
namespace TRENDnet {

// Every part of a TRENDnet stream starts with a header of this size; its octets 8 to 11 hold the part's
// type (a little-endian 32-bit unsigned integer), and the rest of the part is one audio or video frame.
const std::size_t part_header_size = 28;

// The frame callbacks of the camera's streams: a part of the filter's medium goes on to the listener
// without its header, in place; a part of any other type is dropped without a word. A part shorter than
// its header is reported through on_invalid_content and dropped. They run on the HTTP stream thread and
// touch nothing but the part and the listener.
void deliver_audio_part(Media_Listener& listener, const Frame& part);
void deliver_video_part(Media_Listener& listener, const Frame& part);

} // namespace TRENDnet
} // namespace Orbisk

#endif

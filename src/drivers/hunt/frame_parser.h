#ifndef ORBISK_SRC_DRIVERS_HUNT_FRAME_PARSER_H
#define ORBISK_SRC_DRIVERS_HUNT_FRAME_PARSER_H

#include "orbisk/media_listener.h"

#include <cstddef>

namespace Orbisk {
namespace Hunt {

// The camera's binary video stream: frames of a 20-byte header, starting "3297", with the frame type at
// byte 5 and the payload length in bits 1 to 24 of the little-endian word at byte 12, then the payload.

// One frame at the start of the data: its payload handed to the listener as a video frame when its type is
// 1 to 4 (other types are skipped), and the frame's size returned. 0 when the data ends before the frame
// does: nothing past the data is read. Data that does not start with a header is dropped up to the next
// "3297", or up to its last three bytes, which may begin one. Dropping all the data offered would lose the
// frames after the stray bytes too, and the next read seldom starts on a header, so one stray byte would
// end the pictures of the stream for good. Keeps no state.
std::size_t parse_frame(Media_Listener& listener, const char* data, std::size_t size);

// Every frame the data holds, one after the other, as the stream's data callback: how many bytes were used,
// the rest waiting for more. The session offers its data once per read: at one frame per offer, a camera
// whose frames come faster than the reads would leave them piling up in the session's buffer, later and
// later, without bound.
std::size_t parse_frames(Media_Listener& listener, const char* data, std::size_t size);

} // namespace Hunt
} // namespace Orbisk

#endif

#ifndef OBK_TESTS_TEST_FRAMES_H
#define OBK_TESTS_TEST_FRAMES_H

#include "orbisk/media_listener.h"
#include "orbisk/media_types.h"

#include <cstdint>
#include <string>

namespace test_support {

// A frame over the bytes, which must outlive it.
inline Orbisk::Frame frame_of(const std::string& bytes)
{
    return Orbisk::Frame(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Hands the listener n video frames of the bytes, as a stream would.
inline void deliver_video_frames(Orbisk::Media_Listener& listener, int n, const std::string& bytes)
{
    for (int i = 0; i < n; ++i)
        listener.on_video_frame(frame_of(bytes));
}

} // namespace test_support

#endif

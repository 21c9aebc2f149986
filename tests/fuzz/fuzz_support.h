#ifndef OBK_TESTS_FUZZ_SUPPORT_H
#define OBK_TESTS_FUZZ_SUPPORT_H

// What the fuzz targets share: a failed expectation ends the process, so that libFuzzer keeps the input, and
// a listener that checks each frame it is handed against the bytes the frame must come from.

#include "orbisk/media_listener.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz_support {

[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "Fuzz expectation failed: %s\n", what);
    std::abort();
}

inline void expect(bool holds, const char* what)
{
    if (!holds)
        fail(what);
}

// Frames must lie inside [begin, end) when a range is set; every byte of each is read, so that the
// sanitizers see a frame that reaches past its buffer.
class Frame_Listener : public Orbisk::Media_Listener {
public:
    void within(const void* begin, std::size_t size)
    {
        begin_ = static_cast<const std::uint8_t*>(begin);
        end_ = begin_ + size;
    }

    void on_audio_frame(const Orbisk::Frame& frame) override { take_(frame, audio_frames); }
    void on_video_frame(const Orbisk::Frame& frame) override { take_(frame, video_frames); }
    void on_invalid_content() override { ++invalid_contents; }

    std::size_t audio_frames = 0;
    std::size_t video_frames = 0;
    std::size_t invalid_contents = 0;
    std::size_t bytes = 0;
    unsigned checksum = 0;

private:
    void take_(const Orbisk::Frame& frame, std::size_t& count)
    {
        expect(frame.size == 0 || frame.data != nullptr, "a frame with bytes has a null pointer");
        if (begin_ && frame.size > 0)
            expect(frame.data >= begin_ && frame.data <= end_ &&
                       frame.size <= static_cast<std::size_t>(end_ - frame.data),
                   "a frame lies outside the data it was cut from");
        for (std::size_t i = 0; i < frame.size; ++i)
            checksum += frame.data[i];
        bytes += frame.size;
        ++count;
    }

    const std::uint8_t* begin_ = nullptr;
    const std::uint8_t* end_ = nullptr;
};

} // namespace fuzz_support

#endif

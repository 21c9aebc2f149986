// TRENDnet's part filters on the parts of a camera's stream: the input is cut into parts at each
// "--part\n" (the multipart splitter's work), and each part goes through the audio and the video filter;
// what they hand on lies inside the part, after its header.
#include "drivers/trendnet/part_filters.h"

#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view separator("--part\n");
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find(separator, start);
        if (end == std::string_view::npos)
            end = input.size();
        // A part of its own buffer, so that a read past it is one past an allocation.
        const std::vector<std::uint8_t> part(data + start, data + end);
        const Orbisk::Frame frame(part.empty() ? nullptr : part.data(), part.size());
        fuzz_support::Frame_Listener listener;
        listener.within(part.data(), part.size());
        Orbisk::TRENDnet::deliver_audio_part(listener, frame);
        Orbisk::TRENDnet::deliver_video_part(listener, frame);
        const std::size_t header = Orbisk::TRENDnet::part_header_size;
        const bool whole = part.size() >= header;
        fuzz_support::expect(listener.invalid_contents == (whole ? 0u : 2u), "a short part not reported");
        fuzz_support::expect(listener.audio_frames + listener.video_frames <= (whole ? 1u : 0u),
                             "a part handed on as more than one frame");
        fuzz_support::expect(listener.bytes == (listener.bytes ? part.size() - header : 0),
                             "a frame other than the part without its header");
        start = end + separator.size();
    }
    return 0;
}

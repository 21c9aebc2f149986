// The Hunt stream frame parser on a camera's bytes: every frame it hands over lies inside the data, and what
// it reports as used never passes the end. The data is offered as the session would, the rest kept and
// offered again with the next read, in reads whose sizes come from the input's first byte.
#include "drivers/hunt/frame_parser.h"

#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t read_size = data[0] == 0 ? size : data[0] * 16u;
    const std::string stream(reinterpret_cast<const char*>(data) + 1, size - 1);

    fuzz_support::Frame_Listener listener;
    std::string buffer;
    for (std::size_t at = 0; at < stream.size(); at += read_size) {
        buffer.append(stream, at, read_size);
        listener.within(buffer.data(), buffer.size());
        const std::size_t used = Orbisk::Hunt::parse_frames(listener, buffer.data(), buffer.size());
        fuzz_support::expect(used <= buffer.size(), "more bytes used than offered");
        buffer.erase(0, used);
    }
    // Data that starts with no header is dropped up to the next one, or to its last three bytes.
    fuzz_support::expect(buffer.size() < 20 || buffer.compare(0, 4, "3297") == 0,
                         "a header's worth of bytes kept that starts no frame");
    return 0;
}

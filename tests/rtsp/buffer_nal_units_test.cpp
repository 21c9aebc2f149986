// Runs GStreamer.
#include "rtsp/buffer_nal_units.h"

#include "rtsp/gstreamer_runtime.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

GstMemory* memory_of(const Bytes& bytes)
{
    gpointer data = g_memdup2(bytes.data(), bytes.size());
    return gst_memory_new_wrapped(GST_MEMORY_FLAG_READONLY, data, bytes.size(), 0, bytes.size(), data, g_free);
}

// A buffer of the stream's bytes, in one memory per part.
GstBuffer* buffer_of(const std::vector<Bytes>& parts)
{
    GstBuffer* buffer = gst_buffer_new();
    for (const Bytes& part : parts)
        gst_buffer_append_memory(buffer, memory_of(part));
    return buffer;
}

std::vector<Bytes> units_of(GstBuffer* buffer)
{
    std::vector<Bytes> units;
    EXPECT_TRUE(Orbisk::for_each_nal_unit(
        buffer, [&](const std::uint8_t* data, std::size_t size) { units.emplace_back(data, data + size); }));
    return units;
}

class Buffer_NAL_Units : public testing::Test {
protected:
    void SetUp() override { Orbisk::ensure_gstreamer(); }
};

// Parameter sets in a memory of their own before the picture, as the
// depayloader puts them: read in place, the buffer keeps its memories.
TEST_F(Buffer_NAL_Units, come_from_each_memory_without_merging_them)
{
    GstBuffer* buffer = buffer_of({{0, 0, 0, 1, 0x67, 1, 0, 0, 0, 1, 0x68, 2}, {0, 0, 0, 1, 0x65, 3, 4, 0}});
    EXPECT_EQ(units_of(buffer), (std::vector<Bytes>{{0x67, 1}, {0x68, 2}, {0x65, 3, 4}}));
    EXPECT_EQ(gst_buffer_n_memory(buffer), 2u);
    gst_buffer_unref(buffer);
}

// Wherever the memories split the stream, even inside a start code or a
// unit, the units are those of the stream as one block.
TEST_F(Buffer_NAL_Units, are_the_same_wherever_the_memories_split)
{
    const Bytes stream{0, 0, 0, 1, 0x67, 1, 2, 0, 0, 1, 0x68, 3, 0, 0, 0, 1, 0x65, 0, 0, 3, 1, 9, 0};
    const std::vector<Bytes> expected{{0x67, 1, 2}, {0x68, 3}, {0x65, 0, 0, 3, 1, 9}};
    for (std::size_t split = 1; split < stream.size(); ++split) {
        GstBuffer* buffer =
            buffer_of({Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(split)),
                       Bytes(stream.begin() + static_cast<std::ptrdiff_t>(split), stream.end())});
        EXPECT_EQ(units_of(buffer), expected) << "split at " << split;
        gst_buffer_unref(buffer);
    }
}

} // namespace

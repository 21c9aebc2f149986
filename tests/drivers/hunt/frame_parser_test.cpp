/*
 * Checks the Hunt stream frame parser from outside. parse_frame takes one frame, or one run of
 * dropped bytes, from the front of a buffer and returns how many bytes it used. parse_frames
 * repeats that over everything it is offered. Each call gets a heap copy of exactly the given
 * bytes through Offered, so a read past them shows under a sanitizer. The single-call cases pin
 * the layout the tests build: 20 header bytes, a little-endian length word at offset 12, types 1
 * to 4 delivered as video and other types consumed without a frame. feed then replays reads the
 * way a session keeps its leftover bytes.
 */
#include "drivers/hunt/frame_parser.h"

#include "hunt_camera.h"
#include "recording_listener.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orbisk;
using hunt_test::stream_frame;
using test_support::Recording_Listener;

// The bytes in a buffer of their own size, so that the sanitizer catches a read past them.
struct Offered {
    explicit Offered(const std::string& bytes) : data(new char[bytes.size() + 1]), size(bytes.size())
    {
        bytes.copy(data.get(), bytes.size());
    }
    // Owns the copy; only the first size bytes are filled, and only they are offered to the
    // parser.
    std::unique_ptr<char[]> data;
    std::size_t size;
};

// Returns parse_frame's count of bytes used from the front, 0 when it must wait for more data
// before it can act.
std::size_t parse(Recording_Listener& listener, const std::string& bytes)
{
    Offered offered(bytes);
    return Hunt::parse_frame(listener, offered.data.get(), offered.size);
}

// Takes a header-only frame (type 1, empty payload, 20 bytes) and overwrites its length word at
// bytes 12 to 15, lowest byte first; for 0x02000000 those bytes become 00 00 00 02.
std::string header_with_length_word(std::uint32_t word)
{
    std::string frame = stream_frame(1, "");
    for (int i = 0; i < 4; ++i)
        frame[12 + i] = static_cast<char>(word >> (8 * i) & 0xff);
    return frame;
}

// --- one call ------------------------------------------------------------------------------------------

struct Frame_Case {
    const char* name;
    std::string bytes;
    // Bytes parse_frame must report as used; 0 means it waits for more data.
    std::size_t consumed;
    // Video payloads the listener must have recorded, in order.
    std::vector<std::string> frames;
};

class Hunt_Frame : public testing::TestWithParam<Frame_Case> {};

// Each case makes a single call, so at most one frame can be delivered even when the bytes hold
// two.
TEST_P(Hunt_Frame, consumes_at_most_one_frame)
{
    Recording_Listener listener;
    EXPECT_EQ(parse(listener, GetParam().bytes), GetParam().consumed);
    EXPECT_EQ(listener.frames("video"), GetParam().frames);
}

const std::string eight = "abcdefgh";

// The cases imply the length is bits 1 to 24 of the word: 0x01FFFFFE gives 0xFFFFFF, 0x01000000
// gives 0x800000 and 0x02000000 gives 0. The third stream_frame argument sets word bits the parser
// must ignore. whole_frame is 20 header bytes plus 8 payload bytes, 28 in all, so a cut at 27
// waits. Bad magic: 20 bytes with no header give 17, keeping three; a header six bytes in gives 6;
// a header at byte 1 gives 1.
INSTANTIATE_TEST_SUITE_P(
    Hunt, Hunt_Frame,
    testing::Values(
        Frame_Case{"nineteen_bytes", stream_frame(1, eight).substr(0, 19), 0, {}},
        Frame_Case{"payload_one_short", stream_frame(1, eight).substr(0, 27), 0, {}},
        Frame_Case{"whole_frame", stream_frame(1, eight), 28, {eight}},
        Frame_Case{"bit_0_ignored", stream_frame(1, eight, 1), 28, {eight}},
        Frame_Case{"bits_25_and_up_ignored", stream_frame(2, eight, 0xFE000000u), 28, {eight}},
        Frame_Case{"empty_payload", stream_frame(2, ""), 20, {""}},
        Frame_Case{"type_3", stream_frame(3, "x"), 21, {"x"}},
        Frame_Case{"type_4", stream_frame(4, "x"), 21, {"x"}},
        Frame_Case{"type_0_skipped", stream_frame(0, eight), 28, {}},
        Frame_Case{"type_5_skipped", stream_frame(5, eight), 28, {}},
        Frame_Case{"type_255_skipped", stream_frame(255, eight), 28, {}},
        Frame_Case{"only_the_first_of_two", stream_frame(1, "one") + stream_frame(1, "two"), 23, {"one"}},
        // A length larger than the data waits for more instead of reading past it.
        Frame_Case{"largest_length_waits", header_with_length_word(0x01FFFFFEu) + eight, 0, {}},
        Frame_Case{"length_0x800000_waits", header_with_length_word(0x01000000u) + eight, 0, {}},
        Frame_Case{"length_0_from_bit_25", header_with_length_word(0x02000000u), 20, {""}},
        // Bad magic: dropped up to the next header, or all but the last three bytes.
        Frame_Case{"bad_magic_without_header", "3298" + std::string(16, 'z'), 17, {}},
        Frame_Case{"bad_magic_before_a_header", "3298zz" + stream_frame(1, eight), 6, {}},
        Frame_Case{"bad_magic_header_at_byte_1", "33297" + std::string(16, 'z'), 1, {}}),
    [](const testing::TestParamInfo<Frame_Case>& info) { return std::string(info.param.name); });

// --- the stream's data callback ------------------------------------------------------------------------

// Feeds the stream as a data session does: each read's bytes after what is left of the earlier ones, the
// unused rest kept for the next read.
std::vector<std::string> feed(const std::vector<std::string>& reads)
{
    Recording_Listener listener;
    std::string buffer;
    for (const std::string& read : reads) {
        buffer += read;
        Offered offered(buffer);
        // parse_frames returns the total used from the front; what is left is at most a partial
        // frame or a possible header start, and it must be kept for the next read.
        const std::size_t used = Hunt::parse_frames(listener, offered.data.get(), offered.size);
        // Catches a count beyond what was offered, which erase alone would hide by clearing the
        // whole buffer.
        EXPECT_LE(used, buffer.size());
        buffer.erase(0, used);
    }
    return listener.frames("video");
}

// A 300-byte payload and an empty one, so that splits fall inside a long payload and right after a
// bare header.
const std::vector<std::string> payloads = {"first", std::string(300, 's'), "", "last"};

std::string stream_of(const std::vector<std::string>& frames)
{
    std::string bytes;
    for (const std::string& payload : frames)
        bytes += stream_frame(1, payload);
    return bytes;
}

TEST(Hunt_Frames, a_read_with_several_frames_delivers_them_all_at_once)
{
    EXPECT_EQ(feed({stream_of(payloads)}), payloads);
}

TEST(Hunt_Frames, the_same_frames_split_at_any_offset_arrive_whole_and_in_order)
{
    const std::string bytes = stream_of(payloads);
    // split runs from 0 to the full size inclusive, so at each end one of the two reads is empty.
    for (std::size_t split = 0; split <= bytes.size(); ++split)
        EXPECT_EQ(feed({bytes.substr(0, split), bytes.substr(split)}), payloads) << "split at " << split;
}

TEST(Hunt_Frames, byte_by_byte_arrival_delivers_every_frame)
{
    std::vector<std::string> reads;
    // One read per byte, so every header and payload arrives in pieces.
    for (char c : stream_of(payloads))
        reads.emplace_back(1, c);
    EXPECT_EQ(feed(reads), payloads);
}

TEST(Hunt_Frames, a_corrupted_header_loses_its_frame_only)
{
    std::string corrupted = stream_frame(1, "lost");
    // Damages a byte near the start of the header so it no longer starts a frame; the parser must
    // find the next header and lose nothing after it.
    corrupted[2] = 'X';
    const std::string bytes = stream_frame(1, "before") + corrupted + stream_of(payloads);
    EXPECT_EQ(feed({bytes}),
              (std::vector<std::string>{"before", "first", std::string(300, 's'), "", "last"}));
    // The same when the good frames come in later reads, split inside their magic.
    const std::size_t cut = stream_frame(1, "before").size() + corrupted.size() + 2;
    EXPECT_EQ(feed({bytes.substr(0, cut), bytes.substr(cut)}),
              (std::vector<std::string>{"before", "first", std::string(300, 's'), "", "last"}));
}

TEST(Hunt_Frames, garbage_is_dropped_but_a_header_it_ends_with_is_kept)
{
    const std::string garbage(100, 'g');
    const std::string frame = stream_frame(1, "found");
    // For keep 1 to 4 the first read ends with that many leading bytes of the good frame after 100
    // garbage bytes. Those bytes must survive the drop of the garbage, as with the rule that keeps
    // the last three bytes of a read without a header.
    for (std::size_t keep = 1; keep <= 4; ++keep)
        EXPECT_EQ(feed({garbage + frame.substr(0, keep), frame.substr(keep)}),
                  std::vector<std::string>{"found"})
            << keep;
}

} // namespace

// What the engine reads of one server message, framed as the engine frames
// its connection.

#include "rtsp/rtsp_message_meter.h"

#include <gtest/gtest.h>

#include <string>

using Orbisk::RTSP_Message_Meter;

namespace {

struct Meter_Case {
    const char* name;
    std::string text;
    std::uint64_t limit;
    bool taken;              // false: a message exceeds the limit
    std::uint64_t remaining; // of the message being read at the end
};

void PrintTo(const Meter_Case& c, std::ostream* out)
{
    *out << c.name;
}

const std::string ok = "RTSP/1.0 200 OK\r\nCSeq: 1\r\n";

std::string described(const std::string& body)
{
    return ok + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class Meter_Test : public testing::TestWithParam<Meter_Case> {};

// The engine reads header lines a byte at a time and bodies in pieces: the
// meter comes to the same whether it is given the text whole or byte by
// byte.
TEST_P(Meter_Test, frames_messages_as_the_engine_reads_them)
{
    const Meter_Case& c = GetParam();
    RTSP_Message_Meter whole(c.limit);
    EXPECT_EQ(whole.take(c.text.data(), c.text.size()), c.taken);
    RTSP_Message_Meter bytes(c.limit);
    bool taken = true;
    for (char byte : c.text)
        taken = bytes.take(&byte, 1) && taken;
    EXPECT_EQ(taken, c.taken);
    if (c.taken) {
        EXPECT_EQ(whole.message_bytes(), c.remaining);
        EXPECT_EQ(bytes.message_bytes(), c.remaining);
    }
}

const std::uint64_t large = 1 << 20;

INSTANTIATE_TEST_SUITE_P(
    Texts, Meter_Test,
    testing::Values(
        Meter_Case{"messages_back_to_back", described("abc") + ok + "\r\n" + described("v=0\r\n"), large,
                   true, 0},
        Meter_Case{"a_message_without_its_last_byte", described("abcd").substr(0, 40), large, true, 40},
        Meter_Case{"line_feeds_alone", "RTSP/1.0 200 OK\nCSeq: 1\nContent-Length: 3\n\nabc", large, true, 0},
        Meter_Case{"carriage_returns_alone", "RTSP/1.0 200 OK\rCSeq: 1\rContent-Length: 3\r\rabc", large,
                   true, 0},
        Meter_Case{"a_folded_length", ok + "Content-Length:\r\n 3\r\n\r\nabc", large, true, 0},
        Meter_Case{"the_first_length_counts", ok + "Content-Length: 3\r\ncontent-length: 9\r\n\r\nabc", large,
                   true, 0},
        Meter_Case{"a_length_followed_by_other_text", ok + "Content-Length: 3 bytes\r\n\r\nabc", large, true,
                   0},
        Meter_Case{"a_length_that_is_no_number", ok + "Content-Length: many\r\n\r\n", large, true, 0},
        Meter_Case{"interleaved_packets", std::string("$\x00\x00\x05hello$\x01\x00\x00", 13) + described("x"),
                   large, true, 0},
        // Line ends between messages are skipped, and count towards the
        // next one.
        Meter_Case{"line_ends_before_a_message", "\r\n\r\n" + ok.substr(0, 10), large, true, 14},
        Meter_Case{"a_message_as_long_as_the_limit", described(std::string(100, 'x')), 149, true, 0},
        Meter_Case{"a_message_one_byte_longer", described(std::string(101, 'x')), 149, false, 0},
        Meter_Case{"headers_past_the_limit", ok + std::string(200, 'x'), 149, false, 0},
        // Refused at the end of the headers, before any of the body.
        Meter_Case{"a_body_announced_past_the_limit", ok + "Content-Length: 1000\r\n\r\n", 149, false, 0},
        Meter_Case{"a_negative_length", ok + "Content-Length: -1\r\n\r\n", large, false, 0},
        Meter_Case{"a_length_beyond_any_number", ok + "Content-Length: 99999999999999999999\r\n\r\n", large,
                   false, 0},
        Meter_Case{"an_http_post_with_a_session_cookie",
                   "POST /x HTTP/1.0\r\nx-sessioncookie: a\r\nContent-Length: 3\r\n\r\n", large, false, 0},
        // A line that is no header ends the message for the engine; what
        // follows begins a new one, its first line already ended by the
        // look-ahead.
        Meter_Case{"a_line_that_is_no_header", ok + "no header\r\n\r\nabc", large, true, 3}),
    [](const testing::TestParamInfo<Meter_Case>& info) { return std::string(info.param.name); });

TEST(Meter, a_failed_read_drops_the_message_being_read)
{
    RTSP_Message_Meter meter(120);
    const std::string head = ok + "Content-Length: 50\r\n\r\n";
    ASSERT_TRUE(meter.take(head.data(), head.size()));
    meter.read_failed();
    EXPECT_EQ(meter.message_bytes(), 0u);
    const std::string next = described(std::string(60, 'x'));
    EXPECT_TRUE(meter.take(next.data(), next.size()));
    EXPECT_EQ(meter.message_bytes(), 0u);
}

TEST(Meter, refuses_everything_once_a_message_exceeded)
{
    RTSP_Message_Meter meter(10);
    const std::string text = std::string(11, 'x');
    EXPECT_FALSE(meter.take(text.data(), text.size()));
    EXPECT_FALSE(meter.take("$", 1));
}

} // namespace

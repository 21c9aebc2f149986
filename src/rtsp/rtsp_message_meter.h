#ifndef ORBISK_RTSP_MESSAGE_METER_H
#define ORBISK_RTSP_MESSAGE_METER_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace Orbisk {

// How much of one server message the engine has read, from the bytes it
// reads off its RTSP connection, in order. The engine's reader keeps a
// message whole until its end, and it takes a message's body in one piece
// of the size that the Content-Length header gives; the meter follows the
// reader's framing rule by rule (line ends of any kind, folded header
// lines, lines cut at 4095 bytes, the byte it reads ahead after a line,
// interleaved binary packets, line ends skipped between messages), so that
// it knows where each message ends exactly as the engine does.
//
// A message exceeds the limit when the bytes read for it (with the line
// ends skipped before it) pass the limit, or, at the end of its headers,
// when its headers and the body they announce would: the engine would then
// set the whole body aside before reading it. A body length that the engine
// cannot be relied on to read as a small number (negative, too large for a
// number, not a number), and an HTTP POST with a session cookie, which the
// engine frames without its body, count as exceeding.
class RTSP_Message_Meter {
public:
    explicit RTSP_Message_Meter(std::uint64_t limit) : limit_(limit) {}

    // The bytes that the engine has just read. False when they make the
    // message being read exceed the limit, and from then on.
    bool take(const char* data, std::size_t size);

    // A read of the engine failed (time-out, cancellation, end): it drops
    // the message it was reading and frames what comes next afresh.
    void read_failed();

    // What the engine has read of the message it is reading.
    std::uint64_t message_bytes() const { return count_; }

private:
    // Where the engine's reader stands: before a message, in the four
    // bytes that open a binary packet, in a body, or in a header line,
    // wanting its next byte or the byte after a line end.
    enum class State { start, packet_head, body, line_next, line_byte, line_ahead };

    void take_(unsigned char byte);
    void run_lines_();
    void next_line_byte_(unsigned char byte);
    void look_ahead_(unsigned char byte);
    void append_(unsigned char byte);
    void end_line_();
    void end_headers_();
    bool header_(const std::string& line);
    void end_message_();
    void add_(std::uint64_t bytes);

    const std::uint64_t limit_;
    bool exceeded_ = false;
    std::uint64_t count_ = 0;
    State state_ = State::start;

    // The reader's look-ahead, which outlives lines and messages: none (0),
    // a byte, or one of these marks.
    int read_ahead_ = 0;
    unsigned char line_end_ = 0; // the line end whose follower is awaited

    std::string line_;
    std::size_t line_number_ = 0;
    std::string start_line_;
    bool has_length_ = false;
    std::string length_;
    bool session_cookie_ = false;

    int packet_head_left_ = 0;
    std::uint32_t packet_length_ = 0;
    std::uint64_t body_left_ = 0;
};

} // namespace Orbisk

#endif

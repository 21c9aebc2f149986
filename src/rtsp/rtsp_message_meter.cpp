#include "rtsp/rtsp_message_meter.h"

#include "orbisk/text.h"

#include <algorithm>

namespace Orbisk {

namespace {

// Marks of the reader's look-ahead.
const int end_of_headers = -1;
const int after_crlf = -2;
const int after_crlfcr = -3;

// The reader keeps this much of a line and drops the rest of it.
const std::size_t longest_line = 4095;

bool is_space(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Each run of white space as one blank, as the reader leaves a line.
std::string normalized(const std::string& line)
{
    std::string text;
    text.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (!is_space(c)) {
            text += line[i];
            continue;
        }
        text += ' ';
        while (i + 1 < line.size() && is_space(static_cast<unsigned char>(line[i + 1])))
            ++i;
    }
    return text;
}

// A length as the reader converts it: white space, a sign and decimal
// digits up to the first other byte, none at all being 0. False when it is
// negative or does not fit in 63 bits.
bool read_length(const std::string& text, std::uint64_t& length)
{
    std::size_t at = 0;
    while (at < text.size() && is_space(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    const std::uint64_t largest = 0x7fffffffffffffffULL;
    length = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const unsigned digit = static_cast<unsigned>(text[at] - '0');
        if (length > (largest - digit) / 10)
            return false;
        length = length * 10 + digit;
    }
    return !negative || length == 0;
}

bool starts_with_ignoring_case(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && iequals(text.substr(0, prefix.size()), prefix);
}

} // namespace

bool RTSP_Message_Meter::take(const char* data, std::size_t size)
{
    std::size_t at = 0;
    while (at < size && !exceeded_) {
        if (state_ != State::body) {
            take_(static_cast<unsigned char>(data[at++]));
            continue;
        }
        const std::uint64_t part = std::min<std::uint64_t>(body_left_, size - at);
        body_left_ -= part;
        at += static_cast<std::size_t>(part);
        add_(part);
        if (body_left_ == 0 && !exceeded_)
            end_message_();
    }
    return !exceeded_;
}

void RTSP_Message_Meter::read_failed()
{
    end_message_();
}

void RTSP_Message_Meter::take_(unsigned char byte)
{
    add_(1);
    if (exceeded_)
        return;
    switch (state_) {
    case State::start:
        if (byte == '$') {
            state_ = State::packet_head;
            packet_head_left_ = 3;
            packet_length_ = 0;
        } else if (byte != '\r' && byte != '\n') {
            // The first byte of the start line; line ends before it are
            // skipped.
            line_.assign(1, static_cast<char>(byte));
            line_number_ = 0;
            state_ = State::line_next;
            run_lines_();
        }
        break;
    case State::packet_head:
        // The channel, then the length in two bytes.
        if (--packet_head_left_ < 2)
            packet_length_ = (packet_length_ << 8) | byte;
        if (packet_head_left_ > 0)
            break;
        body_left_ = packet_length_;
        if (body_left_ == 0)
            end_message_();
        else
            state_ = State::body;
        break;
    case State::line_byte:
        next_line_byte_(byte);
        run_lines_();
        break;
    case State::line_ahead:
        look_ahead_(byte);
        run_lines_();
        break;
    case State::body:
    case State::line_next:
        break;
    }
}

// The reader at the top of its line loop, using up its look-ahead before it
// reads another byte.
void RTSP_Message_Meter::run_lines_()
{
    while (state_ == State::line_next && !exceeded_) {
        if (read_ahead_ == end_of_headers) {
            read_ahead_ = 0;
            end_line_();
        } else if (read_ahead_ == after_crlf || read_ahead_ == after_crlfcr) {
            line_end_ = read_ahead_ == after_crlf ? '\n' : '\r';
            state_ = State::line_ahead;
        } else if (read_ahead_ != 0) {
            const auto byte = static_cast<unsigned char>(read_ahead_);
            read_ahead_ = 0;
            next_line_byte_(byte);
        } else {
            state_ = State::line_byte;
        }
    }
}

void RTSP_Message_Meter::next_line_byte_(unsigned char byte)
{
    if (byte == '\r' || byte == '\n') {
        line_end_ = byte;
        state_ = State::line_ahead;
        return;
    }
    append_(byte);
    state_ = State::line_next;
}

// The byte after a line end decides: a blank or tab folds the next line into
// this one; a second line end of the same kind, or CR LF CR followed by
// either, ends the headers; CR LF waits for one more byte; anything else
// begins the next line.
void RTSP_Message_Meter::look_ahead_(unsigned char byte)
{
    if (byte == ' ' || byte == '\t') {
        const bool ends = read_ahead_ == after_crlfcr;
        read_ahead_ = byte;
        if (ends) {
            end_line_();
        } else {
            append_(' ');
            state_ = State::line_next;
        }
    } else if (read_ahead_ == after_crlfcr) {
        read_ahead_ = byte == '\r' || byte == '\n' ? end_of_headers : byte;
        end_line_();
    } else if (read_ahead_ == after_crlf) {
        if (byte == '\r') {
            read_ahead_ = after_crlfcr;
            return;
        }
        read_ahead_ = byte == '\n' ? end_of_headers : byte;
        end_line_();
    } else if (byte == line_end_) {
        read_ahead_ = end_of_headers;
        end_line_();
    } else if (line_end_ == '\r' && byte == '\n') {
        read_ahead_ = after_crlf;
    } else {
        read_ahead_ = byte;
        end_line_();
    }
}

void RTSP_Message_Meter::append_(unsigned char byte)
{
    if (line_.size() < longest_line)
        line_ += static_cast<char>(byte);
}

void RTSP_Message_Meter::end_line_()
{
    // The reader's line is text up to its first NUL byte.
    const std::string text = normalized(line_.substr(0, line_.find('\0')));
    line_.clear();
    if (text.empty()) {
        end_headers_();
        return;
    }
    if (line_number_ == 0) {
        start_line_ = text;
    } else if (!header_(text)) {
        // The reader gives the message up, and frames what follows as a
        // new one.
        end_message_();
        return;
    }
    ++line_number_;
    state_ = State::line_next;
}

// "<name>: <value>"; false for a line that the reader cannot take as a
// header. Only the first Content-Length counts, as for the reader.
bool RTSP_Message_Meter::header_(const std::string& line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    const std::string name = line.substr(0, line[colon - 1] == ' ' ? colon - 1 : colon);
    std::string value = line.substr(colon + 1);
    if (!value.empty() && value.front() == ' ')
        value.erase(0, 1);
    if (!value.empty() && value.back() == ' ')
        value.pop_back();
    if (value.empty())
        return true;
    if (iequals(name, "Content-Length") && !has_length_) {
        has_length_ = true;
        length_ = value;
    } else if (iequals(name, "x-sessioncookie")) {
        session_cookie_ = true;
    }
    return true;
}

void RTSP_Message_Meter::end_headers_()
{
    if (!has_length_) {
        end_message_();
        return;
    }
    const std::size_t method_end = start_line_.find(' ');
    const std::size_t version_at = start_line_.rfind(' ');
    const bool http_post = method_end != std::string::npos &&
                           iequals(start_line_.substr(0, method_end), "POST") &&
                           starts_with_ignoring_case(start_line_.substr(version_at + 1), "HTTP/");
    std::uint64_t length = 0;
    if ((http_post && session_cookie_) || !read_length(length_, length) ||
        length > limit_ - std::min(count_, limit_)) {
        exceeded_ = true;
        return;
    }
    if (length == 0) {
        end_message_();
        return;
    }
    body_left_ = length;
    state_ = State::body;
}

void RTSP_Message_Meter::end_message_()
{
    count_ = 0;
    state_ = State::start;
    line_.clear();
    line_number_ = 0;
    start_line_.clear();
    has_length_ = false;
    length_.clear();
    session_cookie_ = false;
    body_left_ = 0;
}

void RTSP_Message_Meter::add_(std::uint64_t bytes)
{
    count_ += bytes;
    if (count_ > limit_)
        exceeded_ = true;
}

} // namespace Orbisk

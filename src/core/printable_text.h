#ifndef ORBISK_PRINTABLE_TEXT_H
#define ORBISK_PRINTABLE_TEXT_H

#include <cstddef>
#include <string>

namespace Orbisk {

// The text with every control character (and DEL) written as "\xNN", so
// that text from a peer cannot forge or break a log line.
std::string printable(const std::string& text);

// Whether the text holds a control character (0x00 to 0x1F) or DEL. Such
// a byte in an address or a request line would let the text end the line
// and add lines of its own.
bool has_control_character(const std::string& text);

// At most the first `size` bytes of a peer's text, printable: what an exception quotes of it, so that a
// long answer does not become a long error in a log line or a report.
std::string printable_excerpt(const std::string& text, std::size_t size = 100);

} // namespace Orbisk

#endif

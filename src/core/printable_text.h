#ifndef ORBISK_PRINTABLE_TEXT_H
#define ORBISK_PRINTABLE_TEXT_H

#include <string>

namespace Orbisk {

// The text with every control character (and DEL) written as "\xNN", so
// that text from a peer cannot forge or break a log line.
std::string printable(const std::string& text);

} // namespace Orbisk

#endif

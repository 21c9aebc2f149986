/*
 * Escapes control bytes (below 0x20, and 0x7f) as "\x" plus two lowercase hex digits, so a newline
 * becomes "\x0a". It also tests text for such bytes and cuts an excerpt before escaping it.
 */
#include "core/printable_text.h"

#include <algorithm>

namespace Orbisk {

namespace {

bool is_control(unsigned char c)
{
    return c < 0x20 || c == 0x7f;
}

} // namespace

bool has_control_character(const std::string& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return is_control(static_cast<unsigned char>(c)); });
}

std::string printable(const std::string& text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (is_control(c)) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xf];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string printable_excerpt(const std::string& text, std::size_t size)
{
    // The cut comes before escaping, so the result can be up to four times size bytes long.
    return printable(text.substr(0, size));
}

} // namespace Orbisk

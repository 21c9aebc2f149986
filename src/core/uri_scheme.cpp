/*
 * Checks RFC 3986 scheme syntax with the ctype classification: "rtsp" and "svn+ssh" pass, while
 * "1http" and empty text fail.
 */
#include "core/uri_scheme.h"

#include <algorithm>
#include <cctype>

namespace Orbisk {

bool is_uri_scheme(const std::string& text)
{
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

} // namespace Orbisk

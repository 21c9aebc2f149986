#ifndef ORBISK_URI_SCHEME_H
#define ORBISK_URI_SCHEME_H

#include <string>

namespace Orbisk {

// Whether the text is a URI scheme (RFC 3986): a letter, then letters,
// digits, '+', '-' or '.'. What comes before a "://" that is not one is no
// scheme but part of the address, its user-info perhaps.
bool is_uri_scheme(const std::string& text);

} // namespace Orbisk

#endif

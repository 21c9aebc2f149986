#ifndef ORBISK_REQUEST_URI_H
#define ORBISK_REQUEST_URI_H

#include "orbisk/generic_types.h"

#include <string>

namespace Orbisk {

// The request target of a CGI call: the path, then, when the list itself
// holds a property, "?" and the pairs of the list and of its non-empty
// parents, each "name=value" (the name alone for an empty value), joined by
// "&". Names and values are percent-encoded (RFC 3986 reserved characters,
// the blank, '%', control characters and octets outside ASCII), so a value
// can neither add a parameter nor reach past the request line. The path is
// the caller's own text and goes in as it is.
std::string make_request_uri(const std::string& path, const Property_List& query);

// The same for names and values that the caller has already percent-encoded:
// they go in as they are, except blanks and control characters (which encoded
// text never holds), so this path cannot split the request line either.
std::string make_encoded_request_uri(const std::string& path, const Property_List& query);

// A name or token chosen by a caller, or a value a camera reported, made fit
// for make_encoded_request_uri: "&", "=", "+", "#", "%", ";", the blank,
// control characters and octets outside ASCII become "%XX", so the text can
// add no parameter; every other character stays as it is (such as "*" or
// "?"). CR, LF and NUL are refused with Poco::InvalidArgumentException: no
// name holds them.
std::string encode_query_value(const std::string& text);

// The reference resolved against the base (RFC 3986), as text.
std::string resolve_uri(const std::string& base, const std::string& reference);

} // namespace Orbisk

#endif

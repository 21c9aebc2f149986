#include "orbisk/request_uri.h"
#include "orbisk/text.h"

#include <Poco/Exception.h>
#include <Poco/URI.h>

#include <deque>

namespace Orbisk {

namespace {

// RFC 3986 gen-delims and sub-delims. Poco::URI::encode adds '%', the blank,
// control characters, octets from 0x7F and the characters never allowed in
// a URI.
const std::string query_reserved = ":/?#[]@!$&'()*+,;=";

std::string encode_component(const std::string& text)
{
    std::string encoded;
    Poco::URI::encode(text, query_reserved, encoded);
    return encoded;
}

bool printable(unsigned char c)
{
    return c > 0x20 && c != 0x7f;
}

// What a CGI reads as a query's structure: '&' and '=' separate pairs and their halves, '+' is a blank and
// '%' starts an escape when the camera decodes, '#' ends the query, and ';' separates pairs too for the
// servers that follow the old HTML advice to take it for '&'. A blank or control character would end or
// split the request line, and octets outside ASCII are encoded as a URI carries them. Any other printable
// character means itself to a CGI, so it goes as it is: a camera that does not decode gets the same text.
bool plain_in_a_query(unsigned char c)
{
    return printable(c) && c < 0x80 && c != '&' && c != '=' && c != '+' && c != '#' && c != '%' && c != ';';
}

std::string encode_line_breakers(const std::string& text)
{
    return percent_encode(text, printable);
}

// Encodes a copy of the whole chain of lists and lets the core's join decide
// which parents take part.
template <class Encode>
std::string build_request_uri(const std::string& path, const Property_List& query, Encode encode)
{
    std::string uri = path;
    if (query.empty())
        return uri;
    std::deque<Property_List> encoded;
    for (const Property_List* list = &query; list; list = list->parent()) {
        encoded.emplace_back();
        for (const Property& property : *list)
            encoded.back().add(encode(property.name), encode(property.value));
    }
    for (std::size_t i = 0; i + 1 < encoded.size(); ++i)
        encoded[i].set_parent(&encoded[i + 1]);
    uri += '?';
    join(uri, encoded.front(), "&", "=");
    return uri;
}

} // namespace

std::string make_request_uri(const std::string& path, const Property_List& query)
{
    return build_request_uri(path, query, encode_component);
}

std::string make_encoded_request_uri(const std::string& path, const Property_List& query)
{
    return build_request_uri(path, query, encode_line_breakers);
}

std::string encode_query_value(const std::string& text)
{
    if (text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        throw Poco::InvalidArgumentException("Line break or NUL in a request parameter");
    return percent_encode(text, plain_in_a_query);
}

std::string resolve_uri(const std::string& base, const std::string& reference)
{
    Poco::URI uri(base);
    uri.resolve(reference);
    return uri.toString();
}

} // namespace Orbisk

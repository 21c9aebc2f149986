/*
 * Body readers and writers for the HTTP client. One discards a response body, one writes given
 * bytes as a request body, and one collects a response body into a string, up to
 * max_body_text_size.
 */
#include "orbisk/http_body.h"

#include <Poco/Exception.h>

#include <limits>

namespace Orbisk {

void ignore_body(Poco::Net::HTTPResponse&, std::istream& body)
{
    body.ignore(std::numeric_limits<int>::max());
}

void write_bytes(const char* data, std::size_t length, Poco::Net::HTTPRequest&, std::ostream& body)
{
    body.write(data, static_cast<std::streamsize>(length));
}

void read_body_to_string(Poco::Net::HTTPResponse&, std::istream& body, std::string& text)
{
    char buffer[16384];
    std::size_t total = 0;
    while (body) {
        body.read(buffer, sizeof buffer);
        const std::size_t count = static_cast<std::size_t>(body.gcount());
        total += count;
        // Checked before the append, so no more than the cap is ever added to text.
        if (total > max_body_text_size)
            throw Poco::ProtocolException("Response body too large");
        text.append(buffer, count);
    }
}

} // namespace Orbisk

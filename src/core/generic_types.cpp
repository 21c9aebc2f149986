/*
 * Implements equality, printing and hashing for Endpoint, the text forms of Credentials,
 * user-level names and string tokens from Token_Counter. Credentials have two text forms. One is a
 * plain "user:password" for display. The other is a percent-encoded user-info part for URLs, which
 * from_user_info splits and decodes back.
 */
#include "orbisk/generic_types.h"
#include "orbisk/text.h"

#include <Poco/Exception.h>
#include <Poco/URI.h>

#include <cstdint>

namespace Orbisk {

namespace {

// Mixes one value into a running 32-bit seed; the shifts of the seed make the result depend on the
// order in which values are fed.
std::uint32_t hash_combine(std::uint32_t seed, std::uint32_t value)
{
    return seed ^ (value + 0x9e3779b9u + (seed << 6) + (seed >> 2));
}

// Unreserved characters (RFC 3986) pass; everything else is %XX, so that
// '@', ':', '/', '?', '#' and '%' cannot change where a URL points.
std::string encode_user_info_part(const std::string& text)
{
    return percent_encode(text, is_unreserved);
}

} // namespace

bool operator==(const Endpoint& a, const Endpoint& b)
{
    // The cheap integer test on the port comes first and can settle inequality before the strings
    // are compared.
    return a.port == b.port && a.host == b.host;
}

std::ostream& operator<<(std::ostream& out, const Endpoint& endpoint)
{
    out << endpoint.host;
    // Port 0 prints no ":port", so host "cam" with port 0 shows as "cam", and with port 80 as
    // "cam:80".
    if (endpoint.port != 0)
        out << ':' << endpoint.port;
    return out;
}

std::size_t hash_value(const Endpoint& endpoint)
{
    std::uint32_t host = 0;
    for (const char c : endpoint.host)
        host = hash_combine(host, static_cast<std::uint32_t>(static_cast<unsigned char>(c)));
    // The host's hash is mixed again with the port, so equal hosts on different ports hash
    // differently in most cases.
    return hash_combine(hash_combine(0, host), endpoint.port);
}

std::ostream& operator<<(std::ostream& out, const Credentials& credentials)
{
    if (!credentials.empty())
        out << credentials.username << ':' << credentials.password;
    return out;
}

std::string to_string(const Credentials& credentials)
{
    return credentials.empty() ? std::string() : credentials.username + ':' + credentials.password;
}

std::string to_user_info(const Credentials& credentials)
{
    if (credentials.empty())
        return std::string();
    // Each part is encoded on its own, so a ':' inside either becomes %3A and only the joining
    // colon stays literal.
    return encode_user_info_part(credentials.username) + ':' + encode_user_info_part(credentials.password);
}

Credentials from_user_info(const std::string& user_info)
{
    // Splits at the first colon. "a:b%3Ac" gives user "a" and password "b:c". With no colon the
    // whole text is the username and the password keeps its default.
    const std::string::size_type colon = user_info.find(':');
    Credentials credentials;
    credentials.username = percent_decode(user_info.substr(0, colon));
    if (colon != std::string::npos)
        credentials.password = percent_decode(user_info.substr(colon + 1));
    return credentials;
}

std::ostream& operator<<(std::ostream& out, User_Level level)
{
    switch (level) {
    case Anonymous:
        return out << "Anonymous";
    case Viewer:
        return out << "Viewer";
    case Operator:
        return out << "Operator";
    case Administrator:
        return out << "Administrator";
    }
    // Values outside the four named levels print as their number.
    return out << static_cast<int>(level);
}

std::string Token_Counter::next_token()
{
    return std::to_string(next());
}

} // namespace Orbisk

/*
 * Takes the user-info out of a URL and returns it decoded. extract_credentials needs a valid
 * scheme before "://", looks for the last '@' before the first '/', '?' or '#', splits user from
 * password at the first ':', percent-decodes both and erases the user-info and its '@' from url.
 * Without a scheme or an '@' it returns false and leaves all three strings as they were.
 */
#include "orbisk/url_credentials.h"

#include <algorithm>
#include <cctype>

namespace Orbisk {

namespace {

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A '%' that is not followed by two hex digits stays as it is: user-info
// typed by hand often carries a bare '%'.
std::string percent_decode(const std::string& text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs two characters after the '%': "%4" at the end is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hex_value(text[i + 1]);
            const int low = hex_value(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // For example "%3A" gives 3 * 16 + 10 = 58, a ':'.
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

// RFC 3986: a letter, then letters, digits, '+', '-' or '.'.
bool is_scheme(const std::string& text)
{
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

} // namespace

bool extract_credentials(std::string& url, std::string& user, std::string& password)
{
    const std::size_t scheme_end = url.find("://");
    if (scheme_end == std::string::npos || !is_scheme(url.substr(0, scheme_end)))
        return false;
    const std::size_t authority = scheme_end + 3;
    const std::size_t authority_end = std::min(url.find_first_of("/?#", authority), url.size());
    // rfind, so an '@' inside the password stays there: "a:b@c@host" gives user "a" and password
    // "b@c".
    const std::size_t at = url.substr(authority, authority_end - authority).rfind('@');
    if (at == std::string::npos)
        return false;

    const std::string user_info = url.substr(authority, at);
    const std::size_t colon = user_info.find(':');
    user = percent_decode(user_info.substr(0, colon));
    // A user-info without ':' yields an empty password.
    password = colon == std::string::npos ? std::string() : percent_decode(user_info.substr(colon + 1));
    url.erase(authority, at + 1);
    return true;
}

} // namespace Orbisk

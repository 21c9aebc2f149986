/*
 * Finds the user-info of a URL's authority and removes or returns it. Nothing is found unless a
 * valid scheme comes before "://" and an '@' lies within the authority.
 */
#include "orbisk/url_credentials.h"

#include "orbisk/generic_types.h"

#include "core/uri_scheme.h"

#include <algorithm>

namespace Orbisk {

namespace {

// Indices into the URL: begin is where the user-info starts and end is its '@', so the user-info
// itself is [begin, end).
struct User_Info_Span {
    std::size_t begin = 0; // first byte of the user-info
    std::size_t end = 0;   // its '@'
};

// The user-info of the authority (between "://" and the first '/', '?' or
// '#'), ending at the authority's last '@' since a password may hold one.
bool find_user_info(const std::string& url, User_Info_Span& span)
{
    const std::size_t scheme_end = url.find("://");
    if (scheme_end == std::string::npos || !is_uri_scheme(url.substr(0, scheme_end)))
        return false;
    const std::size_t authority = scheme_end + 3;
    // When the authority has no '/', '?' or '#' after it, find_first_of gives npos and min turns
    // that into the URL's length.
    const std::size_t authority_end = std::min(url.find_first_of("/?#", authority), url.size());
    const std::size_t at = url.substr(authority, authority_end - authority).rfind('@');
    if (at == std::string::npos)
        return false;
    span.begin = authority;
    span.end = authority + at;
    return true;
}

} // namespace

bool extract_credentials(std::string& url, std::string& user, std::string& password)
{
    User_Info_Span span;
    if (!find_user_info(url, span))
        return false;
    const Credentials credentials = from_user_info(url.substr(span.begin, span.end - span.begin));
    user = credentials.username;
    password = credentials.password;
    url.erase(span.begin, span.end + 1 - span.begin);
    return true;
}

std::string without_user_info(const std::string& url)
{
    User_Info_Span span;
    if (!find_user_info(url, span))
        return url;
    return url.substr(0, span.begin) + url.substr(span.end + 1);
}

std::string user_info_of(const std::string& url)
{
    User_Info_Span span;
    if (!find_user_info(url, span))
        return std::string();
    return url.substr(span.begin, span.end - span.begin);
}

} // namespace Orbisk

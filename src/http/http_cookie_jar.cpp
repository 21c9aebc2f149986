/*
 * Keeps cookies from responses, at most capacity of them and one per name, and writes them into a
 * request's Cookie header. extract_from() stores each cookie of a response, replacing an earlier
 * one of the same name and dropping the oldest when full. add_to() merges the caller's own Cookie
 * headers with the stored pairs into one header.
 */
#include "orbisk/http_cookie_jar.h"

#include "orbisk/logging.h"

#include <Poco/String.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Orbisk {

const std::size_t HTTP_Cookie_Jar::capacity;

void HTTP_Cookie_Jar::extract_from(const Poco::Net::HTTPResponse& response)
{
    std::vector<Poco::Net::HTTPCookie> cookies;
    response.getCookies(cookies);
    for (const Poco::Net::HTTPCookie& cookie : cookies) {
        store_(cookie);
        // The value may be a session secret; the name is enough to follow.
        log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Cookie \"" << Escaped{cookie.getName()}
                              << "\" added\n";
    }
}

void HTTP_Cookie_Jar::store_(const Poco::Net::HTTPCookie& cookie)
{
    const auto same_name = [&cookie](const Entry& entry) {
        return entry.cookie.getName() == cookie.getName();
    };
    entries_.remove_if(same_name);
    // Checked after the same-name removal, so a replacement never evicts another cookie.
    if (entries_.size() >= capacity)
        entries_.pop_front();
    entries_.push_back(Entry{cookie, Poco::Timestamp()});
}

void HTTP_Cookie_Jar::add_to(Poco::Net::NameValueCollection& headers) const
{
    if (entries_.empty())
        return;
    static const std::string header = "Cookie";
    // Pairs a caller put in its own Cookie headers come first.
    std::string pairs;
    for (auto it = headers.find(header); it != headers.end() && Poco::icompare(it->first, header) == 0; ++it)
        append_pair_(pairs, it->second);
    for (const Entry& entry : entries_)
        append_pair_(pairs, entry.cookie.getName() + '=' + entry.cookie.getValue());
    // Erasing every Cookie header first leaves a single header that holds all the pairs, the
    // caller's first.
    headers.erase(header);
    headers.add(header, pairs);
}

void HTTP_Cookie_Jar::append_pair_(std::string& pairs, const std::string& pair)
{
    if (!pairs.empty())
        pairs += "; ";
    pairs += pair;
}

} // namespace Orbisk

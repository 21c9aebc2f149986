#ifndef ORBISK_HTTP_COOKIE_JAR_H
#define ORBISK_HTTP_COOKIE_JAR_H

#include <Poco/Net/HTTPCookie.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/NameValueCollection.h>
#include <Poco/Timestamp.h>

#include <cstddef>
#include <list>
#include <string>

namespace Orbisk {

// The cookies a camera sets, sent back with every later request of their
// owner. There is no domain, path, expiry or secure logic: a camera session
// only ever talks to one host. Copied by value (a stream session starts from
// a copy of its creator's jar); not locked, its owner uses it from one thread.
class HTTP_Cookie_Jar {
public:
    struct Entry {
        Poco::Net::HTTPCookie cookie;
        Poco::Timestamp received;
    };

    // A camera could otherwise grow the jar and every request's Cookie header
    // without bound; the oldest entry makes room (RFC 6265 asks for at least
    // 50 cookies per host).
    static const std::size_t capacity = 50;

    // Stores the response's cookies in header order; a cookie replaces the
    // stored one of the same name (compared with case) and moves to the end.
    void extract_from(const Poco::Net::HTTPResponse& response);

    // Adds the stored cookies as "name=value" pairs, oldest first, to the one
    // "Cookie" header of the request (RFC 6265), after any pairs already
    // there. Nothing when the jar is empty.
    void add_to(Poco::Net::NameValueCollection& headers) const;

    const std::list<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

private:
    void store_(const Poco::Net::HTTPCookie& cookie);
    static void append_pair_(std::string& pairs, const std::string& pair);

    std::list<Entry> entries_;
};

} // namespace Orbisk

#endif

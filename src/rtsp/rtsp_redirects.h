#ifndef ORBISK_RTSP_REDIRECTS_H
#define ORBISK_RTSP_REDIRECTS_H

#include <string>

namespace Orbisk {

// A redirecting answer (3xx) that a session's server sent, as the session's
// trace read it.
struct RTSP_Redirect {
    std::string request; // the method it answers; "keep-alive" for the engine's own
    int code = 0;
    std::string reason;
    std::string location; // of the first Location header; empty without one
};

// The redirects of one session, which the engine follows by itself: a 301
// or a 302 to OPTIONS, DESCRIBE or PLAY sends it to the address of the
// Location, with no limit; an address it cannot parse (or none) leaves it
// at the old one, where a missing address ends its progress without a word
// and any other makes it ask again, and again. (Any other answer, and one to
// SETUP, fails the request with its code; the answer to a keep-alive is
// only logged.) The session follows as many redirects as the HTTP client
// does and only to an address the engine can use: each redirect is judged
// here when its answer has been read, before the engine acts on it.
class RTSP_Redirects {
public:
    static const int most_followed = 10;

    // Why the session ends its progress at this redirect: "Too many
    // redirections" past the limit, or a text naming the answer when it
    // names no address the engine can use. Empty when the engine may follow
    // it, and for an answer that it does not follow.
    std::string refusal_of(const RTSP_Redirect& redirect);

private:
    int followed_ = 0;
};

} // namespace Orbisk

#endif

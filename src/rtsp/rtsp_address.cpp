#include "rtsp/rtsp_address.h"

#include "core/printable_text.h"
#include "core/uri_scheme.h"
#include "orbisk/text.h"
#include "orbisk/url_credentials.h"

#include <algorithm>

namespace Orbisk {

namespace {

// The engine's own address forms for RTSP, kept as it offers them: rtspu
// and rtspt name the RTP transport, the rtsps forms speak TLS. The engine
// reads each of them through the metered connection, so each keeps the
// bound on a server message; a tunnel over HTTP would not, and is refused.
const char* const metered_schemes[] = {"rtsp", "rtspu", "rtspt", "rtsps", "rtspsu", "rtspst"};
const char* const tunnelled_schemes[] = {"rtsph", "rtspsh"};

// A scheme is at most a few letters; a longer one is quoted in part.
const std::size_t scheme_excerpt = 16;

template <std::size_t N> bool is_one_of(const std::string& scheme, const char* const (&schemes)[N])
{
    return std::any_of(std::begin(schemes), std::end(schemes),
                       [&scheme](const char* known) { return iequals(scheme, known); });
}

} // namespace

std::string refusal_of_rtsp_address(const std::string& url)
{
    if (has_control_character(url))
        return "The address holds a control character";
    // The engine takes the scheme as what comes before the first "://".
    const std::size_t scheme_end = url.find("://");
    if (scheme_end == std::string::npos)
        return "The address names no scheme";
    const std::string scheme = url.substr(0, scheme_end);
    // Text that cannot be a scheme is the address itself, as in
    // "user:password@host/path?next=rtsp://...", and is not quoted.
    if (!scheme.empty() && !is_uri_scheme(scheme))
        return "The address names no scheme";
    const std::string quoted = "\"" + printable_excerpt(scheme, scheme_excerpt) + "\"";
    if (is_one_of(scheme, tunnelled_schemes))
        return "RTSP tunnelled over HTTP (scheme " + quoted + ") is not supported";
    if (!is_one_of(scheme, metered_schemes))
        return "The scheme " + quoted + " is not supported for RTSP";
    std::string without_credentials = url;
    std::string user;
    std::string password;
    if (extract_credentials(without_credentials, user, password) && has_control_character(user))
        return "The user name of the address holds a control character";
    return std::string();
}

} // namespace Orbisk

#include "rtsp/rtsp_address.h"

#include "core/printable_text.h"
#include "core/uri_scheme.h"
#include "orbisk/text.h"
#include "orbisk/url_credentials.h"

#include <gst/rtsp/gstrtspurl.h>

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

const char* const control_character_refusal = "The address holds a control character";
const char* const user_name_refusal = "The user name of the address holds a control character";

template <std::size_t N> bool is_one_of(const std::string& scheme, const char* const (&schemes)[N])
{
    return std::any_of(std::begin(schemes), std::end(schemes),
                       [&scheme](const char* known) { return iequals(scheme, known); });
}

// Our reading of the user information, which the session hands to the
// engine as its credentials, and the engine's own reading of the address,
// which it takes its credentials from after a redirect. The two split the
// user information at different '@' marks; neither user name may hold a
// control character once decoded.
bool user_name_holds_control_character(const std::string& url)
{
    std::string without_credentials = url;
    std::string user;
    std::string password;
    if (extract_credentials(without_credentials, user, password) && has_control_character(user))
        return true;
    GstRTSPUrl* parsed = nullptr;
    if (gst_rtsp_url_parse(url.c_str(), &parsed) != GST_RTSP_OK || !parsed)
        return false;
    const bool holds = parsed->user && has_control_character(parsed->user);
    gst_rtsp_url_free(parsed);
    return holds;
}

} // namespace

std::string refusal_of_rtsp_address(const std::string& url)
{
    if (has_control_character(url))
        return control_character_refusal;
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
    if (user_name_holds_control_character(url))
        return user_name_refusal;
    return std::string();
}

std::string refusal_of_redirect_address(const std::string& url)
{
    if (has_control_character(url))
        return control_character_refusal;
    if (user_name_holds_control_character(url))
        return user_name_refusal;
    return std::string();
}

std::string text_without_user_info(const std::string& text)
{
    std::string shown;
    std::size_t copied = 0; // the text before this is in shown
    std::size_t scheme_end = text.find("://");
    while (scheme_end != std::string::npos) {
        const std::size_t authority = scheme_end + 3;
        const std::size_t authority_end = std::min(text.find_first_of("/?", authority), text.size());
        // Up to the last '@' of the authority, which takes in the user
        // information of both readings.
        std::size_t at = authority_end;
        while (at > authority && text[at - 1] != '@')
            --at;
        if (at > authority) {
            shown.append(text, copied, authority - copied);
            copied = at;
            scheme_end = text.find("://", at);
        } else {
            // No later "://" of this authority has an '@' after it; one
            // may end right at the authority's end.
            scheme_end = text.find("://", std::max(authority, authority_end - 1));
        }
    }
    shown.append(text, copied, std::string::npos);
    return shown;
}

} // namespace Orbisk

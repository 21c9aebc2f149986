/*
 * Judges each redirect answer before the engine acts on it, counting the redirects that are
 * allowed.
 */
#include "rtsp/rtsp_redirects.h"

#include "core/printable_text.h"

#include <gst/rtsp/gstrtspurl.h>

namespace Orbisk {

namespace {

bool is_followed(const RTSP_Redirect& redirect)
{
    const std::string& request = redirect.request;
    return (redirect.code == 301 || redirect.code == 302) &&
           (request == "OPTIONS" || request == "DESCRIBE" || request == "PLAY");
}

// What the engine takes for an address: what its own parser reads.
bool is_usable(const std::string& location)
{
    GstRTSPUrl* parsed = nullptr;
    // Usable only when the parse succeeds and yields a URL; the parsed URL is then freed, since
    // only the verdict is kept.
    const bool usable = gst_rtsp_url_parse(location.c_str(), &parsed) == GST_RTSP_OK && parsed;
    if (parsed)
        gst_rtsp_url_free(parsed);
    return usable;
}

} // namespace

std::string RTSP_Redirects::refusal_of(const RTSP_Redirect& redirect)
{
    // Answers the engine does not follow, such as a 303 or a 302 to SETUP, are neither counted nor
    // refused.
    if (!is_followed(redirect))
        return std::string();
    if (!is_usable(redirect.location))
        return "The redirect names no usable address (" + std::to_string(redirect.code) + " " +
               printable_excerpt(redirect.reason) + ")";
    // With most_followed at 10, ten redirects pass and the eleventh is refused. Unusable addresses
    // are refused before this check and do not count.
    if (followed_ == most_followed)
        return "Too many redirections";
    ++followed_;
    return std::string();
}

} // namespace Orbisk

/*
 * Makes camera-reported addresses reachable by the caller. service_address resolves a reported
 * service address against the endpoint's device service URL and forces the endpoint's host and
 * port. make_stream_url moves a media URI onto the media service's host and adds credentials as
 * user info, which is cut out before Poco parses the URI and spliced back as text.
 */
#include "drivers/onvif/stream_url.h"

#include "orbisk/url_credentials.h"

#include "onvif/device.h"

#include <Poco/Exception.h>
#include <Poco/URI.h>

namespace Orbisk {
namespace ONVIF {

namespace {

std::string with_user_info(const std::string& url, const std::string& user_info)
{
    const std::string::size_type scheme_end = url.find("://");
    if (user_info.empty() || scheme_end == std::string::npos) {
        return url;
    }
    return url.substr(0, scheme_end + 3) + user_info + '@' + url.substr(scheme_end + 3);
}

} // namespace

std::string service_address(const std::string& reported, const Endpoint& endpoint)
{
    // Resolved, an empty address would be the device service's own.
    if (reported.empty()) {
        throw Poco::SyntaxException("The camera reported an empty service address");
    }
    // Poco resolves a path-only reference such as "/onvif/media" against the device service URL,
    // while an absolute one keeps its own scheme, path and query.
    Poco::URI uri(Poco::URI(::ONVIF::Device::service_url(endpoint.host, endpoint.port)), reported);
    uri.setHost(endpoint.host);
    uri.setPort(endpoint.port);
    if ((uri.getScheme() != "http" && uri.getScheme() != "https") || uri.getHost().empty()) {
        throw Poco::SyntaxException("Not an HTTP service address with a host", reported);
    }
    return uri.toString();
}

std::string make_stream_url(const std::string& service_url, const std::string& media_uri,
                            const Credentials& credentials)
{
    const Poco::URI service(service_url);
    // The camera's own user info goes back as it was written; Poco would decode and re-encode it.
    const std::string camera_user_info = user_info_of(media_uri);
    Poco::URI uri(without_user_info(media_uri));
    uri.setHost(service.getHost());
    return with_user_info(uri.toString(),
                          camera_user_info.empty() ? to_user_info(credentials) : camera_user_info);
}

} // namespace ONVIF
} // namespace Orbisk

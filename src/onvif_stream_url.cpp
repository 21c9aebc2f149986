#include "onvif_stream_url.h"

#include <Poco/URI.h>

namespace Orbisk {
namespace ONVIF {

namespace {

struct Split_Url {
    std::string user_info; // raw, as it appeared; empty when absent
    std::string rest;      // the URL without the user info and its '@'
};

// The user info ends at the authority's last '@', since a password may hold one; an '@' in the path is not
// part of it.
Split_Url split_user_info(const std::string& url)
{
    const std::string::size_type scheme_end = url.find("://");
    if (scheme_end == std::string::npos) {
        return Split_Url{std::string(), url};
    }
    const std::string::size_type authority = scheme_end + 3;
    const std::string::size_type authority_end = url.find_first_of("/?#", authority);
    const std::string::size_type at =
        url.rfind('@', authority_end == std::string::npos ? url.size() - 1 : authority_end - 1);
    if (at == std::string::npos || at < authority) {
        return Split_Url{std::string(), url};
    }
    return Split_Url{url.substr(authority, at - authority), url.substr(0, authority) + url.substr(at + 1)};
}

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
    Poco::URI uri(reported);
    uri.setHost(endpoint.host);
    uri.setPort(endpoint.port);
    return uri.toString();
}

std::string make_stream_url(const std::string& service_url, const std::string& media_uri,
                            const Credentials& credentials)
{
    const Poco::URI service(service_url);
    const Split_Url camera = split_user_info(media_uri);
    Poco::URI uri(camera.rest);
    uri.setHost(service.getHost());
    const std::string user_info = camera.user_info.empty() ? to_user_info(credentials) : camera.user_info;
    return with_user_info(uri.toString(), user_info);
}

std::string without_user_info(const std::string& url)
{
    return split_user_info(url).rest;
}

} // namespace ONVIF
} // namespace Orbisk

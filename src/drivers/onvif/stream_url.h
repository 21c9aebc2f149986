#ifndef ORBISK_SRC_ONVIF_STREAM_URL_H
#define ORBISK_SRC_ONVIF_STREAM_URL_H

#include "orbisk/generic_types.h"

#include <string>

namespace Orbisk {
namespace ONVIF {

// The address of a camera service as the camera reported it, with the endpoint's host and port put in place
// of its own (a camera behind a router reports addresses that the caller cannot reach); scheme, path and
// query stay. An address that is a path alone is taken relative to the device service on the endpoint. The
// port is left out when it is 0 or the scheme's well-known port. Throws Poco::SyntaxException when the
// address is empty or does not parse, or when the result is not an http or https URL with a host.
std::string service_address(const std::string& reported, const Endpoint& endpoint);

// The camera's media URI with the host of the media service's address put in (its port, path and query
// stay). When the URI carries no user info and the user name is not empty, the user name and password go in
// as user info, percent-encoded, so that any character in them keeps its meaning; user info that the camera
// sent stays as it was. Throws Poco::SyntaxException when either address does not parse.
std::string make_stream_url(const std::string& service_url, const std::string& media_uri,
                            const Credentials& credentials);

} // namespace ONVIF
} // namespace Orbisk

#endif

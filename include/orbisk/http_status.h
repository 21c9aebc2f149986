#ifndef ORBISK_HTTP_STATUS_H
#define ORBISK_HTTP_STATUS_H

#include <Poco/Net/HTTPResponse.h>

namespace Orbisk {

// The response's status code as the server sent it. POCO takes any three characters that read as a number
// (808, -12) and keeps them in its status enumeration, whose values end at 511: reading such a status back
// through getStatus() is undefined, so every status a camera sends is read here instead.
int status_code(const Poco::Net::HTTPResponse& response);

} // namespace Orbisk

#endif

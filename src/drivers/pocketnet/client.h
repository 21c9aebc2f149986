#ifndef ORBISK_SRC_DRIVERS_POCKETNET_CLIENT_H
#define ORBISK_SRC_DRIVERS_POCKETNET_CLIENT_H

#include "drivers/cgi/client.h"

namespace Orbisk {
namespace PocketNet {

// The log source of every line of the driver.
extern const char* const log_source;

// The parameter CGI "/param.cgi" and the PTZ CGIs of a 3S camera. Answers are name=value lines, the value
// in double quotes or not; any other line is logged and skipped. The camera's answers to updates and PTZ
// requests are logged, not examined.
class Client : public CGI::Client {
public:
    Client(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    // "/ptz.cgi" with the pairs as its query; nothing is sent for an empty list.
    void ptz(const Property_List& pairs);

private:
    // Every answer the camera gives is parsed or logged, none dropped unread.
    using CGI::Client::request;
};

} // namespace PocketNet
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_EDIMAX_CLIENT_H
#define ORBISK_SRC_DRIVERS_EDIMAX_CLIENT_H

#include "drivers/cgi/client.h"

namespace Orbisk {
namespace Edimax {

// The log source of every line of the driver.
extern const char* const log_source;

// The parameter CGI "/camera-cgi/admin/param.cgi" of an Edimax camera. Answers are [root.]name=value lines;
// any other line is logged and skipped.
class Client : public CGI::Client {
public:
    Client(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

private:
    // Answers are read, never logged.
    using CGI::Client::call;
};

} // namespace Edimax
} // namespace Orbisk

#endif

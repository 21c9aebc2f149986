#ifndef ORBISK_SRC_DRIVERS_UIC_CLIENT_H
#define ORBISK_SRC_DRIVERS_UIC_CLIENT_H

#include "drivers/cgi/client.h"

#include <istream>

namespace Orbisk {
namespace UIC {

// The log source of every line of the driver.
extern const char* const log_source;

// The parameter CGI "/param.cgi" of a UIC camera. The property cache holds the groups "Brand.*",
// "PTZ.Drivers.*" and "Properties.*"; a group the camera refuses with 401 is left out.
class Client : public CGI::Client {
public:
    Client(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    // Lines of three kinds, read as they are but for a CR line end: "OK"; a failure line holding
    // "Request failed:", white space and the camera's message, which throws
    // Poco::RuntimeException("Request failed", message); and [root.]name="value". Empty lines are skipped;
    // any other line throws Poco::ProtocolException("Unexpected UIC response line", line).
    static void response_to_parameter_map(std::istream& in, Property_List& result);

private:
    // Answers are parsed or dropped, never logged.
    using CGI::Client::call;
};

} // namespace UIC
} // namespace Orbisk

#endif

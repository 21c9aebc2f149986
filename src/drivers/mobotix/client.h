#ifndef ORBISK_SRC_DRIVERS_MOBOTIX_CLIENT_H
#define ORBISK_SRC_DRIVERS_MOBOTIX_CLIENT_H

#include "drivers/cgi/client.h"

#include <string>

namespace Orbisk {
namespace MOBOTIX {

// The log source of every line of the driver.
extern const char* const log_source;

// The section CGI "/control/control" of a MOBOTIX camera. The property cache holds the section "general".
class Client : public CGI::Client {
public:
    Client(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    // "/control/control?set&section=<section>&<name>=<value>"; only the answer's status counts. The driver's
    // own names and values go in as they are.
    void set_param(const std::string& section, const std::string& name, const std::string& value);

private:
    // Parameters are set one at a time in their section, not as a group update, and every other
    // answer is read as parameters or text.
    using CGI::Client::call;
    using CGI::Client::request;
    using CGI::Client::set_params;
};

} // namespace MOBOTIX
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_HUNT_CLIENT_H
#define ORBISK_SRC_DRIVERS_HUNT_CLIENT_H

#include "drivers/cgi/client.h"

#include <string>

namespace Orbisk {
namespace Hunt {

// The log source of every line of the driver.
extern const char* const log_source;

// The CGI resources of a Hunt camera: every request is a GET of one resource with its parameters in the
// query, every answer entries name=value separated by "<br>". The property cache is the answer of
// "/GetCameraType.cgi" and "/GetNetwork.cgi". The client also learns once whether its credentials give
// administrator rights, which the controls need to read or change camera settings.
class Client : public CGI::Client {
public:
    Client(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    // The answer's entries are parsed, and so logged, then dropped.
    void request(const std::string& path, const Property_List& query = Property_List());

    // Administrator when the camera lets these credentials read its user accounts, Anonymous when it
    // refuses them (401); learned on first use and kept. Any other failure passes on and the next call asks
    // again.
    User_Level access_level();

private:
    // The camera has no parameter groups: every resource is read or written by its own path, and every
    // answer is parsed.
    using CGI::Client::call;
    using CGI::Client::get_params;
    using CGI::Client::request_text;
    using CGI::Client::set_params;

    User_Level access_level_ = User_Level(0);
};

} // namespace Hunt
} // namespace Orbisk

#endif

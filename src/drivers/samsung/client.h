#ifndef ORBISK_SRC_DRIVERS_SAMSUNG_CLIENT_H
#define ORBISK_SRC_DRIVERS_SAMSUNG_CLIENT_H

#include "drivers/cgi/client.h"

#include "orbisk/reprs.h"

#include <string>

namespace Orbisk {
namespace Samsung {

// The log source of every line of the driver.
extern const char* const log_source;

// The CGIs of a Samsung Techwin camera, each request naming its sub-menu and action. The property cache
// holds the camera's capabilities and its "about" answers (both views), with "Video.Number" always "1".
class Client : public CGI::Client {
public:
    Client(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    // The camera's model by the "model" it reports, 0 when the table does not know it (then looked up
    // again on the next call).
    Model model();

private:
    // The camera has no parameter groups: every request names its CGI and sub-menu, and reads or logs the
    // answer.
    using CGI::Client::get_params;
    using CGI::Client::request;
    using CGI::Client::set_params;

    Model model_;
};

} // namespace Samsung
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_I_PRO_CLIENT_H
#define ORBISK_SRC_DRIVERS_I_PRO_CLIENT_H

#include "drivers/cgi/client.h"

#include "orbisk/reprs.h"

#include <istream>

namespace Orbisk {
namespace Panasonic {
namespace i_Pro {

// The log source of every line of the driver.
extern const char* const log_source;

// The CGIs of a Panasonic i-Pro camera. The property cache is the answer of "/cgi-bin/getinfo?FILE=1";
// every control request names its own CGI.
class Client : public CGI::Client {
public:
    Client(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    // The camera's model by its "NAME", looked up until it is found; 0 for a model not in the table.
    Model model();

    // The network timeout the client was made with, for a second client of the same camera.
    const boost::posix_time::time_duration& timeout() const;

    // Trimmed lines name=value, the name running to the last "="; any other line is logged and ignored.
    static void response_to_parameter_map(std::istream& in, Property_List& result);

private:
    // The camera has no parameter groups: every control request names its own CGI. Its answers are not
    // logged.
    using CGI::Client::call;
    using CGI::Client::get_params;
    using CGI::Client::set_params;

    boost::posix_time::time_duration timeout_;
    Model model_ = Model(0);
};

} // namespace i_Pro
} // namespace Panasonic
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_TRENDNET_CLIENT_H
#define ORBISK_SRC_DRIVERS_TRENDNET_CLIENT_H

#include "drivers/cgi/client.h"

namespace Orbisk {
namespace TRENDnet {

// The log source of every line of the driver.
extern const char* const log_source;

// The parameter CGI "/cgi/admin/param.cgi" of a TRENDnet camera and its pan and tilt CGI. The property
// cache holds the groups "General", "Hardware", "Properties.Audio", "System" and "System.Info".
class Client : public CGI::Client {
public:
    Client(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    // "/cgi/admin/ptctrl.cgi" with exactly these pairs, sent even for none; the answer is not examined.
    void ptz(const Property_List& values);

private:
    // Answers other than a group listing are dropped unread: the parameter CGI is read through
    // get_params, and nothing else of the camera is read as text.
    using CGI::Client::call;
    using CGI::Client::request_parameters;
    using CGI::Client::request_text;
};

} // namespace TRENDnet
} // namespace Orbisk

#endif

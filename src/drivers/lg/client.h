#ifndef ORBISK_SRC_DRIVERS_LG_CLIENT_H
#define ORBISK_SRC_DRIVERS_LG_CLIENT_H

#include "drivers/cgi/client.h"

#include <string>

namespace Orbisk {
namespace LG {

// The log source of every line of the driver.
extern const char* const log_source;

// The command resource "/httpapi" of an LG camera: every request is "/httpapi?<command>" followed by the
// command's parameters, every answer lines of name:value. The property cache is the answer of five
// commands. Requests carry no credentials until the device has recognised the camera (a challenge is
// answered with its own scheme); from then on they carry Basic credentials from the first send.
class Client : public CGI::Client {
public:
    Client(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    // "/httpapi?<query>": the query's pairs, then those of its parents, each name and value encoded, so that
    // none, the camera's own text among them, can add a parameter. The answer's parameters are set on the
    // result.
    void request_parameters(Property_List& result, const Property_List& query);
    // The same request; its whole answer appended to the text.
    void request_text(std::string& text, const Property_List& query);

    // "/httpapi?<command>&<parameters>", its answer set on the result.
    void command(Property_List& result, const std::string& command, const Property_List& parameters);
    // The command's whole answer appended to the text.
    void command_text(std::string& text, const std::string& command, const Property_List& parameters);
    // A command whose answer is only logged; every change to the camera goes through it.
    void call(const std::string& command, const Property_List& parameters);

    // Once the camera is known to be an LG camera: Basic credentials on every later request, unless the
    // camera has already asked for another scheme.
    void authenticate_from_the_first_request();

private:
    // The camera has no parameter groups and no other path: its commands take their place.
    using CGI::Client::get_params;
    using CGI::Client::request;
    using CGI::Client::set_params;
};

} // namespace LG
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_TRUEN_CLIENT_H
#define ORBISK_SRC_DRIVERS_TRUEN_CLIENT_H

#include "drivers/cgi/client.h"

#include <string>

namespace Orbisk {
namespace Truen {

// The log source of every line of the driver.
extern const char* const log_source;

// The "httpapi" CGIs of a Truen camera: parameters are read and written by name, and PTZ commands have a
// CGI of their own. Reads and writes go by name, not by group, so get_params and set_params below stand in
// for the frame's group forms.
class Client : public CGI::Client {
public:
    Client(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    // The camera's network, PTZ, system and resolution parameters, read on first use in four requests and
    // kept for the client's life. A request that fails ends the reading; what was read stays.
    Property_List& properties();

    // "/httpapi/ReadParam?action=readparam&<names>", sent even for no name; the names' values are not
    // looked at (the callers give 0).
    void get_params(Property_List& result, const Property_List& names);
    // "/httpapi/WriteParam?action=writeparam&<values>"; nothing is sent for an empty list.
    void set_params(const Property_List& values);
    // "/httpapi/SendPTZ?action=sendptz&<values>"; nothing is sent for an empty list.
    void send_ptz(const Property_List& values);

private:
    // Every answer is parsed or checked for "OK", none dropped unread or only logged.
    using CGI::Client::call;
    using CGI::Client::request;

    // The camera answers a write or a command it carried out with "OK"; any other answer throws
    // Poco::ProtocolException.
    void command_(const std::string& path, const std::string& action, const Property_List& values);
};

// A names list for get_params: each name with the value 0.
Property_List parameter_names(std::initializer_list<const char*> names);

} // namespace Truen
} // namespace Orbisk

#endif

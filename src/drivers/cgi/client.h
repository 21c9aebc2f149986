#ifndef ORBISK_SRC_DRIVERS_CGI_CLIENT_H
#define ORBISK_SRC_DRIVERS_CGI_CLIENT_H

#include "drivers/cgi/response_parser.h"

#include "orbisk/generic_types.h"
#include "orbisk/http_client.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <istream>
#include <string>
#include <vector>

namespace Orbisk {
namespace CGI {

// Reads one parameter answer into a list (a vendor's response_to_parameter_map).
using Parameter_Reader = boost::function<void(std::istream&, Property_List&)>;

// What sets one vendor's parameter CGI apart.
struct Parameter_Interface {
    // "/param.cgi"
    std::string path;
    // The groups that fill the property cache, in the order they are read.
    std::vector<std::string> cache_groups;
    // A group the camera refuses with 401 is left out of the cache instead of failing it.
    bool skip_refused_groups = false;
    Parameter_Reader read_parameters;
    // How a group listing starts and names its group: "action=list&group=<group>" unless the vendor writes
    // it otherwise (such as "list&section=<section>").
    std::vector<Property> list_pairs{{"action", "list"}};
    std::string group_parameter = "group";
    // For a camera that lists its parameters by other queries than groups: each query's pairs in order,
    // read from the path into the cache after the groups.
    std::vector<std::vector<Property>> cache_queries{};
    // For a camera that lists its parameters at paths of their own: each path, read without a query into
    // the cache after the queries.
    std::vector<std::string> cache_paths{};
    // Set on the cache once the groups and queries are read, whatever the camera reported.
    std::vector<Property> cache_overrides{};
    // The vendor's log source, of the lines call() logs.
    std::string log_source;
    // Updates go through call(), so that the camera's answer to them is logged.
    bool log_update_answers = false;
    // request() reads the answer it drops to its end without keeping it, instead of as text under the text
    // limit.
    bool ignore_dropped_answers = false;
};

// The names and values made fit for a request (encode_query_value), as text the camera reported must be
// before it is sent back. Poco::InvalidArgumentException for a line break or NUL in any of them.
Property_List encoded_parameters(const Property_List& values);

// The request side of a vendor driver: every request is a GET of the path and the query's pairs in their
// order, names and values as the driver built them (a caller's or a camera's text goes in through
// encode_query_value). One client serves all controls of a device, from one thread at a time.
class Client : public HTTP_Client {
public:
    Client(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel,
           const Parameter_Interface& interface);

    // The cache groups, then the cache queries and paths, read on first use and kept for the client's life
    // (later updates do not show in it). A request that fails ends the reading; what was read stays, and an
    // empty cache is read again on the next use.
    Property_List& properties();

    // "<path>?action=list&group=<group>" (or the vendor's form of it), its parameters set on the result.
    void get_params(Property_List& result, const std::string& group);
    // "<path>?action=update&<values>"; nothing is sent for an empty list, and the answer is not examined.
    void set_params(const Property_List& values);

    void request_parameters(Property_List& result, const std::string& path, const Property_List& query);
    void request_text(std::string& text, const std::string& path, const Property_List& query);
    // request_text with the answer dropped (only the status counts; an answer beyond the text limit fails
    // there), or read to its end unkept for a vendor that ignores dropped answers.
    void request(const std::string& path, const Property_List& query = Property_List());
    // request_text, then the whole answer logged at debug level as "Response \"<answer>\"", named as a
    // member of the vendor's client ("Orbisk::Samsung::Client::call"); the answer is not examined further.
    void call(const std::string& path, const Property_List& query);

private:
    Property_List list_query_(const std::string& group) const;
    void read_into_cache_(const Property_List& query);
    void read_into_cache_(const std::string& path, const Property_List& query);

    Parameter_Interface interface_;
    Property_List properties_;
};

} // namespace CGI
} // namespace Orbisk

#endif

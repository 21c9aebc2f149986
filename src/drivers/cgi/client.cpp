#include "drivers/cgi/client.h"

#include "orbisk/request_uri.h"

#include <Poco/Net/NetException.h>

#include <boost/bind/bind.hpp>

#include <sstream>

namespace Orbisk {
namespace CGI {

using namespace boost::placeholders;

Client::Client(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel,
               const Parameter_Interface& interface)
    : HTTP_Client(endpoint, credentials, timeout, cancel), interface_(interface)
{
}

Property_List& Client::properties()
{
    if (properties_.empty()) {
        for (const std::string& group : interface_.cache_groups)
            read_group_into_cache_(group);
    }
    return properties_;
}

void Client::read_group_into_cache_(const std::string& group)
{
    try {
        get_params(properties_, group);
    } catch (const Poco::Net::NotAuthenticatedException&) {
        if (!interface_.skip_refused_groups)
            throw;
    }
}

void Client::get_params(Property_List& result, const std::string& group)
{
    Property_List query;
    query.add("action", "list");
    query.add("group", group);
    request_parameters(result, interface_.path, query);
}

void Client::set_params(const Property_List& values)
{
    if (values.empty())
        return;
    Property_List query(&values);
    query.add("action", "update");
    request(interface_.path, query);
}

void Client::request_parameters(Property_List& result, const std::string& path, const Property_List& query)
{
    // The body is read whole first, so its size is bounded before any line is looked at.
    std::string body;
    request_text(body, path, query);
    std::istringstream lines(body);
    interface_.read_parameters(lines, result);
}

void Client::request_text(std::string& text, const std::string& path, const Property_List& query)
{
    get(make_encoded_request_uri(path, query), boost::bind(read_body_to_string, _1, _2, boost::ref(text)));
}

void Client::request(const std::string& path, const Property_List& query)
{
    get(make_encoded_request_uri(path, query), ignore_body);
}

} // namespace CGI
} // namespace Orbisk

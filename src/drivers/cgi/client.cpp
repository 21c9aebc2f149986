/*
 * Sends a vendor's parameter CGI requests through HTTP_Client and hands each answer to the
 * vendor's reader; the client's own copy of the Parameter_Interface drives all of this.
 * properties() fills a cache lazily: first the group listings, then the extra queries, then the
 * bare paths, and finally the overrides. get_params and set_params always go to the camera and
 * never touch the cache. Every request ends in a GET of an encoded URI built from the path and the
 * query.
 */
#include "drivers/cgi/client.h"

#include "orbisk/logging.h"
#include "orbisk/request_uri.h"

#include <Poco/Net/NetException.h>

#include <boost/bind/bind.hpp>

#include <sstream>

namespace Orbisk {
namespace CGI {

using namespace boost::placeholders;

namespace {

// Copies the pairs into a query in their given order.
Property_List query_of(const std::vector<Property>& pairs)
{
    Property_List query;
    for (const Property& pair : pairs)
        query.add(pair.name, pair.value);
    return query;
}

} // namespace

Client::Client(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel,
               const Parameter_Interface& interface)
    : HTTP_Client(endpoint, credentials, timeout, cancel), interface_(interface)
{
}

Property_List& Client::properties()
{
    // Emptiness is the only sign that the cache has not been read. A cache that holds overrides,
    // or holds anything read before a failure, is never read again.
    if (properties_.empty()) {
        for (const std::string& group : interface_.cache_groups)
            read_into_cache_(list_query_(group));
        for (const std::vector<Property>& query : interface_.cache_queries)
            read_into_cache_(query_of(query));
        for (const std::string& path : interface_.cache_paths)
            read_into_cache_(path, Property_List());
        for (const Property& property : interface_.cache_overrides)
            properties_.set(property.name, property.value);
    }
    return properties_;
}

Property_List Client::list_query_(const std::string& group) const
{
    Property_List query = query_of(interface_.list_pairs);
    // The group goes after the listing pairs. With the default pairs and group "Brand", the query
    // is action=list&group=Brand.
    query.add(interface_.group_parameter, group);
    return query;
}

void Client::read_into_cache_(const Property_List& query)
{
    read_into_cache_(interface_.path, query);
}

void Client::read_into_cache_(const std::string& path, const Property_List& query)
{
    try {
        // Answers are merged straight into the cache, so groups read before a failing one keep
        // their values.
        request_parameters(properties_, path, query);
    } catch (const Poco::Net::NotAuthenticatedException&) {
        // Only a 401 is forgiven here, and only for vendors that ask for it. Any other exception
        // propagates and stops the fill loop in properties().
        if (!interface_.skip_refused_groups)
            throw;
    }
}

void Client::get_params(Property_List& result, const std::string& group)
{
    request_parameters(result, interface_.path, list_query_(group));
}

void Client::set_params(const Property_List& values)
{
    // Returning early keeps a bare action=update request from being sent.
    if (values.empty())
        return;
    Property_List query(&values);
    query.add("action", "update");
    if (interface_.log_update_answers)
        call(interface_.path, query);
    else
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
    if (interface_.ignore_dropped_answers) {
        get(make_encoded_request_uri(path, query), ignore_body);
        return;
    }
    std::string dropped;
    // Reading the answer as text keeps the text limit's check, even though the text itself is
    // thrown away.
    request_text(dropped, path, query);
}

void Client::call(const std::string& path, const Property_List& query)
{
    std::string answer;
    request_text(answer, path, query);
    Log_Stream(Log_Level::debug, interface_.log_source)
        << ORBISK_INHERITED_LOG_PREFIX(this) << "Response \"" << Escaped{answer} << "\"\n";
}

Property_List encoded_parameters(const Property_List& values)
{
    Property_List encoded;
    // Both the name and the value are encoded, because either may have come from the camera's own
    // text.
    for (const Property& value : values)
        encoded.add(encode_query_value(value.name), encode_query_value(value.value));
    return encoded;
}

} // namespace CGI
} // namespace Orbisk

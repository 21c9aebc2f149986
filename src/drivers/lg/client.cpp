#include "drivers/lg/client.h"

#include "drivers/cgi/response_parser.h"

#include "orbisk/request_uri.h"

#include <Poco/Net/HTTPBasicCredentials.h>

namespace Orbisk {
namespace LG {

const char* const log_source = "LG";

namespace {

const char* const path = "/httpapi";

CGI::Response_Format response_format(const std::string& function)
{
    CGI::Response_Format format;
    format.log_source = log_source;
    format.function = function;
    // The name runs to the first colon after its first character.
    format.parameter.separator = ':';
    format.parameter.name_to_last_separator = false;
    format.unmatched_level = Log_Level::debug;
    return format;
}

// The query's pairs as a request writes them (its own, then those of each parent until one is empty), each
// name and value encoded: no text, the camera's own among them, can add a parameter.
Property_List encoded_query(const Property_List& query)
{
    Property_List encoded;
    for (const Property_List* list = &query; list && !list->empty(); list = list->parent())
        for (const Property& pair : *list)
            encoded.add(encode_query_value(pair.name), encode_query_value(pair.value));
    return encoded;
}

// Trimmed lines name:value, the name running to the first colon; any other line is logged and skipped.
void response_to_parameter_map(std::istream& in, Property_List& result)
{
    static const CGI::Response_Parser parser(response_format(std::string(ORBISK_FUNCTION_NAME.qualified())));
    parser.parse(in, result);
}

CGI::Parameter_Interface parameter_interface()
{
    CGI::Parameter_Interface interface;
    interface.path = path;
    interface.cache_queries = {{{"GetDeviceInformation", ""}},
                               {{"GetFunctionMap", ""}, {"category", "audiovideo"}},
                               {{"GetRTSPPort", ""}},
                               {{"GetSpecProfile", ""}},
                               {{"GetVersion", ""}}};
    interface.read_parameters = &response_to_parameter_map;
    return interface;
}

} // namespace

Client::Client(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Client(endpoint, credentials, timeout, cancel, parameter_interface())
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

void Client::request_parameters(Property_List& result, const Property_List& query)
{
    CGI::Client::request_parameters(result, path, encoded_query(query));
}

void Client::request_text(std::string& text, const Property_List& query)
{
    CGI::Client::request_text(text, path, encoded_query(query));
}

void Client::command(Property_List& result, const std::string& command, const Property_List& parameters)
{
    Property_List query(&parameters);
    query.add(command, "");
    request_parameters(result, query);
}

void Client::command_text(std::string& text, const std::string& command, const Property_List& parameters)
{
    Property_List query(&parameters);
    query.add(command, "");
    request_text(text, query);
}

void Client::call(const std::string& command, const Property_List& parameters)
{
    std::string text;
    command_text(text, command, parameters);
    Log_Stream(Log_Level::debug, log_source)
        << ORBISK_LOG_PREFIX(this) << "Response string \"" << Escaped{text} << "\"\n";
}

void Client::authenticate_from_the_first_request()
{
    if (auth_scheme_.empty())
        auth_scheme_ = Poco::Net::HTTPBasicCredentials::SCHEME;
}

} // namespace LG
} // namespace Orbisk

#include "drivers/truen/client.h"

#include "core/printable_text.h"
#include "drivers/cgi/response_parser.h"

#include "orbisk/text.h"

#include <Poco/Exception.h>
#include <Poco/String.h>

#include <vector>

namespace Orbisk {
namespace Truen {

const char* const log_source = "Truen";

namespace {

// How much of an unexpected answer an exception quotes.

CGI::Response_Format response_format(const std::string& function)
{
    CGI::Response_Format format;
    format.log_source = log_source;
    format.function = function;
    // The name runs to the last "=" that a value of one character or more follows, without a leading
    // "root.".
    format.parameter.dropped_prefix = "root.";
    format.parameter.value = CGI::Value_Form::non_empty;
    format.unmatched_level = Log_Level::error;
    format.unmatched_prefixed = false;
    format.unmatched_failure = "Unexpected Truen response line";
    return format;
}

// Its lines name it with the unnamed namespace written as another compiler writes it, as they always have.
constexpr char parser_name[] = "Orbisk::Truen::`anonymous-namespace'::response_to_parameter_map";

// Trimmed lines [root.]NAME=value, value not empty; any other line throws
// Poco::ProtocolException("Unexpected Truen response line", line).
void response_to_parameter_map(std::istream& in, Property_List& result)
{
    ORBISK_CHECK_FUNCTION_NAME(parser_name);
    static const CGI::Response_Parser parser(response_format(parser_name));
    parser.parse(in, result);
}

CGI::Parameter_Interface parameter_interface()
{
    CGI::Parameter_Interface interface;
    interface.path = "/httpapi/ReadParam";
    interface.read_parameters = &response_to_parameter_map;
    return interface;
}

// The parameters of the property cache, one request each list, in this order.
const std::vector<Property_List>& cache_names()
{
    static const std::vector<Property_List> names{
        parameter_names({"NET_MAC", "NET_RTSPPORT"}), parameter_names({"SER_PTZTYPE"}),
        parameter_names({"SYS_BOARDID", "SYS_ISIPCAM", "SYS_MODELNAME", "SYS_NUMOFAUDIO", "SYS_NUMOFSENSOR",
                         "SYS_NUMOFVIDEO", "SYS_STANDARD", "SYS_VERSION"}),
        parameter_names({"VID_CAPDUALRESOLUTION", "VID_CAPRESOLUTION"})};
    return names;
}

} // namespace

Property_List parameter_names(std::initializer_list<const char*> names)
{
    Property_List list;
    for (const char* name : names)
        list.set(name, "0");
    return list;
}

Client::Client(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Client(endpoint, credentials, timeout, cancel, parameter_interface())
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

Property_List& Client::properties()
{
    // The frame keeps the cache; it has no groups to read for this camera.
    Property_List& cache = CGI::Client::properties();
    if (cache.empty()) {
        for (const Property_List& names : cache_names())
            get_params(cache, names);
    }
    return cache;
}

void Client::get_params(Property_List& result, const Property_List& names)
{
    Property_List query(&names);
    query.add("action", "readparam");
    request_parameters(result, "/httpapi/ReadParam", query);
}

void Client::set_params(const Property_List& values)
{
    command_("/httpapi/WriteParam", "writeparam", values);
}

void Client::send_ptz(const Property_List& values)
{
    command_("/httpapi/SendPTZ", "sendptz", values);
}

void Client::command_(const std::string& path, const std::string& action, const Property_List& values)
{
    if (values.empty())
        return;
    Property_List query(&values);
    query.add("action", action);
    std::string answer;
    request_text(answer, path, query);
    Poco::trimInPlace(answer);
    if (!iequals(answer, "OK"))
        throw Poco::ProtocolException("Unexpected Truen answer", printable_excerpt(answer));
}

} // namespace Truen
} // namespace Orbisk

#include "drivers/uic/client.h"

#include "drivers/cgi/response_parser.h"

namespace Orbisk {
namespace UIC {

const char* const log_source = "UIC";

namespace {

CGI::Response_Format response_format(const std::string& function)
{
    CGI::Response_Format format;
    format.log_source = log_source;
    format.function = function;
    // name="value", the name running to the last "=" that a quoted rest follows, without a leading "root.".
    format.parameter.dropped_prefix = "root.";
    format.parameter.value = CGI::Value_Form::quoted;
    // Lines are read as they are, but for the CR of a CRLF line end: with it, no "OK" or parameter line of
    // such a camera would read, and every request to it would fail.
    format.trim = false;
    format.crlf_line_ends = true;
    format.acknowledgements = {"OK"};
    format.failure_marker = "Request failed:";
    format.failure_message = "Request failed";
    format.unmatched_level = Log_Level::error;
    format.unmatched_prefixed = false;
    format.unmatched_failure = "Unexpected UIC response line";
    return format;
}

CGI::Parameter_Interface parameter_interface()
{
    CGI::Parameter_Interface interface;
    interface.path = "/param.cgi";
    interface.cache_groups = {"Brand.*", "PTZ.Drivers.*", "Properties.*"};
    interface.skip_refused_groups = true;
    interface.read_parameters = &Client::response_to_parameter_map;
    return interface;
}

} // namespace

Client::Client(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Client(endpoint, credentials, timeout, cancel, parameter_interface())
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

void Client::response_to_parameter_map(std::istream& in, Property_List& result)
{
    static const CGI::Response_Parser parser(response_format(std::string(ORBISK_FUNCTION_NAME.qualified())));
    parser.parse(in, result);
}

} // namespace UIC
} // namespace Orbisk

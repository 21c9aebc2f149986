#include "drivers/trendnet/client.h"

#include "drivers/cgi/response_parser.h"

namespace Orbisk {
namespace TRENDnet {

const char* const log_source = "TRENDnet";

namespace {

CGI::Response_Format response_format(const std::string& function)
{
    CGI::Response_Format format;
    format.log_source = log_source;
    format.function = function;
    // The name runs to the last "="; quotes around the value are not part of it, so the value must not
    // swallow the closing one.
    format.parameter = CGI::name_value_line(CGI::Value_Form::optionally_quoted, '\'');
    return format;
}

// Its lines name it with the unnamed namespace written as another compiler writes it, as they always have.
constexpr char parser_name[] = "Orbisk::TRENDnet::`anonymous-namespace'::response_to_parameter_map";

// Trimmed lines Name=value or Name='value'; any other line is logged at debug level and skipped.
void response_to_parameter_map(std::istream& in, Property_List& result)
{
    ORBISK_CHECK_FUNCTION_NAME(parser_name);
    static const CGI::Response_Parser parser(response_format(parser_name));
    parser.parse(in, result);
}

CGI::Parameter_Interface parameter_interface()
{
    CGI::Parameter_Interface interface;
    interface.path = "/cgi/admin/param.cgi";
    interface.cache_groups = {"General", "Hardware", "Properties.Audio", "System", "System.Info"};
    interface.read_parameters = &response_to_parameter_map;
    interface.ignore_dropped_answers = true;
    return interface;
}

} // namespace

Client::Client(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Client(endpoint, credentials, timeout, cancel, parameter_interface())
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

void Client::ptz(const Property_List& values)
{
    request("/cgi/admin/ptctrl.cgi", values);
}

} // namespace TRENDnet
} // namespace Orbisk

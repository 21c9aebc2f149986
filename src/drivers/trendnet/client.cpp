#include "drivers/trendnet/client.h"

#include "drivers/cgi/response_parser.h"

namespace Orbisk {
namespace TRENDnet {

const char* const log_source = "TRENDnet";

namespace {

CGI::Response_Format response_format()
{
    CGI::Response_Format format;
    format.log_source = log_source;
    format.function = "Orbisk::TRENDnet::`anonymous-namespace'::response_to_parameter_map";
    // The name runs to the last "="; quotes around the value are not part of it, so the value must not
    // swallow the closing one.
    format.parameter = CGI::name_value_line(CGI::Value_Form::optionally_quoted, '\'');
    return format;
}

CGI::Parameter_Interface parameter_interface()
{
    CGI::Parameter_Interface interface;
    interface.path = "/cgi/admin/param.cgi";
    interface.cache_groups = {"General", "Hardware", "Properties.Audio", "System", "System.Info"};
    interface.read_parameters = &Client::response_to_parameter_map;
    return interface;
}

} // namespace

Client::Client(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Client(endpoint, credentials, timeout, cancel, parameter_interface())
{
    Log_Stream(Log_Level::debug, log_source)
        << Log_Prefix{"Client", this, "Orbisk::TRENDnet::Client::Client"} << "Initializing\n";
}

void Client::ptz(const Property_List& values)
{
    request("/cgi/admin/ptctrl.cgi", values);
}

void Client::response_to_parameter_map(std::istream& in, Property_List& result)
{
    static const CGI::Response_Parser parser(response_format());
    parser.parse(in, result);
}

} // namespace TRENDnet
} // namespace Orbisk

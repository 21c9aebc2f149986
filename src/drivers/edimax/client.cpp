/*
 * Sets up the generic CGI client for an Edimax camera's parameter CGI: the path, the property
 * groups the client caches, the function that reads answers and the log source.
 * response_to_parameter_map reads each answer with one shared Response_Parser, whose line form
 * drops a leading "root." from names.
 */
#include "drivers/edimax/client.h"

#include "drivers/cgi/response_parser.h"

#include <istream>

namespace Orbisk {
namespace Edimax {

const char* const log_source = "Edimax";

namespace {

// The name runs to the last "=", without a leading "root.".
CGI::Line_Form edimax_line()
{
    CGI::Line_Form parameter;
    // Only the prefix differs from Line_Form's defaults: separator '=', the name running to the
    // last separator, and the value the rest of the line. For example, "root.Brand.Brand=Edimax"
    // gives the name "Brand.Brand".
    parameter.dropped_prefix = "root.";
    return parameter;
}

// Trimmed lines [root.]name=value; any other line is logged and skipped.
void response_to_parameter_map(std::istream& in, Property_List& result)
{
    // The parser is built once, on the first call, and C++ makes that static initialisation
    // thread-safe. Because parse() is const, calls from several threads share it.
    static const CGI::Response_Parser parser(
        CGI::response_format(log_source, std::string(ORBISK_FUNCTION_NAME.qualified()), edimax_line()));
    parser.parse(in, result);
}

CGI::Parameter_Interface parameter_interface()
{
    CGI::Parameter_Interface interface;
    interface.path = "/camera-cgi/admin/param.cgi";
    interface.cache_groups = {"Brand",
                              "Network.Interface.I0.Active.MACAddress",
                              "Network.RTSP",
                              "Properties.Firmware",
                              "Properties.Image",
                              "Properties.Image.I0",
                              "Properties.Image.I1",
                              "Properties.Image.I2",
                              "Properties.PTZ.PTZ"};
    // Every answer of this client goes through the shared parser above.
    interface.read_parameters = &response_to_parameter_map;
    interface.log_source = log_source;
    return interface;
}

} // namespace

Client::Client(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Client(endpoint, credentials, timeout, cancel, parameter_interface())
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

} // namespace Edimax
} // namespace Orbisk

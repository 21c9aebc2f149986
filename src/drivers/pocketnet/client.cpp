#include "drivers/pocketnet/client.h"

#include "drivers/cgi/response_parser.h"

#include <istream>

namespace Orbisk {
namespace PocketNet {

const char* const log_source = "PocketNet";

namespace {

// Trimmed lines name=value, the value with or without double quotes; any other line is logged and
// skipped.
void response_to_parameter_map(std::istream& in, Property_List& result)
{
    static const CGI::Response_Parser parser(CGI::response_format(
        log_source, std::string(ORBISK_FUNCTION_NAME.qualified()),
        // The name runs to the last "="; one double quote at each end of the value is not part of it.
        CGI::name_value_line(CGI::Value_Form::optionally_quoted)));
    parser.parse(in, result);
}

CGI::Parameter_Interface parameter_interface()
{
    CGI::Parameter_Interface interface;
    interface.path = "/param.cgi";
    interface.cache_groups = {"Brand",
                              "ImageSource.I0.Sensor.TVStandard",
                              "Network.RTSP",
                              "Properties.Audio",
                              "Properties.Firmware",
                              "Properties.Hardware",
                              "Properties.Image",
                              "Properties.PTZ",
                              "Properties.RTSP",
                              "System"};
    interface.read_parameters = &response_to_parameter_map;
    interface.log_source = log_source;
    interface.log_update_answers = true;
    return interface;
}

} // namespace

Client::Client(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Client(endpoint, credentials, timeout, cancel, parameter_interface())
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

void Client::ptz(const Property_List& pairs)
{
    if (!pairs.empty())
        call("/ptz.cgi", pairs);
}

} // namespace PocketNet
} // namespace Orbisk

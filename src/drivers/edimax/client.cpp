#include "drivers/edimax/client.h"

namespace Orbisk {
namespace Edimax {

const char* const log_source = "Edimax";

namespace {

CGI::Parameter_Interface parameter_interface()
{
    // The name runs to the last "=", without a leading "root.".
    CGI::Line_Form parameter;
    parameter.dropped_prefix = "root.";
    return CGI::parameter_interface(
        "/camera-cgi/admin/param.cgi",
        {"Brand", "Network.Interface.I0.Active.MACAddress", "Network.RTSP", "Properties.Firmware",
         "Properties.Image", "Properties.Image.I0", "Properties.Image.I1", "Properties.Image.I2",
         "Properties.PTZ.PTZ"},
        CGI::response_format(log_source, "Orbisk::Edimax::{anonymous}::response_to_parameter_map",
                             parameter));
}

} // namespace

Client::Client(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Client(endpoint, credentials, timeout, cancel, parameter_interface())
{
    Log_Stream(Log_Level::trace, log_source)
        << Log_Prefix{"Client", this, "Orbisk::Edimax::Client::Client"} << "Initializing\n";
}

} // namespace Edimax
} // namespace Orbisk

/*
 * Identifies a MOBOTIX camera through its CGI client's property cache and reports the family's API
 * name and manufacturer. The base is the CGI device template built from the family's client and
 * three controls.
 */
#include "drivers/mobotix/device.h"

#include "drivers/cgi/identification.h"

namespace Orbisk {
namespace MOBOTIX {

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control>(endpoint, credentials, timeout, cancel)
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    // The check runs in the constructor, so an unrecognised camera yields no device.
    CGI::identify("Is not a MOBOTIX device", [this] { return recognise_(); });
}

bool Device::recognise_()
{
    // The client's parser stores the accepted values of the noted "size" line under "size_values".
    const std::string& sizes = client_->properties().get("size_values");
    Log_Stream(Log_Level::debug, log_source)
        << ORBISK_CONSTRUCTOR_LOG_PREFIX(this) << "Supported resolutions \"" << Escaped{sizes} << "\"\n";
    return true;
}

std::string Device::api_name()
{
    return "MOBOTIX";
}

Device_Information Device::device_information()
{
    Device_Information information;
    information.manufacturer = "MOBOTIX";
    return information;
}

} // namespace MOBOTIX
} // namespace Orbisk

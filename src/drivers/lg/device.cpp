/*
 * Recognises the camera from its cached properties and decides from them which controls exist.
 * Identification comes first in the constructor. Only after it succeeds is the client switched to
 * sending Basic credentials on its first request.
 */
#include "drivers/lg/device.h"

#include "drivers/cgi/identification.h"

namespace Orbisk {
namespace LG {

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control>(endpoint, credentials, timeout, cancel)
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    CGI::identify("Is not a LG IP camera", [this] { return recognise_(); });
    // Only now: a camera of a later family in the list must not be handed the password unasked.
    client_->authenticate_from_the_first_request();
}

bool Device::recognise_()
{
    // The version is only logged; recognise_ returns true whenever it gets this far.
    const std::string& version = client_->properties().get("fwVersion");
    Log_Stream(Log_Level::debug, log_source)
        << ORBISK_CONSTRUCTOR_LOG_PREFIX(this) << "fwVersion " << Escaped{version} << '\n';
    return true;
}

std::string Device::api_name()
{
    return "LG";
}

bool Device::has_imaging_()
{
    const Property_List& properties = client_->properties();
    // Both conditions are needed: an input must exist and its feature word must have some bit set;
    // a missing property counts as 0 and turns imaging off.
    return properties.get_int("MaxVideoInput", 0) >= 1 && properties.get_int("VideoSourceFeature", 0) != 0;
}

bool Device::has_media_()
{
    const Property_List& properties = client_->properties();
    // The camera's own spelling.
    return properties.get_int("MaxAudioInpit", 0) > 0 || properties.get_int("MaxVideoInput", 0) > 0;
}

bool Device::has_ptz_()
{
    return client_->properties().get_bool("PTZSupport", false);
}

Device_Information Device::device_information()
{
    const Property_List& properties = client_->properties();
    Device_Information information;
    information.manufacturer = properties.get("Manufacturer", "");
    information.model = properties.get("Model", "");
    information.firmware_version = properties.get("fwVersion", "");
    // The MAC address serves as the serial number; each missing field is left empty.
    information.serial_number = properties.get("MacAddress", "");
    return information;
}

} // namespace LG
} // namespace Orbisk

#include "drivers/lg/device.h"

#include "drivers/cgi/identification.h"
#include "drivers/cgi/lazy_control.h"
#include "drivers/lg/imaging_control.h"
#include "drivers/lg/media_control.h"
#include "drivers/lg/ptz_control.h"

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace LG {

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : client_(boost::make_shared<Client>(endpoint, credentials, timeout, cancel))
{
    Log_Stream(Log_Level::trace, log_source)
        << Log_Prefix{"Device", this, "Orbisk::LG::Device::Device"} << "Initializing\n";
    CGI::identify("Is not a LG IP camera", [this] { return recognise_(); });
    // Only now: a camera of a later family in the list must not be handed the password unasked.
    client_->authenticate_from_the_first_request();
}

bool Device::recognise_()
{
    const std::string& version = client_->properties().get("fwVersion");
    Log_Stream(Log_Level::debug, log_source) << Log_Prefix{"Device", this, "Orbisk::LG::Device::Device"}
                                             << "fwVersion " << Escaped{version} << '\n';
    return true;
}

std::string Device::api_name()
{
    return "LG";
}

boost::shared_ptr<Orbisk::Imaging_Control> Device::imaging_control()
{
    return CGI::lazy_control<Imaging_Control>(imaging_control_, client_, [this] {
        const Property_List& properties = client_->properties();
        return properties.get_int("MaxVideoInput", 0) >= 1 &&
               properties.get_int("VideoSourceFeature", 0) != 0;
    });
}

boost::shared_ptr<Orbisk::Media_Control> Device::media_control()
{
    return CGI::lazy_control<Media_Control>(media_control_, client_, [this] {
        const Property_List& properties = client_->properties();
        // The camera's own spelling.
        return properties.get_int("MaxAudioInpit", 0) > 0 || properties.get_int("MaxVideoInput", 0) > 0;
    });
}

boost::shared_ptr<Orbisk::PTZ_Control> Device::ptz_control()
{
    return CGI::lazy_control<PTZ_Control>(
        ptz_control_, client_, [this] { return client_->properties().get_bool("PTZSupport", false); });
}

Device_Information Device::device_information()
{
    const Property_List& properties = client_->properties();
    Device_Information information;
    information.manufacturer = properties.get("Manufacturer", "");
    information.model = properties.get("Model", "");
    information.firmware_version = properties.get("fwVersion", "");
    information.serial_number = properties.get("MacAddress", "");
    return information;
}

} // namespace LG
} // namespace Orbisk

/*
 * Identifies a camera with Alinking firmware from its cached properties and maps device-level
 * calls (reset, information, logs, reboot) onto the camera's CGI paths. The constructor runs
 * recognition through CGI::identify, so a camera that fails it is rejected while the object is
 * built, before any other member can be used. Every later call either reads the same property
 * cache or sends a single request to the camera.
 */
#include "drivers/uic/device.h"

#include "drivers/cgi/identification.h"

#include "orbisk/text.h"

#include <Poco/Exception.h>

namespace Orbisk {
namespace UIC {

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control>(endpoint, credentials, timeout, cancel)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    // recognise_ reads client_, which the base constructor has already set up, so recognition can
    // only run here in the body.
    CGI::identify("Is not a UIC device", [this] { return recognise_(); });
}

bool Device::recognise_()
{
    const Property_List& properties = client_->properties();
    Log_Stream line(Log_Level::debug, log_source);
    line << ORBISK_CONSTRUCTOR_LOG_PREFIX(this);
    // The API version is the stronger sign and is checked first; the brand check only catches
    // cameras that report no version.
    if (properties.has("Properties.API.HTTP.Version")) {
        line << "Alinking API version " << Escaped{properties.get("Properties.API.HTTP.Version")} << '\n';
        return true;
    }
    if (CGI::has_brand(properties, "Alinking", "IP Camera")) {
        line << "Unknown API version\n";
        return true;
    }
    return false;
}

bool Device::has_ptz_()
{
    const Property_List& properties = client_->properties();
    // Either the PTZ flag or a first driver entry is enough; a camera reporting neither is treated
    // as having no PTZ.
    return properties.get_bool("Properties.PTZ.PTZ", false) || properties.has("PTZ.Drivers.D0.Driver");
}

std::string Device::api_name()
{
    return "UIC";
}

void Device::reset_to_factory_defaults(const Reset_Mode& mode)
{
    if (mode == Reset_Mode::hard)
        client_->request("/hardfactorydefault.cgi");
    else if (mode == Reset_Mode::soft)
        client_->request("/factorydefault.cgi");
}

Device_Information Device::device_information()
{
    const Property_List& properties = client_->properties();
    Device_Information information;
    information.manufacturer = properties.get("Brand.Brand", "");
    information.model = properties.get("Brand.ProdShortName", "");
    information.firmware_version = properties.get("Properties.Firmware.Version", "");
    information.serial_number = properties.get("Properties.System.SerialNumber", "");
    information.hardware_id = properties.get("Properties.System.HardwareID", "");
    return information;
}

std::string Device::log_files(const Log_Kind& kind)
{
    std::string text;
    if (kind == Log_Kind::access)
        throw Poco::NotImplementedException("Access log retrieval is not supported");
    if (kind == Log_Kind::system)
        client_->request_text(text, "/systemlog.cgi", Property_List());
    return text;
}

void Device::reboot()
{
    client_->request("/restart.cgi");
}

} // namespace UIC
} // namespace Orbisk

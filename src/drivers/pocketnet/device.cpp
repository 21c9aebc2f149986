/*
 * Builds the 3S device from the shared CGI device template with this driver's client and controls.
 * It answers identity and capability questions from the client's cached properties, sending no
 * request of its own after construction.
 */
#include "drivers/pocketnet/device.h"

#include "drivers/cgi/identification.h"

namespace Orbisk {
namespace PocketNet {

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control>(endpoint, credentials, timeout, cancel)
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    // The brand check reads the property cache, and failing it throws out of the constructor, so
    // no device object is left for another camera family.
    CGI::identify("Is not a 3S IP camera",
                  [this] { return CGI::has_brand(client_->properties(), "3S", "IP CAMERA"); });
}

std::string Device::api_name()
{
    return "PocketNet";
}

bool Device::has_imaging_()
{
    return client_->properties().has("ImageSource.I0.Sensor.TVStandard");
}

bool Device::has_ptz_()
{
    return client_->properties().get_bool("Properties.PTZ.Enabled", false);
}

Device_Information Device::device_information()
{
    const Property_List& properties = client_->properties();
    Device_Information information;
    information.manufacturer = properties.get("Brand.Brand", "");
    information.model = properties.get("Properties.Firmware.Model", "");
    // Unlike the other fields this get has no default, so a missing version throws.
    information.firmware_version = properties.get("Properties.Firmware.Version");
    information.hardware_id = properties.get("Properties.Hardware.Version", "");
    return information;
}

} // namespace PocketNet
} // namespace Orbisk

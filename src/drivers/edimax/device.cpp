/*
 * Recognises an Edimax camera and reports its identity from the client's cached properties. The
 * constructor first builds the generic device with the Edimax client and controls, then checks the
 * brand, so a camera of another family is refused before use. has_ptz_ and device_information read
 * the same cache.
 */
#include "drivers/edimax/device.h"

#include "drivers/cgi/identification.h"

namespace Orbisk {
namespace Edimax {

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control>(endpoint, credentials, timeout, cancel)
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    CGI::identify("Is not an Edimax IP camera",
                  [this] { return CGI::has_brand(client_->properties(), "Edimax", "Network Camera"); });
}

std::string Device::api_name()
{
    return "Edimax";
}

bool Device::has_ptz_()
{
    // A camera that leaves out the property counts as having no PTZ.
    return client_->properties().get_bool("Properties.PTZ.PTZ", false);
}

Device_Information Device::device_information()
{
    const Property_List& properties = client_->properties();
    Device_Information information;
    information.manufacturer = properties.get("Brand.Brand", "");
    information.model = properties.get("Brand.ProdNbr", "");
    information.firmware_version = properties.get("Properties.Firmware.Version", "");
    information.serial_number = properties.get("Network.Interface.I0.Active.MACAddress", "");
    return information;
}

} // namespace Edimax
} // namespace Orbisk

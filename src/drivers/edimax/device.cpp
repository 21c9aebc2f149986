#include "drivers/edimax/device.h"

#include "drivers/cgi/identification.h"
#include "drivers/cgi/lazy_control.h"
#include "drivers/edimax/imaging_control.h"
#include "drivers/edimax/media_control.h"
#include "drivers/edimax/ptz_control.h"

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace Edimax {

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : client_(boost::make_shared<Client>(endpoint, credentials, timeout, cancel))
{
    Log_Stream(Log_Level::trace, log_source)
        << Log_Prefix{"Device", this, "Orbisk::Edimax::Device::Device"} << "Initializing\n";
    CGI::identify("Is not an Edimax IP camera",
                  [this] { return CGI::has_brand(client_->properties(), "Edimax", "Network Camera"); });
}

std::string Device::api_name()
{
    return "Edimax";
}

boost::shared_ptr<Orbisk::Imaging_Control> Device::imaging_control()
{
    return CGI::lazy_control<Imaging_Control>(imaging_control_, client_, CGI::always);
}

boost::shared_ptr<Orbisk::Media_Control> Device::media_control()
{
    return CGI::lazy_control<Media_Control>(media_control_, client_, CGI::always);
}

boost::shared_ptr<Orbisk::PTZ_Control> Device::ptz_control()
{
    return CGI::lazy_control<PTZ_Control>(ptz_control_, client_, [this] {
        return client_->properties().get_bool("Properties.PTZ.PTZ", false);
    });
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

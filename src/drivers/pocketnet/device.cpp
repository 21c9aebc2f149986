#include "drivers/pocketnet/device.h"

#include "drivers/cgi/identification.h"
#include "drivers/cgi/lazy_control.h"
#include "drivers/pocketnet/imaging_control.h"
#include "drivers/pocketnet/media_control.h"
#include "drivers/pocketnet/ptz_control.h"

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace PocketNet {

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : client_(boost::make_shared<Client>(endpoint, credentials, timeout, cancel))
{
    Log_Stream(Log_Level::trace, log_source)
        << Log_Prefix{"Device", this, "Orbisk::PocketNet::Device::Device"} << "Initializing\n";
    CGI::identify("Is not a 3S IP camera",
                  [this] { return CGI::has_brand(client_->properties(), "3S", "IP CAMERA"); });
}

std::string Device::api_name()
{
    return "PocketNet";
}

boost::shared_ptr<Orbisk::Imaging_Control> Device::imaging_control()
{
    return CGI::lazy_control<Imaging_Control>(imaging_control_, client_, [this] {
        return client_->properties().has("ImageSource.I0.Sensor.TVStandard");
    });
}

boost::shared_ptr<Orbisk::Media_Control> Device::media_control()
{
    return CGI::lazy_control<Media_Control>(media_control_, client_, CGI::always);
}

boost::shared_ptr<Orbisk::PTZ_Control> Device::ptz_control()
{
    return CGI::lazy_control<PTZ_Control>(ptz_control_, client_, [this] {
        return client_->properties().get_bool("Properties.PTZ.Enabled", false);
    });
}

Device_Information Device::device_information()
{
    const Property_List& properties = client_->properties();
    Device_Information information;
    information.manufacturer = properties.get("Brand.Brand", "");
    information.model = properties.get("Properties.Firmware.Model", "");
    information.firmware_version = properties.get("Properties.Firmware.Version");
    information.hardware_id = properties.get("Properties.Hardware.Version", "");
    return information;
}

} // namespace PocketNet
} // namespace Orbisk

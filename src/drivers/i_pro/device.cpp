/*
 * Builds a Panasonic i-Pro device over one client shared by its controls. The constructor runs
 * CGI::identify with the family's error message. That check rests on reading the cached "NAME".
 * The media control is made through CGI::lazy_control with CGI::always as its condition, and the
 * PTZ control with the model's has_ptz feature as its condition. Device information reads the same
 * cached properties.
 */
#include "drivers/i_pro/device.h"

#include "drivers/cgi/identification.h"
#include "drivers/cgi/lazy_control.h"
#include "drivers/i_pro/media_control.h"
#include "drivers/i_pro/model_features.h"
#include "drivers/i_pro/ptz_control.h"

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace Panasonic {
namespace i_Pro {

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : client_(boost::make_shared<Client>(endpoint, credentials, timeout, cancel))
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    CGI::identify("Is not a Panasonic i-Pro device", [this] {
        // The lambda always returns true, so identification depends only on recognise_ completing.
        recognise_();
        return true;
    });
}

void Device::recognise_()
{
    // Unlike device_information, no default is given for NAME: this read is what the
    // identification rests on.
    const std::string& name = client_->properties().get("NAME");
    Log_Stream(Log_Level::debug, log_source)
        << ORBISK_CONSTRUCTOR_LOG_PREFIX(this) << "Model name \"" << Escaped{name} << "\"\n";
}

bool Device::has_ptz_()
{
    // The model comes from the client's "NAME" lookup, so an unknown model gets whatever
    // model_features returns for Model(0).
    if (model_features(client_->model()).has_ptz)
        return true;
    Log_Stream(Log_Level::debug, log_source)
        << ORBISK_LOG_PREFIX_OF(this, ptz_control) << "Device has no PTZ control\n";
    return false;
}

std::string Device::api_name()
{
    return "Panasonic i-Pro";
}

boost::shared_ptr<Orbisk::Media_Control> Device::media_control()
{
    return CGI::lazy_control<Media_Control>(media_control_, client_, CGI::always);
}

boost::shared_ptr<Orbisk::PTZ_Control> Device::ptz_control()
{
    return CGI::lazy_control<PTZ_Control>(ptz_control_, client_, [this] { return has_ptz_(); });
}

Device_Information Device::device_information()
{
    const Property_List& properties = client_->properties();
    Device_Information information;
    information.manufacturer = "Panasonic";
    information.model = properties.get("NAME", "");
    information.firmware_version = properties.get("VERSION", "");
    // The MAC address stands in as the serial number; each field that is missing is left empty.
    information.serial_number = properties.get("MAC", "");
    return information;
}

} // namespace i_Pro
} // namespace Panasonic
} // namespace Orbisk

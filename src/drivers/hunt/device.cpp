#include "drivers/hunt/device.h"

#include "drivers/cgi/identification.h"
#include "drivers/cgi/lazy_control.h"
#include "drivers/hunt/imaging_control.h"
#include "drivers/hunt/media_control.h"
#include "drivers/hunt/ptz_control.h"

#include <Poco/Exception.h>

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace Hunt {

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : client_(boost::make_shared<Client>(endpoint, credentials, timeout, cancel))
{
    Log_Stream(Log_Level::debug, log_source)
        << Log_Prefix{"Device", this, "Orbisk::Hunt::Device::Device"} << "Initializing\n";
    CGI::identify("Is not a Hunt device", [this] { return recognise_(); });
}

bool Device::recognise_()
{
    Property_List version;
    client_->request_parameters(version, "/GetVer.cgi", Property_List());
    if (!version.has("Version"))
        throw Poco::NotFoundException("Firmware version missing");
    Log_Stream(Log_Level::debug, log_source)
        << Log_Prefix{"Device", this, "Orbisk::Hunt::Device::Device"} << "Firmware version "
        << Escaped{version.get("Version")} << '\n';
    return true;
}

std::string Device::api_name()
{
    return "Hunt";
}

boost::shared_ptr<Orbisk::Imaging_Control> Device::imaging_control()
{
    return CGI::lazy_control<Imaging_Control>(
        imaging_control_, client_, [this] { return client_->properties().get_int("VideoNum", 0) > 0; });
}

boost::shared_ptr<Orbisk::Media_Control> Device::media_control()
{
    return CGI::lazy_control<Media_Control>(media_control_, client_, [this] {
        const Property_List& properties = client_->properties();
        return properties.get_int("AudioNum", 0) > 0 || properties.get_int("VideoNum", 0) > 0;
    });
}

boost::shared_ptr<Orbisk::PTZ_Control> Device::ptz_control()
{
    return CGI::lazy_control<PTZ_Control>(ptz_control_, client_,
                                          [this] { return client_->properties().get_bool("Ptz", false); });
}

Device_Information Device::device_information()
{
    Device_Information information;
    information.manufacturer = "Hunt";
    return information;
}

} // namespace Hunt
} // namespace Orbisk

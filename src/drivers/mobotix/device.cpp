#include "drivers/mobotix/device.h"

#include "drivers/cgi/identification.h"
#include "drivers/cgi/lazy_control.h"
#include "drivers/mobotix/imaging_control.h"
#include "drivers/mobotix/media_control.h"
#include "drivers/mobotix/ptz_control.h"

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace MOBOTIX {

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : client_(boost::make_shared<Client>(endpoint, credentials, timeout, cancel))
{
    Log_Stream(Log_Level::trace, log_source)
        << Log_Prefix{"Device", this, "Orbisk::MOBOTIX::Device::Device"} << "Initializing\n";
    CGI::identify("Is not a MOBOTIX device", [this] { return recognise_(); });
}

bool Device::recognise_()
{
    const std::string& sizes = client_->properties().get("size_values");
    Log_Stream(Log_Level::debug, log_source) << Log_Prefix{"Device", this, "Orbisk::MOBOTIX::Device::Device"}
                                             << "Supported resolutions \"" << Escaped{sizes} << "\"\n";
    return true;
}

std::string Device::api_name()
{
    return "MOBOTIX";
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
    return CGI::lazy_control<PTZ_Control>(ptz_control_, client_, CGI::always);
}

Device_Information Device::device_information()
{
    Device_Information information;
    information.manufacturer = "MOBOTIX";
    return information;
}

} // namespace MOBOTIX
} // namespace Orbisk

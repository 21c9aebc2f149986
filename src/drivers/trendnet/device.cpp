#include "drivers/trendnet/device.h"

#include "core/printable_text.h"
#include "drivers/cgi/identification.h"
#include "drivers/cgi/lazy_control.h"
#include "drivers/trendnet/imaging_control.h"
#include "drivers/trendnet/media_control.h"
#include "drivers/trendnet/ptz_control.h"

#include "orbisk/text.h"

#include <Poco/Exception.h>

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace TRENDnet {

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : client_(boost::make_shared<Client>(endpoint, credentials, timeout, cancel))
{
    Log_Stream(Log_Level::debug, log_source)
        << Log_Prefix{"Device", this, "Orbisk::TRENDnet::Device::Device"} << "Initializing\n";
    CGI::identify("Is not a TRENDnet device", [this] { return recognise_(); });
}

bool Device::recognise_()
{
    const std::string type = client_->properties().get("ProdType");
    if (!iequals(type, "Network Camera"))
        throw Poco::ProtocolException("Unsupported product type", printable(type));
    return true;
}

bool Device::has_(const char* capability)
{
    return client_->properties().get_bool(capability, false);
}

bool Device::has_video_()
{
    return has_("MJPEG") || has_("MPEG4");
}

std::string Device::api_name()
{
    return "TRENDnet";
}

boost::shared_ptr<Orbisk::Imaging_Control> Device::imaging_control()
{
    return CGI::lazy_control<Imaging_Control>(imaging_control_, client_, [this] { return has_video_(); });
}

boost::shared_ptr<Orbisk::Media_Control> Device::media_control()
{
    return CGI::lazy_control<Media_Control>(media_control_, client_,
                                            [this] { return has_("Audio") || has_video_(); });
}

boost::shared_ptr<Orbisk::PTZ_Control> Device::ptz_control()
{
    return CGI::lazy_control<PTZ_Control>(ptz_control_, client_, [this] { return has_("PT"); });
}

Device_Information Device::device_information()
{
    const Property_List& properties = client_->properties();
    Device_Information information;
    information.manufacturer = properties.get("Brand", "");
    information.model = properties.get("ProdNbr", "");
    information.firmware_version = properties.get("FWVersion", "");
    information.serial_number = properties.get("MACAddress", "");
    return information;
}

} // namespace TRENDnet
} // namespace Orbisk

/*
 * Recognises a TRENDnet camera and answers the device model's questions from the client's property
 * cache. The constructor hands recognise_ to CGI::identify. The has_ checks read boolean
 * capability properties, each false when missing, so imaging follows video (MJPEG or MPEG4) and
 * media follows audio or video.
 */
#include "drivers/trendnet/device.h"

#include "core/printable_text.h"
#include "drivers/cgi/identification.h"

#include "orbisk/text.h"

#include <Poco/Exception.h>

namespace Orbisk {
namespace TRENDnet {

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control>(endpoint, credentials, timeout, cancel)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    CGI::identify("Is not a TRENDnet device", [this] { return recognise_(); });
}

bool Device::recognise_()
{
    const std::string type = client_->properties().get("ProdType");
    // Case is ignored, so "NETWORK CAMERA" passes; any other type throws with a printable excerpt
    // of it instead of returning false.
    if (!iequals(type, "Network Camera"))
        throw Poco::ProtocolException("Unsupported product type", printable_excerpt(type));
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

bool Device::has_imaging_()
{
    return has_video_();
}

bool Device::has_media_()
{
    return has_("Audio") || has_video_();
}

bool Device::has_ptz_()
{
    return has_("PT");
}

Device_Information Device::device_information()
{
    const Property_List& properties = client_->properties();
    Device_Information information;
    information.manufacturer = properties.get("Brand", "");
    information.model = properties.get("ProdNbr", "");
    information.firmware_version = properties.get("FWVersion", "");
    // The serial number is the camera's MAC address; each field is empty when its property is
    // missing.
    information.serial_number = properties.get("MACAddress", "");
    return information;
}

} // namespace TRENDnet
} // namespace Orbisk

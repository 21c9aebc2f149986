/*
 * Puts the Truen client and controls into the generic CGI device. It identifies the camera in the
 * constructor, decides from the client's cached properties which controls exist, and fills the
 * device information from the same cache. Every check goes through properties(), so the first call
 * reads the cache in four requests and later calls reuse it.
 */
#include "drivers/truen/device.h"

#include "drivers/cgi/identification.h"

#include <Poco/Exception.h>

namespace Orbisk {
namespace Truen {

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control>(endpoint, credentials, timeout, cancel)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    // A camera with the interface that is no IP camera is refused with a message of its own.
    CGI::identify("Is not a Truen device", [this] {
        // A missing SYS_ISIPCAM counts as false, so it too is refused as no IP camera.
        if (!client_->properties().get_bool("SYS_ISIPCAM", false))
            throw Poco::ProtocolException("Is not an IP camera");
        return true;
    });
}

bool Device::has_video_()
{
    // A missing SYS_NUMOFVIDEO counts as 0: no imaging and no media.
    return client_->properties().get_int("SYS_NUMOFVIDEO", 0) > 0;
}

bool Device::has_imaging_()
{
    return has_video_();
}

bool Device::has_media_()
{
    return has_video_();
}

bool Device::has_ptz_()
{
    // A missing SER_PTZTYPE counts as 0: no PTZ.
    return client_->properties().get_int("SER_PTZTYPE", 0) != 0;
}

std::string Device::api_name()
{
    return "Truen";
}

Device_Information Device::device_information()
{
    const Property_List& properties = client_->properties();
    Device_Information information;
    information.manufacturer = "Truen";
    information.model = properties.get("SYS_MODELNAME", "");
    information.firmware_version = properties.get("SYS_VERSION", "");
    // The serial number is the camera's MAC address; any missing field gives an empty string.
    information.serial_number = properties.get("NET_MAC", "");
    information.hardware_id = properties.get("SYS_BOARDID", "");
    return information;
}

} // namespace Truen
} // namespace Orbisk

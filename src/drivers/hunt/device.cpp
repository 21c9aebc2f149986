/*
 * Recognises a Hunt camera while it is being constructed, then decides which controls it offers
 * from the client's cached properties. The constructor passes recognise_ to CGI::identify along
 * with the "Is not a Hunt device" message. The has_ predicates read only the cached camera-type
 * entries and never send a request.
 */
#include "drivers/hunt/device.h"

#include "drivers/cgi/identification.h"

#include <Poco/Exception.h>

namespace Orbisk {
namespace Hunt {

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control>(endpoint, credentials, timeout, cancel)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    CGI::identify("Is not a Hunt device", [this] { return recognise_(); });
}

bool Device::recognise_()
{
    Property_List version;
    client_->request_parameters(version, "/GetVer.cgi", Property_List());
    // A reply without "Version" throws, so recognition fails; any reply that carries the entry is
    // taken as a Hunt camera.
    if (!version.has("Version"))
        throw Poco::NotFoundException("Firmware version missing");
    Log_Stream(Log_Level::debug, log_source) << ORBISK_CONSTRUCTOR_LOG_PREFIX(this) << "Firmware version "
                                             << Escaped{version.get("Version")} << '\n';
    return true;
}

std::string Device::api_name()
{
    return "Hunt";
}

bool Device::has_imaging_()
{
    // A missing "VideoNum" counts as 0, which means no imaging.
    return client_->properties().get_int("VideoNum", 0) > 0;
}

bool Device::has_media_()
{
    const Property_List& properties = client_->properties();
    // Media needs only one of the two inputs: for example, AudioNum 1 with VideoNum 0 still gives
    // media.
    return properties.get_int("AudioNum", 0) > 0 || properties.get_int("VideoNum", 0) > 0;
}

bool Device::has_ptz_()
{
    return client_->properties().get_bool("Ptz", false);
}

Device_Information Device::device_information()
{
    Device_Information information;
    information.manufacturer = "Hunt";
    return information;
}

} // namespace Hunt
} // namespace Orbisk

/*
 * Gives Device its base behaviour. The API name comes back empty and the three control accessors
 * return null shared pointers. Every user, reset, information, log and reboot operation throws
 * Poco::NotImplementedException. A caller can therefore tell a missing control by a null pointer
 * and an unsupported operation by the exception.
 */
#include "orbisk/device.h"

#include <Poco/Exception.h>

namespace Orbisk {

Device::~Device() = default;

std::string Device::api_name()
{
    return std::string();
}

// A null pointer means no imaging control, so callers must check it before use; the media and PTZ
// accessors below follow the same rule.
boost::shared_ptr<Imaging_Control> Device::imaging_control()
{
    return boost::shared_ptr<Imaging_Control>();
}

boost::shared_ptr<Media_Control> Device::media_control()
{
    return boost::shared_ptr<Media_Control>();
}

boost::shared_ptr<PTZ_Control> Device::ptz_control()
{
    return boost::shared_ptr<PTZ_Control>();
}

std::vector<User> Device::users()
{
    // Throws rather than returning an empty list, so an empty result is never mistaken for a
    // device with no users.
    throw Poco::NotImplementedException("User list retrieving is not supported");
}

void Device::create_user(const User&, const std::string&)
{
    throw Poco::NotImplementedException("Device user creation is not supported");
}

void Device::delete_user(const std::string&)
{
    throw Poco::NotImplementedException("Device user deletion is not supported");
}

void Device::modify_user(const User&, const std::string&)
{
    throw Poco::NotImplementedException("Device user modification is not supported");
}

void Device::reset_to_factory_defaults(const Reset_Mode&)
{
    throw Poco::NotImplementedException("Reset to factory defaults is not supported");
}

Support_Information Device::support_information()
{
    throw Poco::NotImplementedException("Support information retrieval is not implemented");
}

Device_Information Device::device_information()
{
    throw Poco::NotImplementedException("Device information retrieval is not supported");
}

std::string Device::log_files(const Log_Kind&)
{
    throw Poco::NotImplementedException("Log files content retrieval is not supported");
}

void Device::reboot()
{
    // Like every operation above it, reports that it is unsupported by throwing; it never returns
    // quietly.
    throw Poco::NotImplementedException("Reboot operation is not supported");
}

} // namespace Orbisk

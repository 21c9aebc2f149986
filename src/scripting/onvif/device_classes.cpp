// The classes "Device" and "Imaging": the device service (capabilities,
// identity, clock) and the imaging settings of a video source.
#include "scripting/onvif/method_support.h"
#include "scripting/onvif/onvif_module.h"

#include "onvif/device.h"
#include "onvif/imaging.h"

#include <cstdint>

namespace Orbisk {
namespace Scripting {

namespace {

using Device_Class = Lua_Class<ONVIF::Device>;
using Imaging_Class = Lua_Class<ONVIF::Imaging>;

int new_device(lua_State* state)
{
    const Service_Arguments arguments = check_service_arguments(state);
    // Construction is handed to push_new_object as a lambda, so the wrapper is created only when
    // that helper runs it.
    return push_new_object<ONVIF::Device>(state, [&] {
        return new ONVIF::Device(arguments.url.str(), arguments.user.str(), arguments.password.str(),
                                 arguments.offset);
    });
}

int service_url(lua_State* state)
{
    const Text host = check_text(state, 1);
    // The port is taken modulo 65536.
    const auto port = static_cast<std::uint16_t>(luaL_checkinteger(state, 2));
    // Held in a box on the Lua stack rather than in a C++ local, so Lua's collector frees the
    // string even if the push that follows raises a Lua error.
    std::string& url = push_box<std::string>(state);
    url = ONVIF::Device::service_url(host.str(), port);
    lua_pushlstring(state, url.data(), url.size());
    return 1;
}

int get_capabilities(lua_State* state)
{
    // check_live comes before any Lua allocation, as its contract requires, and keeps the device
    // alive until this call ends.
    ONVIF::Device& device = Device_Class::check_live(state, 1);
    // Every category: the wrapper sends an empty list as All.
    return push_result(state, [&] { return device.GetCapabilities({}); });
}

int get_device_information(lua_State* state)
{
    ONVIF::Device& device = Device_Class::check_live(state, 1);
    return push_result(state, [&] { return device.GetDeviceInformation(); });
}

int get_system_date_and_time(lua_State* state)
{
    ONVIF::Device& device = Device_Class::check_live(state, 1);
    return push_result(state, [&] { return device.GetSystemDateAndTime(); });
}

int get_wsdl_url(lua_State* state)
{
    ONVIF::Device& device = Device_Class::check_live(state, 1);
    return push_result(state, [&] { return device.GetWsdlUrl(); });
}

int new_imaging(lua_State* state)
{
    const Service_Arguments arguments = check_service_arguments(state);
    // The versions are the fifth argument, read after the service arguments.
    const std::vector<ONVIF::OnvifVersion>& versions = check_versions(state, 5);
    return push_new_object<ONVIF::Imaging>(state, [&] {
        return new ONVIF::Imaging(arguments.url.str(), arguments.user.str(), arguments.password.str(),
                                  arguments.offset, versions);
    });
}

int get_imaging_settings(lua_State* state)
{
    ONVIF::Imaging& imaging = Imaging_Class::check_live(state, 1);
    // The object is checked before the token, so a wrong object is the error that gets reported
    // first.
    const Text token = check_text(state, 2);
    return push_result(state, [&] { return imaging.GetImagingSettings(token.str()); });
}

int get_options(lua_State* state)
{
    ONVIF::Imaging& imaging = Imaging_Class::check_live(state, 1);
    const Text token = check_text(state, 2);
    return push_result(state, [&] { return imaging.GetOptions(token.str()); });
}

int set_imaging_settings(lua_State* state)
{
    ONVIF::Imaging& imaging = Imaging_Class::check_live(state, 1);
    const Text token = check_text(state, 2);
    // Read before the settings' box takes the next stack slot.
    const bool force_persistence = lua_toboolean(state, 4);
    const ONVIF::ImagingSettings& settings = check_onvif_value<ONVIF::ImagingSettings>(state, 3);
    // Returns no values to the script; a failure of the call reaches the script through
    // guarded_at_caller.
    imaging.SetImagingSettings(token.str(), settings, force_persistence);
    return 0;
}

// Each entry goes through guarded_at_caller, and each list ends with the null entry that
// luaL_register needs.
const luaL_Reg device_statics[] = {
    {"new", guarded_at_caller<new_device>},
    {"service_url", guarded_at_caller<service_url>},
    {nullptr, nullptr},
};

// "__gc" is registered without the exception boundary, as Lua_Class::gc requires.
const luaL_Reg device_methods[] = {
    {"__gc", Device_Class::gc},
    {"get_capabilities", guarded_at_caller<get_capabilities>},
    {"get_device_information", guarded_at_caller<get_device_information>},
    {"get_system_date_and_time", guarded_at_caller<get_system_date_and_time>},
    {"get_wsdl_url", guarded_at_caller<get_wsdl_url>},
    {nullptr, nullptr},
};

const luaL_Reg imaging_statics[] = {
    {"new", guarded_at_caller<new_imaging>},
    {nullptr, nullptr},
};

const luaL_Reg imaging_methods[] = {
    {"__gc", Imaging_Class::gc},
    {"get_imaging_settings", guarded_at_caller<get_imaging_settings>},
    {"get_options", guarded_at_caller<get_options>},
    {"set_imaging_settings", guarded_at_caller<set_imaging_settings>},
    {nullptr, nullptr},
};

} // namespace

// The class table goes into the table at the top of the stack, or becomes a global when the top is
// not a table.
void register_device_class(lua_State* state)
{
    Device_Class::register_class(state, "Device", device_statics, device_methods);
}

void register_imaging_class(lua_State* state)
{
    Imaging_Class::register_class(state, "Imaging", imaging_statics, imaging_methods);
}

} // namespace Scripting
} // namespace Orbisk

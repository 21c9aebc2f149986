#include "orbisk/device_manager.h"

#include "orbisk/scripts_directory.h"

namespace Orbisk {

std::vector<std::string> Device_Manager::supported_apis()
{
    std::vector<std::string> apis{"Hunt"};
    Scripting::get_scripts(apis);
    for (const char* name : {"Edimax", "LG", "MOBOTIX", "Panasonic i-Pro", "PocketNet", "Samsung",
                             "TRENDnet", "Truen", "UIC", "ONVIF", "ONVIFv1", "ONVIFv2", "PSIA"})
        apis.emplace_back(name);
    return apis;
}

} // namespace Orbisk

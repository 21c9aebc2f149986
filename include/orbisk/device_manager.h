#ifndef ORBISK_DEVICE_MANAGER_H
#define ORBISK_DEVICE_MANAGER_H

#include <string>
#include <vector>

namespace Orbisk {

class Device_Manager {
public:
    // The default API list: "Hunt", the driver scripts, then the built-in
    // families, ONVIF and PSIA.
    static std::vector<std::string> supported_apis();
};

} // namespace Orbisk

#endif

#ifndef OBK_TESTS_EDIMAX_CAMERA_H
#define OBK_TESTS_EDIMAX_CAMERA_H

// An Edimax camera for the driver's tests, answering from the canned answers in tests/data/cgi/edimax.

#include "drivers/edimax/device.h"

#include "cgi_camera.h"

#include <string>
#include <vector>

namespace edimax_test {

inline std::string data_path(const std::string& name)
{
    return cgi_test::data_path("edimax", name);
}

inline std::string param_target(const std::string& group)
{
    return "/camera-cgi/admin/param.cgi?action=list&group=" + group;
}

struct Edimax_Camera : cgi_test::Vendor_Camera<Orbisk::Edimax::Device> {
    explicit Edimax_Camera(const std::string& manifest = "edimax.routes") : Vendor_Camera("edimax", manifest)
    {
    }
};

// The targets of reading the property cache.
inline std::vector<std::string> cache_targets()
{
    std::vector<std::string> targets;
    for (const char* group : {"Brand", "Network.Interface.I0.Active.MACAddress", "Network.RTSP",
                              "Properties.Firmware", "Properties.Image", "Properties.Image.I0",
                              "Properties.Image.I1", "Properties.Image.I2", "Properties.PTZ.PTZ"})
        targets.push_back(param_target(group));
    return targets;
}

} // namespace edimax_test

#endif

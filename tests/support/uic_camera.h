#ifndef OBK_TESTS_UIC_CAMERA_H
#define OBK_TESTS_UIC_CAMERA_H

// A UIC camera for the driver's tests, answering from the canned answers in tests/data/cgi/uic.

#include "drivers/uic/device.h"

#include "cgi_camera.h"

#include <string>
#include <vector>

namespace uic_test {

inline std::string data_path(const std::string& name)
{
    return cgi_test::data_path("uic", name);
}

inline std::string param_target(const std::string& group)
{
    return "/param.cgi?action=list&group=" + group;
}

struct UIC_Camera : cgi_test::Vendor_Camera<Orbisk::UIC::Device> {
    explicit UIC_Camera(const std::string& manifest = "uic.routes") : Vendor_Camera("uic", manifest) {}
};

// The targets of reading the property cache.
inline std::vector<std::string> cache_targets()
{
    return {param_target("Brand.*"), param_target("PTZ.Drivers.*"), param_target("Properties.*")};
}

} // namespace uic_test

#endif

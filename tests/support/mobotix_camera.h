#ifndef OBK_TESTS_MOBOTIX_CAMERA_H
#define OBK_TESTS_MOBOTIX_CAMERA_H

// A MOBOTIX camera for the driver's tests, answering from tests/data/cgi/mobotix.

#include "drivers/mobotix/device.h"

#include "cgi_camera.h"

#include <string>

namespace mobotix_test {

struct MOBOTIX_Camera : cgi_test::Vendor_Camera<Orbisk::MOBOTIX::Device> {
    // An empty manifest name leaves every target to the fallback (404).
    explicit MOBOTIX_Camera(const std::string& manifest = "mobotix.routes")
        : cgi_test::Vendor_Camera<Orbisk::MOBOTIX::Device>("mobotix", manifest)
    {
    }
};

inline std::string list_target(const std::string& section)
{
    return "/control/control?list&section=" + section;
}

inline std::string set_target(const std::string& section, const std::string& pair)
{
    return "/control/control?set&section=" + section + "&" + pair;
}

} // namespace mobotix_test

#endif

#ifndef OBK_TESTS_LG_CAMERA_H
#define OBK_TESTS_LG_CAMERA_H

// An LG camera for the driver's tests: the canned answers in tests/data/cgi/lg.

#include "cgi_camera.h"

#include "drivers/lg/device.h"

#include <string>

namespace lg_test {

inline std::string command_target(const std::string& command_and_parameters)
{
    return "/httpapi?" + command_and_parameters;
}

struct LG_Camera : cgi_test::Vendor_Camera<Orbisk::LG::Device> {
    // An empty manifest name leaves every target to the fallback (404).
    explicit LG_Camera(const std::string& manifest = "lg.routes") : Vendor_Camera("lg", manifest) {}

    // The command's answer replaced by these lines.
    void answer(const std::string& command_and_parameters, const std::string& lines)
    {
        http.route(command_target(command_and_parameters), test_support::Answer::text(lines));
    }
};

// The targets of reading the property cache.
inline std::vector<std::string> cache_targets()
{
    return {command_target("GetDeviceInformation"), command_target("GetFunctionMap&category=audiovideo"),
            command_target("GetRTSPPort"), command_target("GetSpecProfile"), command_target("GetVersion")};
}

} // namespace lg_test

#endif

#ifndef OBK_TESTS_SAMSUNG_CAMERA_H
#define OBK_TESTS_SAMSUNG_CAMERA_H

// A Samsung camera for the driver's tests, answering from tests/data/cgi/samsung; a test may make it
// report another model and TV standard.

#include "drivers/samsung/device.h"

#include "cgi_camera.h"

#include <string>
#include <vector>

namespace samsung_test {

inline std::string about_target(const std::string& action, const std::string& submenu)
{
    return "/cgi-bin/about.cgi?action=" + action + "&msubmenu=" + submenu;
}

// The targets of reading the property cache.
inline std::vector<std::string> cache_targets()
{
    return {about_target("view", "capability"), about_target("view", "about"),
            about_target("view2", "about")};
}

struct Samsung_Camera : cgi_test::Vendor_Camera<Orbisk::Samsung::Device> {
    // An empty manifest name leaves every target to the fallback (404); otherwise the targets without a
    // canned answer are taken with "OK".
    explicit Samsung_Camera(const std::string& manifest = "samsung.routes")
        : cgi_test::Vendor_Camera<Orbisk::Samsung::Device>("samsung", manifest)
    {
        if (!manifest.empty())
            http.set_fallback(test_support::Answer::text("OK\n"));
    }

    // The camera reports this model, with a firmware version, and this TV standard.
    Samsung_Camera& is(const std::string& model, const std::string& broadcasting = "NTSC")
    {
        http.route(about_target("view", "about"),
                   test_support::Answer::text("model: " + model + "\nversion: 1.00\n"));
        http.route(about_target("view2", "about"),
                   test_support::Answer::text("broadcasting: " + broadcasting + "\n"));
        return *this;
    }
};

} // namespace samsung_test

#endif

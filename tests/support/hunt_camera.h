#ifndef OBK_TESTS_HUNT_CAMERA_H
#define OBK_TESTS_HUNT_CAMERA_H

// A Hunt camera for the driver's tests: the canned answers in tests/data/cgi/hunt, and the camera's binary
// stream frames.

#include "cgi_camera.h"

#include "drivers/hunt/device.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hunt_test {

struct Hunt_Camera : cgi_test::Vendor_Camera<Orbisk::Hunt::Device> {
    // An empty manifest name leaves every target to the fallback (404).
    explicit Hunt_Camera(const std::string& manifest = "hunt.routes") : Vendor_Camera("hunt", manifest) {}

    // The resource's answer replaced by this body.
    void answer(const std::string& target, const std::string& body)
    {
        http.route(target, test_support::Answer::text(body));
    }

    // The user accounts refused to every credentials.
    void refuse_users()
    {
        http.route("/GetUser.cgi", test_support::Answer::with_status(401).header("WWW-Authenticate",
                                                                                 "Basic realm=\"users\""));
    }
};

// The targets of reading the property cache.
inline std::vector<std::string> cache_targets()
{
    return {"/GetCameraType.cgi", "/GetNetwork.cgi"};
}

// One frame of the camera's binary stream: "3297", the type at byte 5, the length word at byte 12 (the
// payload's length shifted left by one, the other bits as given), then the payload.
inline std::string stream_frame(unsigned char type, const std::string& payload, std::uint32_t other_bits = 0)
{
    std::string frame = "3297";
    frame += '\x01';
    frame += static_cast<char>(type);
    frame += std::string(6, 'h');
    const std::uint32_t word = static_cast<std::uint32_t>(payload.size()) << 1 | other_bits;
    for (int shift = 0; shift < 32; shift += 8)
        frame += static_cast<char>(word >> shift & 0xff);
    frame += std::string(4, 'h');
    return frame + payload;
}

} // namespace hunt_test

#endif

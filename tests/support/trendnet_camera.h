#ifndef OBK_TESTS_TRENDNET_CAMERA_H
#define OBK_TESTS_TRENDNET_CAMERA_H

// A TRENDnet camera for the driver's tests, answering from tests/data/cgi/trendnet.

#include "drivers/trendnet/device.h"

#include "cgi_camera.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trendnet_test {

struct TRENDnet_Camera : cgi_test::Vendor_Camera<Orbisk::TRENDnet::Device> {
    // A network camera with MJPEG, MPEG-4, PCM audio and pan and tilt; other targets answer 404.
    explicit TRENDnet_Camera(const std::string& manifest = "trendnet.routes")
        : Vendor_Camera("trendnet", manifest)
    {
    }
};

inline std::string param_target(const std::string& group)
{
    return "/cgi/admin/param.cgi?action=list&group=" + group;
}

// The targets of reading the property cache.
inline std::vector<std::string> cache_targets()
{
    return {param_target("General"), param_target("Hardware"), param_target("Properties.Audio"),
            param_target("System"), param_target("System.Info")};
}

// A stream part as the camera frames it: 28 octets of header, the type at octets 8 to 11 (little-endian),
// then the payload.
inline std::string stream_part(std::uint32_t type, const std::string& payload)
{
    std::string part(8, 'x');
    for (int shift = 0; shift < 32; shift += 8)
        part += static_cast<char>(type >> shift & 0xff);
    return part + std::string(16, 'y') + payload;
}

} // namespace trendnet_test

#endif

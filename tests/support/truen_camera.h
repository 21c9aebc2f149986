#ifndef OBK_TESTS_TRUEN_CAMERA_H
#define OBK_TESTS_TRUEN_CAMERA_H

// A Truen camera for the driver's tests, answering from tests/data/cgi/truen.

#include "drivers/truen/device.h"

#include "cgi_camera.h"

#include <string>
#include <vector>

namespace truen_test {

struct Truen_Camera : cgi_test::Vendor_Camera<Orbisk::Truen::Device> {
    // A camera with video, audio and a PTZ head; other targets answer 404.
    explicit Truen_Camera(const std::string& manifest = "truen.routes") : Vendor_Camera("truen", manifest) {}

    // Writes and commands, whatever their target, answered as carried out.
    void accept_commands() { http.set_fallback(test_support::Answer::text("OK\n")); }
};

inline std::string read_target(const std::string& names)
{
    return "/httpapi/ReadParam?action=readparam&" + names;
}

// The targets of reading the property cache.
inline std::vector<std::string> cache_targets()
{
    return {read_target("NET_MAC=0&NET_RTSPPORT=0"), read_target("SER_PTZTYPE=0"),
            read_target("SYS_BOARDID=0&SYS_ISIPCAM=0&SYS_MODELNAME=0&SYS_NUMOFAUDIO=0&SYS_NUMOFSENSOR=0&"
                        "SYS_NUMOFVIDEO=0&SYS_STANDARD=0&SYS_VERSION=0"),
            read_target("VID_CAPDUALRESOLUTION=0&VID_CAPRESOLUTION=0")};
}

} // namespace truen_test

#endif

// ONVIF answers through the service wrappers: the input's first byte chooses the call, the rest is the
// camera's whole HTTP answer to it, which the SOAP bindings read, CheckError judges and the conversions
// turn into records. A call returns its record or throws an ONVIF::Error, and nothing else.
#include "onvif/device.h"
#include "onvif/error.h"
#include "onvif/imaging.h"
#include "onvif/media.h"
#include "onvif/ptz.h"

#include "fake_http_camera.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The services of one camera on loopback, each path answering with the bytes routed to it. The camera
// records every request; a new one now and then keeps a long run's memory flat.
struct Services {
    test_support::Fake_Http_Camera camera;
    std::string base = "http://127.0.0.1:" + std::to_string(camera.port());
    ONVIF::Device device{base + "/device", "admin", "secret", 0};
    ONVIF::Media media{base + "/media", "admin", "secret", 0};
    ONVIF::PTZ ptz20{base + "/ptz", "admin", "secret", 0, {{2, 0}}};
    ONVIF::PTZ ptz10{base + "/ptz", "admin", "secret", 0, {{1, 0}}};
    ONVIF::Imaging imaging20{base + "/imaging", "admin", "secret", 0, {{2, 0}}};
    ONVIF::Imaging imaging10{base + "/imaging", "admin", "secret", 0, {{1, 0}}};
};

struct Call {
    const char* path;
    std::function<void(Services&)> run;
};

const std::vector<Call> calls{
    {"/device", [](Services& s) { s.device.GetCapabilities({}); }},
    {"/device", [](Services& s) { s.device.GetDeviceInformation(); }},
    {"/device", [](Services& s) { s.device.GetSystemDateAndTime(); }},
    {"/media", [](Services& s) { s.media.GetProfiles(); }},
    {"/media", [](Services& s) { s.media.GetVideoSources(); }},
    {"/media", [](Services& s) { s.media.GetVideoEncoderConfigurationOptions("v"); }},
    {"/media", [](Services& s) { s.media.GetAudioEncoderConfigurations(); }},
    {"/media", [](Services& s) { s.media.GetStreamUri(ONVIF::StreamSetup(), "p"); }},
    {"/ptz", [](Services& s) { s.ptz20.GetNodes(); }},
    {"/ptz", [](Services& s) { s.ptz10.GetNodes(); }},
    {"/ptz", [](Services& s) { s.ptz20.GetPresets("p"); }},
    {"/ptz", [](Services& s) { s.ptz20.GetStatus("p"); }},
    {"/ptz", [](Services& s) { s.ptz20.GetConfigurations(); }},
    {"/ptz", [](Services& s) { s.ptz20.GetConfigurationOptions("c"); }},
    {"/imaging", [](Services& s) { s.imaging20.GetImagingSettings("v"); }},
    {"/imaging", [](Services& s) { s.imaging10.GetImagingSettings("v"); }},
    {"/imaging", [](Services& s) { s.imaging20.GetOptions("v"); }},
    {"/imaging", [](Services& s) { s.imaging10.GetOptions("v"); }},
};

Services& services()
{
    static std::unique_ptr<Services> services;
    static unsigned uses = 0;
    if (uses++ % 256 == 0) {
        services.reset();
        services = std::make_unique<Services>();
    }
    return *services;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Call& call = calls[data[0] % calls.size()];
    Services& s = services();
    s.camera.route(call.path, test_support::Answer::raw_bytes(
                                  std::string(reinterpret_cast<const char*>(data) + 1, size - 1)));
    try {
        call.run(s);
    } catch (const ONVIF::Error&) {
        // A transport failure, a SOAP fault or an answer without its record.
    } catch (const std::exception& e) {
        fuzz_support::fail(e.what());
    }
    return 0;
}

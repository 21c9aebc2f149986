#ifndef OBK_TESTS_POCKETNET_CAMERA_H
#define OBK_TESTS_POCKETNET_CAMERA_H

// A 3S IP camera for the PocketNet driver's tests, answering from the canned answers in
// tests/data/cgi/pocketnet.

#include "drivers/pocketnet/device.h"

#include "cgi_camera.h"

#include <string>
#include <vector>

namespace pocketnet_test {

inline std::string data_path(const std::string& name)
{
    return cgi_test::data_path("pocketnet", name);
}

inline std::string param_target(const std::string& group)
{
    return "/param.cgi?action=list&group=" + group;
}

struct PocketNet_Camera : cgi_test::Vendor_Camera<Orbisk::PocketNet::Device> {
    explicit PocketNet_Camera(const std::string& manifest = "pocketnet.routes")
        : Vendor_Camera("pocketnet", manifest)
    {
    }

    // A client of the camera, as its device makes it.
    boost::shared_ptr<Orbisk::PocketNet::Client> client()
    {
        return boost::make_shared<Orbisk::PocketNet::Client>(http.endpoint(), Orbisk::Credentials(),
                                                             boost::posix_time::seconds(10),
                                                             boost::shared_ptr<Poco::Event>());
    }
};

// The targets of reading the property cache.
inline std::vector<std::string> cache_targets()
{
    std::vector<std::string> targets;
    for (const char* group : {"Brand", "ImageSource.I0.Sensor.TVStandard", "Network.RTSP", "Properties.Audio",
                              "Properties.Firmware", "Properties.Hardware", "Properties.Image",
                              "Properties.PTZ", "Properties.RTSP", "System"})
        targets.push_back(param_target(group));
    return targets;
}

} // namespace pocketnet_test

#endif

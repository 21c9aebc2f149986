#ifndef OBK_TESTS_UIC_CAMERA_H
#define OBK_TESTS_UIC_CAMERA_H

// A UIC camera for the driver's tests: the fake HTTP camera answering from the canned answers in
// tests/data/cgi/uic, and the raw request targets the driver sent.

#include "drivers/uic/device.h"

#include "fake_http_camera.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace uic_test {

inline std::string data_path(const std::string& name)
{
    return std::string(OBK_SOURCE_DIR) + "/tests/data/cgi/uic/" + name;
}

inline std::string param_target(const std::string& group)
{
    return "/param.cgi?action=list&group=" + group;
}

struct UIC_Camera {
    test_support::Fake_Http_Camera http;

    // An empty manifest name leaves every target to the fallback (404).
    explicit UIC_Camera(const std::string& manifest = "uic.routes")
    {
        if (!manifest.empty())
            http.load_routes(data_path(manifest));
    }

    boost::shared_ptr<Orbisk::UIC::Device> device(const Orbisk::Credentials& credentials = {})
    {
        return boost::make_shared<Orbisk::UIC::Device>(
            http.endpoint(), credentials, boost::posix_time::seconds(10), boost::shared_ptr<Poco::Event>());
    }

    // The request targets from the first'th request on, in order.
    std::vector<std::string> targets(std::size_t first = 0) const
    {
        std::vector<std::string> targets;
        const auto requests = http.requests();
        for (std::size_t i = first; i < requests.size(); ++i)
            targets.push_back(requests[i].target);
        return targets;
    }
};

// The targets of reading the property cache.
inline std::vector<std::string> cache_targets()
{
    return {param_target("Brand.*"), param_target("PTZ.Drivers.*"), param_target("Properties.*")};
}

} // namespace uic_test

#endif

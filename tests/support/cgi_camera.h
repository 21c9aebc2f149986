#ifndef OBK_TESTS_CGI_CAMERA_H
#define OBK_TESTS_CGI_CAMERA_H

// A camera of one HTTP-CGI family for its driver's tests: the fake HTTP camera answering from the canned
// answers in tests/data/cgi/<family>, and the raw request targets the driver sent.

#include "fake_http_camera.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace test_support {

inline std::string cgi_data_path(const std::string& family, const std::string& name)
{
    return std::string(OBK_SOURCE_DIR) + "/tests/data/cgi/" + family + "/" + name;
}

template <class Device> struct CGI_Camera {
    Fake_Http_Camera http;

    // An empty manifest name leaves every target to the fallback (404).
    CGI_Camera(const std::string& family, const std::string& manifest)
    {
        if (!manifest.empty())
            http.load_routes(cgi_data_path(family, manifest));
    }

    boost::shared_ptr<Device> device(const Orbisk::Credentials& credentials = {})
    {
        return boost::make_shared<Device>(http.endpoint(), credentials, boost::posix_time::seconds(10),
                                          boost::shared_ptr<Poco::Event>());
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

} // namespace test_support

#endif

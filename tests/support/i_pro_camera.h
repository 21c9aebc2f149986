#ifndef OBK_TESTS_I_PRO_CAMERA_H
#define OBK_TESTS_I_PRO_CAMERA_H

// A Panasonic i-Pro camera for the driver's tests: the canned answers in tests/data/cgi/i_pro, with the
// model it reports set by the test.

#include "cgi_camera.h"

#include "drivers/i_pro/device.h"

#include <chrono>
#include <string>

namespace i_pro_test {

const char* const info_target = "/cgi-bin/getinfo?FILE=1";
const char* const uid_target = "/cgi-bin/getuid?reply=info&vcodec=jpeg&FILE=2";

struct I_Pro_Camera : cgi_test::Vendor_Camera<Orbisk::Panasonic::i_Pro::Device> {
    // An empty manifest name leaves every target to the fallback (404).
    explicit I_Pro_Camera(const std::string& manifest = "ns954.routes") : Vendor_Camera("i_pro", manifest) {}

    // The camera reports this model name and nothing else.
    void report_model(const std::string& name)
    {
        http.route(info_target, test_support::Answer::text("NAME=" + name + "\n"));
    }

    // A client of the camera, as the device makes it.
    boost::shared_ptr<Orbisk::Panasonic::i_Pro::Client> client()
    {
        return boost::make_shared<Orbisk::Panasonic::i_Pro::Client>(http.endpoint(), Orbisk::Credentials(),
                                                                    boost::posix_time::seconds(10),
                                                                    boost::shared_ptr<Poco::Event>());
    }
};

// The JPEG stream of a camera: small pictures, one per pause, until the session goes.
inline test_support::Answer pictures(std::chrono::milliseconds pause, std::size_t size = 200)
{
    return test_support::Answer::endless(
        test_support::multipart_head("frame"),
        [size](unsigned i) {
            return test_support::multipart_part("frame", "image/jpeg",
                                                std::string(size, static_cast<char>('a' + i % 26)));
        },
        pause);
}

} // namespace i_pro_test

#endif

#ifndef OBK_TESTS_TEST_CAMERA_H
#define OBK_TESTS_TEST_CAMERA_H

#include "fake_http_camera.h"
#include "rtsp_test_server.h"

#include <string>
#include <vector>

namespace test_support {

// A camera on 127.0.0.1, with ephemeral ports, that obk_test can be pointed
// at: the program obk_test_camera and the end-to-end tests run it.
//
// Its faces:
//   RTSP  rtsp_url(): H.264 video and G.711 mu-law audio (the RTSP test
//         server's "/av" mount; its other standard mounts are served too);
//   HTTP  http_url(): a multipart/x-mixed-replace stream of JPEG pictures,
//         10 a second, each viewer with pictures of its own.
// Further faces (a control interface) register their routes on http() and
// add their line to urls().
class Test_Camera {
public:
    struct Url {
        std::string kind; // "rtsp", "http"
        std::string url;
    };

    // Listening once constructed; throws std::runtime_error when a server
    // cannot start.
    Test_Camera();
    ~Test_Camera();
    Test_Camera(const Test_Camera&) = delete;
    Test_Camera& operator=(const Test_Camera&) = delete;

    std::string rtsp_url() const;
    std::string http_url() const;
    // Every stream the camera offers, in the order the program prints them.
    std::vector<Url> urls() const;

    RTSP_Test_Server& rtsp() { return rtsp_; }
    Fake_Http_Camera& http() { return http_; }

    // The request target of the multipart stream.
    static const char* const multipart_target;

private:
    RTSP_Test_Server rtsp_;
    Fake_Http_Camera http_;
};

// An endless multipart/x-mixed-replace answer of live JPEG pictures, one
// part each, until the viewer goes or the camera stops.
Answer multipart_jpeg_stream();

} // namespace test_support

#endif

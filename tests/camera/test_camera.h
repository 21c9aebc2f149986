#ifndef OBK_TESTS_TEST_CAMERA_H
#define OBK_TESTS_TEST_CAMERA_H

#include "fake_http_camera.h"
#include "fake_onvif_camera.h"
#include "fake_psia_camera.h"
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
//         10 a second, each viewer with pictures of its own;
//   ONVIF onvif_url(): the device service of an ONVIF camera (device, media,
//         imaging and PTZ services, no credentials asked) on the same HTTP
//         port, whose one profile streams the RTSP face's "/av" mount: what
//         it reports matches what that mount sends (H.264 at 160x120 and 10
//         frames a second, G.711 mu-law at 8 kHz).
//   PSIA  psia_url(): a PSIA camera (system, video, audio, streaming and PTZ
//         resources, no credentials asked) on an HTTP port of its own, so
//         that the default API list finds the ONVIF face first; its
//         streaming channel "1" streams the RTSP face's mount
//         "/PSIA/Streaming/channels/1", the same media as "/av", and reports
//         only that media's size.
// Further faces register their routes on http() and add their line to
// urls().
class Test_Camera {
public:
    struct Url {
        std::string kind; // "rtsp", "http", "onvif", "psia"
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
    std::string onvif_url() const;
    // "http://127.0.0.1:<port>/PSIA", the root of the PSIA resources.
    std::string psia_url() const;
    // Every stream the camera offers, in the order the program prints them.
    std::vector<Url> urls() const;

    RTSP_Test_Server& rtsp() { return rtsp_; }
    Fake_Http_Camera& http() { return onvif_.http(); }
    Fake_Onvif_Camera& onvif() { return onvif_; }
    Fake_Psia_Camera& psia() { return psia_; }

    // The request target of the multipart stream.
    static const char* const multipart_target;

private:
    RTSP_Test_Server rtsp_;
    // Its HTTP server serves the multipart stream too.
    Fake_Onvif_Camera onvif_;
    Fake_Psia_Camera psia_;
};

// An endless multipart/x-mixed-replace answer of live JPEG pictures, one
// part each, until the viewer goes or the camera stops.
Answer multipart_jpeg_stream();

} // namespace test_support

#endif

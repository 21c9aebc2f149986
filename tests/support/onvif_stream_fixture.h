#ifndef OBK_TESTS_ONVIF_STREAM_FIXTURE_H
#define OBK_TESTS_ONVIF_STREAM_FIXTURE_H

#include "fake_onvif_camera.h"
#include "rtsp_test_server.h"

#include <gtest/gtest.h>

#include <string>

namespace test_support {

// A fake ONVIF camera that hands out the stream of a real RTSP server. Its
// stream URI names an address that the tests cannot reach, with the
// server's port: a client must put the camera's own host in. Camera and
// server take the same user and password, the server by digest.
class Onvif_Stream_Fixture : public testing::Test {
protected:
    static const std::string user;
    // Every character that means something in a URL's authority.
    static const std::string password;

    Onvif_Stream_Fixture();

    // "rtsp://192.0.2.1:<server port>/av", as the camera hands it out.
    std::string camera_stream_uri() const;
    // The same with the camera's host, where the stream really is.
    std::string stream_url() const;
    // True when some SETUP asked for RTP over the RTSP connection.
    bool set_up_over_tcp() const;

    RTSP_Test_Server server;
    Fake_Onvif_Camera camera;
};

} // namespace test_support

#endif

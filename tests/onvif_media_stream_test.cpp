// Threaded: also run under ThreadSanitizer.
// Runs GStreamer.
// Streams of the ONVIF driver: the camera's stream URI with the camera's own host put in and the user's
// credentials percent-encoded into it, played by the RTSP layer from a real RTSP server.

#include "../src/onvif_device.h"

#include "orbisk/root.h"

#include "fake_onvif_camera.h"
#include "log_capture.h"
#include "recording_listener.h"
#include "rtsp_test_server.h"

#include <Poco/Exception.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace test_support;
using testing::HasSubstr;

namespace {

// The same user and password go to the RTSP server, the fake camera and the device, and the
// password must never appear in the log.
const std::string user = "admin";
// Every character that means something in a URL's authority.
const std::string password = "p@ss:w/rd#%?";

// Hands the frames of the listener's frame operations to the recorder.
class Frame_Listener : public Recording_Listener {
public:
    // Each callback is taken once from frames() by stream name, and the overrides forward into it,
    // so waits and counts by "video" or "audio" see exactly these frames.
    Frame_Listener() : video_(frames("video")), audio_(frames("audio")) {}
    void on_video_frame(const Orbisk::Frame& frame) override { video_(frame); }
    void on_audio_frame(const Orbisk::Frame& frame) override { audio_(frame); }

private:
    Orbisk::Frame_Callback video_;
    Orbisk::Frame_Callback audio_;
};

// The RTSP server demands digest authentication with the same user and password the device is
// given.
RTSP_Test_Server::Options server_options()
{
    RTSP_Test_Server::Options options;
    options.auth = RTSP_Test_Server::Auth::digest;
    options.user = user;
    options.password = password;
    return options;
}

class Media_Stream_Test : public testing::Test {
protected:
    // The server starts first so its port is known for the stream URI the fake camera will return,
    // and the camera's credentials and state are set before the device is made from its endpoint.
    Media_Stream_Test() : server(server_options())
    {
        server.start();
        camera.set_credentials(user, password);
        // The camera names an address that the test cannot reach; only its port is the server's.
        const std::string uri = "rtsp://192.0.2.1:" + std::to_string(server.port()) + "/av";
        camera.edit([uri](Onvif_State& state) { state.stream_uri = uri; });
        // The device gets the camera's endpoint, the shared credentials, a 30-second timeout and a
        // default Cancel_Event.
        device.reset(new Orbisk::ONVIF::Device(camera.endpoint(), Orbisk::Credentials(user, password),
                                               boost::posix_time::seconds(30), Orbisk::Cancel_Event(),
                                               ONVIF::OnvifVersion{0, 0}));
        control = device->media_control();
    }

    // After each test, no captured message may hold the password raw or percent-encoded, where @
    // becomes %40 and so the encoded form starts p%40ss.
    void TearDown() override
    {
        for (const Orbisk::Log_Message& message : log.messages()) {
            EXPECT_EQ(message.text.find(password), std::string::npos) << message.text;
            EXPECT_EQ(message.text.find("p%40ss"), std::string::npos) << message.text;
        }
    }

    RTSP_Test_Server server;
    Fake_Onvif_Camera camera;
    Log_Capture log;
    Orbisk::Root root;
    boost::shared_ptr<Orbisk::ONVIF::Device> device;
    boost::shared_ptr<Orbisk::Media_Control> control;
};

TEST_F(Media_Stream_Test, VideoPlaysFromTheCamerasHostWithTheUsersCredentials)
{
    ASSERT_TRUE(control);
    Frame_Listener listener;
    {
        // The session is released at the end of this block, before the recorded requests are
        // inspected.
        const auto session = control->start_video_stream(listener, Orbisk::udp);
        ASSERT_TRUE(session);
        EXPECT_TRUE(listener.wait_for_frames("video", 3));
    }
    const auto asked = camera.requests("GetStreamUri");
    ASSERT_EQ(asked.size(), 1u);
    // Exactly one GetStreamUri is sent, for profile_1, asking for RTP unicast over UDP as the udp
    // argument chose.
    EXPECT_EQ(asked[0].text("ProfileToken"), "profile_1");
    EXPECT_EQ(asked[0].text("StreamSetup/Stream"), "RTP-Unicast");
    EXPECT_EQ(asked[0].text("StreamSetup/Transport/Protocol"), "UDP");

    const std::string base = "rtsp://127.0.0.1:" + std::to_string(server.port()) + "/av";
    bool described = false;
    for (const RTSP_Request_Record& request : server.requests()) {
        if (request.method == "DESCRIBE" && request.authorization_scheme == "Digest") {
            described = true;
            EXPECT_EQ(request.uri, base);
        }
    }
    EXPECT_TRUE(described) << "the server's digest challenge was answered with the password";
    EXPECT_EQ(listener.frame_count("audio"), 0u) << "the video stream asks for video alone";
    // The log shows the URI as the device gave it next to the rewritten URL, and neither holds
    // credentials.
    EXPECT_TRUE(log.contains("Starting video stream, media URI from device \"rtsp://192.0.2.1:" +
                             std::to_string(server.port()) + "/av\", stream URL \"" + base + "\""));
}

TEST_F(Media_Stream_Test, AudioPlaysOverTcpFromTheSameProfile)
{
    Frame_Listener listener;
    {
        const auto session = control->start_audio_stream(listener, Orbisk::tcp);
        EXPECT_TRUE(listener.wait_for_frames("audio", 3));
    }
    EXPECT_EQ(camera.requests("GetStreamUri").at(0).text("StreamSetup/Transport/Protocol"), "TCP");
    bool interleaved = false;
    // Interleaved TCP is detected by any SETUP whose Transport header mentions TCP.
    for (const RTSP_Request_Record& request : server.requests()) {
        interleaved =
            interleaved || (request.method == "SETUP" && request.transport.find("TCP") != std::string::npos);
    }
    EXPECT_TRUE(interleaved);
    EXPECT_EQ(listener.frame_count("video"), 0u);
}

TEST_F(Media_Stream_Test, CameraThatRefusesTheUriFailsTheStart)
{
    // A sender fault on GetStreamUri comes back as a Poco::RuntimeException carrying the fault's
    // reason text, and it is logged under the method's qualified name.
    camera.fail("GetStreamUri",
                Soap_Fault::sender("ter:InvalidArgVal", "ter:InvalidStreamSetup", "no stream"));
    Frame_Listener listener;
    try {
        control->start_video_stream(listener, Orbisk::udp);
        FAIL() << "no exception";
    } catch (const Poco::RuntimeException& e) {
        EXPECT_EQ(e.message(), "no stream");
    }
    EXPECT_TRUE(log.contains("Orbisk::ONVIF::Media_Control::start_video_stream: no stream"));
}

TEST_F(Media_Stream_Test, SelectedConfigurationThenItsStream)
{
    Frame_Listener listener;
    // The configuration must reach the camera as JPEG with a frame rate limit of 10 before the
    // stream URI is requested.
    const Orbisk::Video_Encoder_Config config("video_encoder_1", Orbisk::MJPEG,
                                              Orbisk::Video_Resolution(640, 480), 0.5f,
                                              Orbisk::Rate_Control(10, 0, Orbisk::vbr));
    {
        const auto session =
            control->start_video_stream(control->video_sources().at(0), config, listener, Orbisk::udp);
        EXPECT_TRUE(listener.wait_for_frames("video", 1));
    }
    const Fake_Video_Encoder_Configuration written = camera.state().video_encoder_configurations[0];
    EXPECT_EQ(written.encoding, "JPEG");
    EXPECT_EQ(written.frame_rate_limit, 10);
    const std::vector<std::string> operations = camera.operations();
    // Comparing the iterators compares positions, so the first SetVideoEncoderConfiguration must
    // come before the first GetStreamUri.
    const auto set = std::find(operations.begin(), operations.end(), "SetVideoEncoderConfiguration");
    const auto uri = std::find(operations.begin(), operations.end(), "GetStreamUri");
    EXPECT_LT(set, uri);
}

} // namespace

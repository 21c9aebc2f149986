// Threaded: also run under ThreadSanitizer.
// Runs GStreamer.
// Streams of the ONVIF driver: the camera's stream URI with the camera's own host put in and the user's
// credentials percent-encoded into it, played by the RTSP layer from a real RTSP server.

#include "drivers/onvif/device.h"

#include "orbisk/root.h"

#include "log_capture.h"
#include "onvif_stream_fixture.h"
#include "recording_listener.h"

#include <Poco/Exception.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace test_support;
using testing::HasSubstr;

namespace {

// Fixture that builds a real ONVIF Device against the fixture's camera endpoint with the fixture's
// user and password. It takes the device's media control once, so each test starts streams from
// the same control.
class Media_Stream_Test : public Onvif_Stream_Fixture {
protected:
    Media_Stream_Test()
    {
        // The Device is built in the constructor body, after every member is initialised. Log
        // capture and the Root are therefore already live while the device is constructed.
        device.reset(new Orbisk::ONVIF::Device(camera.endpoint(), Orbisk::Credentials(user, password),
                                               boost::posix_time::seconds(30), Orbisk::Cancel_Event(),
                                               ONVIF::OnvifVersion{0, 0}));
        // Only the first test asserts that the control exists. The other tests call through it
        // directly and assume media_control() returned one.
        control = device->media_control();
    }

    // Every message captured during the test is scanned for the plain password and for its
    // percent-encoded spelling "p%40ss". Neither form may appear in the log, even though the
    // credentials are written into the stream URL.
    void TearDown() override
    {
        for (const Orbisk::Log_Message& message : log.messages()) {
            EXPECT_EQ(message.text.find(password), std::string::npos) << message.text;
            EXPECT_EQ(message.text.find("p%40ss"), std::string::npos) << message.text;
        }
    }

    Log_Capture log;
    Orbisk::Root root;
    boost::shared_ptr<Orbisk::ONVIF::Device> device;
    boost::shared_ptr<Orbisk::Media_Control> control;
};

TEST_F(Media_Stream_Test, VideoPlaysFromTheCamerasHostWithTheUsersCredentials)
{
    ASSERT_TRUE(control);
    Recording_Listener listener;
    {
        // The session lives only inside this block. The request checks after the closing brace run
        // once it has been released.
        const auto session = control->start_video_stream(listener, Orbisk::udp);
        ASSERT_TRUE(session);
        EXPECT_TRUE(listener.wait_for_frames("video", 3));
    }
    // Exactly one GetStreamUri is expected. Its StreamSetup must name the "profile_1" token,
    // RTP-Unicast and UDP, which is what Orbisk::udp maps to.
    const auto asked = camera.requests("GetStreamUri");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text("ProfileToken"), "profile_1");
    EXPECT_EQ(asked[0].text("StreamSetup/Stream"), "RTP-Unicast");
    EXPECT_EQ(asked[0].text("StreamSetup/Transport/Protocol"), "UDP");

    // The loop only checks DESCRIBE requests that answered with Digest, and each of them must
    // target the fixture's stream_url().
    const std::string base = stream_url();
    bool described = false;
    for (const RTSP_Request_Record& request : server.requests()) {
        if (request.method == "DESCRIBE" && request.authorization_scheme == "Digest") {
            described = true;
            EXPECT_EQ(request.uri, base);
        }
    }
    // Without this flag the loop above would pass when no Digest answer was sent at all.
    EXPECT_TRUE(described) << "the server's digest challenge was answered with the password";
    EXPECT_EQ(listener.frame_count("audio"), 0u) << "the video stream asks for video alone";
    // The log line names both the URI the device returned and the URL actually played. Neither may
    // contain the password, as TearDown checks.
    EXPECT_TRUE(log.contains("Starting video stream, media URI from device \"" + camera_stream_uri() +
                             "\", stream URL \"" + base + "\""));
}

TEST_F(Media_Stream_Test, AudioPlaysOverTcpFromTheSameProfile)
{
    Recording_Listener listener;
    {
        const auto session = control->start_audio_stream(listener, Orbisk::tcp);
        EXPECT_TRUE(listener.wait_for_frames("audio", 3));
    }
    // Orbisk::tcp reaches the camera as Protocol "TCP" in the first GetStreamUri.
    EXPECT_EQ(camera.requests("GetStreamUri").at(0).text("StreamSetup/Transport/Protocol"), "TCP");
    EXPECT_TRUE(set_up_over_tcp());
    EXPECT_EQ(listener.frame_count("video"), 0u);
}

TEST_F(Media_Stream_Test, CameraThatRefusesTheUriFailsTheStart)
{
    // A SOAP sender fault's text "no stream" becomes the message of the Poco::RuntimeException. It
    // is also logged, prefixed with the throwing method's qualified name.
    camera.fail("GetStreamUri",
                Soap_Fault::sender("ter:InvalidArgVal", "ter:InvalidStreamSetup", "no stream"));
    Recording_Listener listener;
    try {
        control->start_video_stream(listener, Orbisk::udp);
        FAIL() << "no exception";
    } catch (const Poco::RuntimeException& e) {
        EXPECT_EQ(e.message(), "no stream");
    }
    EXPECT_TRUE(log.contains("Orbisk::ONVIF::Media_Control::start_video_stream: no stream"));
}

// The camera names the scheme of its stream. RTSP tunnelled over HTTP would
// read the server's answers without a bound: the address is refused before
// anything reaches the server.
TEST_F(Media_Stream_Test, TunnelledStreamUriIsRefusedBeforeAnythingIsSent)
{
    // Only the scheme differs from a playable address; the port is the real server's. A refusal
    // therefore cannot come from an unreachable host.
    const std::string tunnelled = "rtsph://192.0.2.1:" + std::to_string(server.port()) + "/av";
    camera.edit([tunnelled](Onvif_State& state) { state.stream_uri = tunnelled; });
    Recording_Listener listener;
    // The start itself does not throw. The refusal arrives later as a single "network_error" event
    // with code -1 and a message naming the scheme.
    const auto session = control->start_video_stream(listener, Orbisk::udp);
    ASSERT_TRUE(listener.wait_for_event("network_error")) << testing::PrintToString(listener.events());
    EXPECT_EQ(listener.events(), std::vector<std::string>{"network_error -1 RTSP tunnelled over HTTP (scheme "
                                                          "\"rtsph\") is not supported"});
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(Media_Stream_Test, SelectedConfigurationThenItsStream)
{
    Recording_Listener listener;
    // The configuration asks for MJPEG and a first Rate_Control value of 10. The camera must then
    // hold encoding "JPEG" and frame_rate_limit 10.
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
    // std::find gives the first occurrence of each operation. The encoder configuration must be
    // written before the stream URI is requested.
    const auto set = std::find(operations.begin(), operations.end(), "SetVideoEncoderConfiguration");
    const auto uri = std::find(operations.begin(), operations.end(), "GetStreamUri");
    EXPECT_LT(set, uri);
}

} // namespace

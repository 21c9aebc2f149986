// Runs GStreamer.
// Streams of the PSIA driver: the streaming channel's RTSP address on the camera's host and the channel's
// port, with the user's credentials percent-encoded into it, played from a real RTSP server that asks for
// Basic authentication.

#include "drivers/psia/device.h"

#include "orbisk/root.h"

#include "fake_psia_camera.h"
#include "log_capture.h"
#include "psia_documents.h"
#include "recording_listener.h"
#include "rtsp_test_server.h"
#include "xml_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace test_support;

namespace {

// The user and password are given to the device and also demanded by the RTSP server, so a stream
// only plays if the driver carries both through to its RTSP requests.
const std::string user = "admin";
// Every character that means something in a URL's authority.
const std::string password = "p@ss:w/rd#%?";
// The same path is both the RTSP server's mount and the channel resource the fake camera answers
// for, so an answer set on it meets the driver's channel update.
const std::string mount = "/PSIA/Streaming/channels/1";

// Builds server settings that demand Basic authentication with exactly these credentials.
RTSP_Test_Server::Options basic_options()
{
    RTSP_Test_Server::Options options;
    options.auth = RTSP_Test_Server::Auth::basic;
    options.user = user;
    options.password = password;
    return options;
}

// Each test gets a fresh RTSP server, fake camera and log capture. Members are built in
// declaration order, so the log capture exists before the server, camera and device, and is
// destroyed after them.
class Psia_Media_Stream : public testing::Test {
protected:
    // The channel list is built from the port the server reports once started, which is how the
    // driver is pointed at this server rather than at the fake camera.
    Psia_Media_Stream() : server(basic_options()), camera(0)
    {
        // The mount offers an H.264 video track and a PCMU audio track, so the one channel can be
        // asked for in either role.
        server.add_mount(mount, RTSP_Test_Server::h264_video() + " " + RTSP_Test_Server::pcmu_audio("pay1"));
        server.start();
        camera.set_document("/PSIA/Streaming/channels",
                            psia_documents::streaming_channel_list(server.port()));
    }

    // Builds a new device on each call and drops any earlier one, with a 30 second timeout and a
    // default cancel event. Tests that change the camera's documents call this afterwards.
    boost::shared_ptr<Orbisk::Media_Control> control()
    {
        device.reset(new Orbisk::PSIA::Device(camera.endpoint(), Orbisk::Credentials(user, password),
                                              boost::posix_time::seconds(30), Orbisk::Cancel_Event()));
        return device->media_control();
    }

    // After every test, no captured log line may hold the password, either as written or with its
    // '@' percent-encoded as %40. Both the plain and the encoded credentials are kept out of the
    // logs.
    void TearDown() override
    {
        for (const Orbisk::Log_Message& message : log.messages()) {
            EXPECT_EQ(message.text.find(password), std::string::npos) << message.text;
            EXPECT_EQ(message.text.find("p%40ss"), std::string::npos) << message.text;
        }
    }

    Log_Capture log;
    RTSP_Test_Server server;
    Fake_Psia_Camera camera;
    Orbisk::Root root;
    boost::shared_ptr<Orbisk::PSIA::Device> device;
};

// Plays video over UDP from a channel that is already enabled. The session's scope closes the
// stream before the requests are inspected.
TEST_F(Psia_Media_Stream, VideoPlaysAtTheChannelsAddressWithBasicCredentials)
{
    const auto media = control();
    ASSERT_TRUE(media);
    Recording_Listener listener;
    {
        const auto session = media->start_video_stream(listener, Orbisk::udp);
        ASSERT_TRUE(session);
        EXPECT_TRUE(listener.wait_for_frames("video", 3));
    }
    EXPECT_TRUE(camera.requests("PUT").empty()) << "an enabled channel is not written";
    // At least one DESCRIBE must carry Basic credentials, and each such DESCRIBE must name the
    // server's own address for the mount.
    bool described = false;
    for (const RTSP_Request_Record& request : server.requests())
        if (request.method == "DESCRIBE" && request.authorization_scheme == "Basic") {
            described = true;
            EXPECT_EQ(request.uri, server.url(mount));
        }
    EXPECT_TRUE(described);
    // Only video was asked for, so no audio frames reach the listener even though the mount offers
    // audio.
    EXPECT_EQ(listener.frame_count("audio"), 0u);
}

// The camera's channel has no unicast part and its audio disabled. An audio start over TCP must
// first write the channel back with both enabled, and only then play.
TEST_F(Psia_Media_Stream, AudioStartEnablesTheChannelFirst)
{
    std::string channels = psia_documents::streaming_channel_list(server.port());
    const std::string unicast_begin = "<Unicast>";
    const std::string unicast_end = "</Unicast>\n";
    const auto begin = channels.find(unicast_begin);
    // Erases from the opening tag through the closing tag and its newline. With the opening tag at
    // 100 and the closing one at 180, 180 + 11 - 100 = 91 characters go.
    channels.erase(begin, channels.find(unicast_end) + unicast_end.size() - begin);
    const std::string audio_enabled = "<Audio>\n<enabled>true</enabled>";
    channels.replace(channels.find(audio_enabled), audio_enabled.size(), "<Audio>\n<enabled>false</enabled>");
    camera.set_document("/PSIA/Streaming/channels", channels);

    const auto media = control();
    Recording_Listener listener;
    {
        const auto session = media->start_audio_stream(listener, Orbisk::tcp);
        ASSERT_TRUE(session);
        EXPECT_TRUE(listener.wait_for_frames("audio", 3));
    }
    const auto puts = camera.requests("PUT");
    ASSERT_EQ(puts.size(), 1u);
    const Xml_Element written = parse_xml(puts[0].body);
    EXPECT_EQ(written.text_at("Transport/Unicast/enabled"), "true");
    EXPECT_EQ(written.text_at("Audio/enabled"), "true");
    EXPECT_TRUE(log.contains("Streaming channel changed, updating"));

    // Remembered once accepted: a second start writes nothing.
    {
        const auto session = media->start_audio_stream(listener, Orbisk::tcp);
        EXPECT_TRUE(session);
    }
    EXPECT_EQ(camera.requests("PUT").size(), 1u);
}

// One channel serves both roles. Its audio, video and unicast parts are common to the two roles, but each
// role enables the channel itself: after an audio start has enabled it, the first video start writes it once
// more, with the audio part as the audio start left it. A unicast part that the camera's channel lacked is
// made by each role for itself.
TEST_F(Psia_Media_Stream, OneChannelInBothRolesSharesItsParts)
{
    struct Case {
        const char* name;
        std::string from;
        std::string to;
        // PUTs after an audio start and then a video start.
        std::size_t puts;
    };
    // The expected PUT counts follow from the rule above. A disabled channel or a missing unicast
    // part costs each role a write (2). A unicast part that the audio start re-enabled leaves the
    // video start nothing to write (1).
    const std::vector<Case> cases = {
        {"disabled channel", "<enabled>true</enabled>\n<Transport>", "<enabled>false</enabled>\n<Transport>",
         2},
        {"disabled unicast part", "<Unicast>\n<enabled>true</enabled>", "<Unicast>\n<enabled>false</enabled>",
         1},
        {"no unicast part",
         "<Unicast>\n<enabled>true</enabled>\n<interfaceID>eth0</interfaceID>\n"
         "<rtpTransportType>RTP/UDP</rtpTransportType>\n</Unicast>\n",
         "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string channels = psia_documents::streaming_channel_list(server.port());
        channels.replace(channels.find(c.from), c.from.size(), c.to);
        // Audio is disabled in every case, so the audio start always writes exactly once.
        const std::string audio_enabled = "<Audio>\n<enabled>true</enabled>";
        channels.replace(channels.find(audio_enabled), audio_enabled.size(),
                         "<Audio>\n<enabled>false</enabled>");
        camera.set_document("/PSIA/Streaming/channels", channels);
        const auto media = control();
        // The fake camera keeps the PUTs of earlier cases, so counts are taken relative to this.
        const std::size_t before = camera.requests("PUT").size();
        Recording_Listener listener;
        EXPECT_TRUE(media->start_audio_stream(listener, Orbisk::tcp));
        EXPECT_EQ(camera.requests("PUT").size(), before + 1);
        EXPECT_TRUE(media->start_video_stream(listener, Orbisk::tcp));
        const auto puts = camera.requests("PUT");
        ASSERT_EQ(puts.size(), before + c.puts);
        // The last write, whichever role made it, must have the channel, its unicast part and its
        // audio all enabled.
        const Xml_Element written = parse_xml(puts.back().body);
        EXPECT_EQ(written.text_at("enabled"), "true");
        EXPECT_EQ(written.text_at("Transport/Unicast/enabled"), "true");
        EXPECT_EQ(written.text_at("Audio/enabled"), "true");

        // These sessions are temporaries destroyed at once. Only the absence of new PUTs is
        // checked.
        EXPECT_TRUE(media->start_audio_stream(listener, Orbisk::tcp));
        EXPECT_TRUE(media->start_video_stream(listener, Orbisk::tcp));
        EXPECT_EQ(camera.requests("PUT").size(), before + c.puts) << "both roles remembered what they wrote";
    }
}

// The channel is disabled, so a video start must write it, and the camera refuses that write with
// status 400.
TEST_F(Psia_Media_Stream, ARefusedUpdateIsLoggedAndGivesNoStream)
{
    std::string channels = psia_documents::streaming_channel_list(server.port());
    // 23 is the length of <enabled>true</enabled>. Only its first occurrence in the document is
    // replaced.
    channels.replace(channels.find("<enabled>true</enabled>"), 23, "<enabled>false</enabled>");
    camera.set_document("/PSIA/Streaming/channels", channels);
    camera.set_answer(mount, Answer::with_status(400));
    const auto media = control();
    Recording_Listener listener;
    EXPECT_FALSE(media->start_video_stream(listener, Orbisk::udp));
    EXPECT_TRUE(log.contains("Orbisk::PSIA::Media_Control::start_video_stream: "));
    // The refused write ends the start before any RTSP request reaches the server.
    EXPECT_EQ(server.count("DESCRIBE"), 0u);
}

} // namespace

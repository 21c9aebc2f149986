// Runs GStreamer.
// Serves RTSP on port 554.
#include "truen_camera.h"

#include "log_capture.h"
#include "precondition_checks.h"
#include "recording_listener.h"
#include "rtsp_test_server.h"
#include "test_camera.h"

#include "orbisk/root.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <tuple>

namespace {

using namespace Orbisk;
using test_support::Answer;
using test_support::Log_Capture;
using test_support::Recording_Listener;
using test_support::RTSP_Test_Server;
using truen_test::read_target;
using truen_test::Truen_Camera;

// Read request for the network group that carries the RTSP port.
const std::string net_target = read_target("NET_MAC=0&NET_RTSPPORT=0");
// Read request for the two resolution bit words: VID_CAPRESOLUTION gives the H264 configurations
// and VID_CAPDUALRESOLUTION the MJPEG ones.
const std::string vid_target = read_target("VID_CAPDUALRESOLUTION=0&VID_CAPRESOLUTION=0");

// Throws instead of returning an empty pointer, so a test without a media control fails at once
// rather than dereferencing null.
boost::shared_ptr<Orbisk::Media_Control> media_of(Truen_Camera& camera)
{
    auto media = camera.device()->media_control();
    if (!media)
        throw std::runtime_error("no media control");
    return media;
}

// The fixture takes the control through Device::media_control and names it `media`.
class Truen_Media : public cgi_test::Control_Test<Truen_Camera, Orbisk::Media_Control> {
protected:
    Truen_Media() : Control_Test(&Orbisk::Device::media_control) {}

    boost::shared_ptr<Orbisk::Media_Control>& media = control;
};

// --- lists -----------------------------------------------------------------------------------

TEST(Truen_Media_Lists, one_configuration_per_bit_h264_before_mjpeg)
{
    Truen_Camera camera;
    Log_Capture capture;
    auto media = media_of(camera);
    // The canned bit words give three configurations. The token is "h" or "m" followed by the bit
    // index, and every H264 entry comes before any MJPEG one.
    const std::vector<Video_Encoder_Config> configs = media->video_encoder_configs();
    ASSERT_EQ(configs.size(), 3u);
    const std::vector<std::tuple<std::string, Video_Encoding, Video_Resolution>> expected{
        {"h0", H264, Video_Resolution(720, 480)},
        {"h2", H264, Video_Resolution(352, 480)},
        {"m2", MJPEG, Video_Resolution(352, 480)}};
    for (std::size_t i = 0; i < configs.size(); ++i) {
        EXPECT_EQ(configs[i].token, std::get<0>(expected[i]));
        EXPECT_EQ(configs[i].encoding, std::get<1>(expected[i]));
        EXPECT_EQ(configs[i].resolution, std::get<2>(expected[i]));
        EXPECT_FLOAT_EQ(configs[i].quality, 0.75f);
    }
    // A second call gives the same list in the same order.
    EXPECT_EQ(media->video_encoder_configs()[2].token, "m2");
    EXPECT_TRUE(capture.contains("1 audio configs, 3 video configs"));
}

TEST(Truen_Media_Lists, bits_beyond_the_table_stand_for_nothing)
{
    struct Case {
        const char* answer;
        std::size_t count;
        const char* last;
    };
    // 393216 is bits 17 and 18; -1 sets every bit of the word.
    for (const Case& c : {Case{"VID_CAPRESOLUTION=393216\n", 1, "h17"},
                          Case{"VID_CAPRESOLUTION=-1\nVID_CAPDUALRESOLUTION=-2147483648\n", 18, "h17"}}) {
        Truen_Camera camera;
        camera.http.route(vid_target, Answer::text(c.answer));
        const std::vector<Video_Encoder_Config> configs = media_of(camera)->video_encoder_configs();
        ASSERT_EQ(configs.size(), c.count) << c.answer;
        EXPECT_EQ(configs.back().token, c.last);
        // Bit 17 is the last table entry, and its resolution is 1920x1080.
        EXPECT_EQ(configs.back().resolution, Video_Resolution(1920, 1080));
    }
}

TEST_F(Truen_Media, sources_one_video_and_audio_with_its_one_configuration)
{
    Log_Capture capture;
    // The sources and the audio configuration are built from the cache. The final check confirms
    // that none of these calls sends a request.
    const std::vector<Video_Source> video = media->video_sources();
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(video[0].token, "0");
    EXPECT_EQ(video[0].resolution, Video_Resolution(0, 0));
    EXPECT_EQ(video[0].frame_rate, 30);
    ASSERT_EQ(media->audio_sources().size(), 1u);
    EXPECT_EQ(media->audio_sources()[0].n_channels, 1);
    const std::vector<Audio_Encoder_Config> audio = media->audio_encoder_configs();
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0].token, "0");
    EXPECT_EQ(audio[0].encoding, G711_u);
    EXPECT_EQ(audio[0].bit_rate, 64000);
    EXPECT_EQ(audio[0].sample_rate, 8000);
    EXPECT_TRUE(capture.contains("1 video sources"));
    EXPECT_TRUE(capture.contains("1 audio sources"));
    EXPECT_TRUE(sent().empty());
}

TEST(Truen_Media_Lists, a_camera_without_audio_has_no_audio_source)
{
    Truen_Camera camera;
    // Replaces the third cache group's answer with one holding only these two keys. With that
    // answer the device reports no audio source and no audio configuration.
    camera.http.route(truen_test::cache_targets()[2], Answer::text("SYS_ISIPCAM=1\nSYS_NUMOFVIDEO=1\n"));
    auto media = media_of(camera);
    EXPECT_TRUE(media->audio_encoder_configs().empty());
    EXPECT_TRUE(media->audio_sources().empty());
}

// --- selection ---------------------------------------------------------------------------------

using cgi_test::Selection_Case;

// Each parameter is a Selection_Case: a name, the configuration to select, and the one target that
// selection must send.
class Truen_Media_Selection : public cgi_test::Selection_Table<Truen_Media> {};

TEST_P(Truen_Media_Selection, writes_the_bit_and_the_quality_level)
{
    expect_the_target();
}

// The resolution and the rate control are fixed in this helper, and none of the expected targets
// carries them. Only the token, encoding and quality affect the request.
Video_Encoder_Config config(const char* token, Video_Encoding encoding, float quality)
{
    return Video_Encoder_Config(token, encoding, Video_Resolution(1, 1), quality, Rate_Control(25, 512, cbr));
}

// Quality maps inversely: 0.75 becomes level 1, 0 becomes 7, and MJPEG quality 1 becomes 0. "h17"
// writes VID_RESOLUTION=17, because the first character is dropped. MJPEG also writes the dual
// algorithm, preference and VID_USEDUAL=1.
INSTANTIATE_TEST_SUITE_P(
    Truen, Truen_Media_Selection,
    testing::Values(
        Selection_Case{
            "h264_default_quality", config("h0", H264, 0.75f),
            "/httpapi/WriteParam?action=writeparam&VID_RESOLUTION=0&VID_PREFERENCE=0&VID_QUALITY=1"},
        Selection_Case{
            "h264_worst_quality", config("h17", H264, 0),
            "/httpapi/WriteParam?action=writeparam&VID_RESOLUTION=17&VID_PREFERENCE=0&VID_QUALITY=7"},
        Selection_Case{"mjpeg_best_quality", config("m13", MJPEG, 1),
                       "/httpapi/WriteParam?action=writeparam&VID_DUALRESOLUTION=13&VID_DUALALGORITHM=1&"
                       "VID_DUALPREFERENCE=0&VID_DUALQUALITY=0&VID_USEDUAL=1"},
        // A caller's token cannot add a parameter.
        Selection_Case{"token_is_encoded", config("h1&VID_USEDUAL=0", H264, 0.75f),
                       "/httpapi/WriteParam?action=writeparam&VID_RESOLUTION=1%26VID_USEDUAL%3D0&"
                       "VID_PREFERENCE=0&VID_QUALITY=1"},
        // The token less its first character, whatever that leaves.
        Selection_Case{
            "letter_alone", config("m", MJPEG, 0.75f),
            "/httpapi/"
            "WriteParam?action=writeparam&VID_DUALRESOLUTION&VID_DUALALGORITHM=1&VID_DUALPREFERENCE=0&"
            "VID_DUALQUALITY=1&VID_USEDUAL=1"}),
    cgi_test::Case_Name());

TEST_F(Truen_Media, an_empty_token_fails_the_selection_before_anything_is_sent)
{
    Root root{[] { return 1u; }};
    // The MJPEG stream is routed, so the empty session below comes from the failed selection and
    // not from a missing stream.
    camera.http.route("/capture/ch1.mjpg", test_support::multipart_jpeg_stream());
    for (const Video_Encoding encoding : {H264, MJPEG})
        EXPECT_THROW(media->select_video_encoder_config(config("", encoding, 0.75f)), std::out_of_range);
    EXPECT_TRUE(sent().empty());
    // Nothing was selected: no video stream.
    Recording_Listener listener;
    EXPECT_FALSE(media->start_video_stream(listener, tcp));
}

TEST_F(Truen_Media, audio_selection_writes_the_g711_mode)
{
    // Selecting G.711 u-law writes AUD_ALGORITHM=0 with AUD_AUDIOMODE=3.
    media->select_audio_encoder_config(Audio_Encoder_Config("0", G711_u, 64000, 8000));
    EXPECT_EQ(sent(), std::vector<std::string>{
                          "/httpapi/WriteParam?action=writeparam&AUD_ALGORITHM=0&AUD_AUDIOMODE=3"});
}

TEST_F(Truen_Media, other_encodings_fail_the_preconditions_before_anything_is_sent)
{
    // Any encoding other than H264 or MJPEG fails the precondition with this condition text and
    // the tag "truen-media".
    test_support::expect_precondition_failures(
        {[&] { media->select_video_encoder_config(config("h0", MPEG4, 0.75f)); }},
        "config.encoding == H264 || config.encoding == MJPEG", "truen-media");
    // For audio, only G711_u passes; PCM is rejected before a request is made.
    test_support::expect_precondition_failures(
        {[&] { media->select_audio_encoder_config(Audio_Encoder_Config("0", PCM, 64000, 8000)); }},
        "config.encoding == G711_u", "truen-media");
    EXPECT_TRUE(sent().empty());
}

// --- streams -----------------------------------------------------------------------------------

TEST_F(Truen_Media, no_video_stream_before_a_selection)
{
    Root root{[] { return 1u; }};
    Recording_Listener listener;
    // Without a selected configuration, start_video_stream returns an empty session and sends
    // nothing.
    EXPECT_FALSE(media->start_video_stream(listener, tcp));
    EXPECT_TRUE(sent().empty());
}

TEST_F(Truen_Media, mjpeg_is_the_http_stream_of_the_capture_cgi)
{
    Root root{[] { return 1u; }};
    camera.http.route("/capture/ch1.mjpg", test_support::multipart_jpeg_stream());
    // The MJPEG stream comes over HTTP from /capture/ch1.mjpg, even though udp is the transport
    // requested below.
    media->select_video_encoder_config(config("m2", MJPEG, 0.75f));
    Recording_Listener listener;
    auto session = media->start_video_stream(listener, udp);
    ASSERT_TRUE(session);
    EXPECT_TRUE(listener.wait_for_frames("video", 3));
    // Ending the session stops delivery before the recorded frames are checked.
    session.reset();
    for (const std::string& picture : listener.frames("video"))
        EXPECT_EQ(picture.compare(0, 2, "\xFF\xD8"), 0);
}

// The camera's RTSP port comes from the cache; the test server's ephemeral port stands for it.
class Truen_Media_RTSP : public testing::Test {
protected:
    void SetUp() override
    {
        // The test server is started before the network route is built, so rtsp.port() reports the
        // port it is serving on.
        camera.accept_commands();
        // /video1 carries H264 video, and /video1+audio1 carries PCMU audio on payload pay0.
        rtsp.add_mount("/video1", RTSP_Test_Server::h264_video());
        rtsp.add_mount("/video1+audio1", RTSP_Test_Server::pcmu_audio("pay0"));
        rtsp.start();
        // The answer uses root.-prefixed keys. Together with the port tests below, this shows the
        // driver accepts keys with or without that prefix.
        camera.http.route(net_target, Answer::text("root.NET_MAC=00:11:22:33:44:55\nroot.NET_RTSPPORT=" +
                                                   std::to_string(rtsp.port()) + "\n"));
        media = media_of(camera);
    }

    Root root{[] { return 1u; }};
    RTSP_Test_Server rtsp;
    Truen_Camera camera;
    boost::shared_ptr<Orbisk::Media_Control> media;
};

TEST_F(Truen_Media_RTSP, h264_stays_selected_when_a_later_selection_fails)
{
    // The H264 selection succeeds first. The MJPEG selection that follows gets a 500 and throws.
    media->select_video_encoder_config(config("h0", H264, 0.75f));
    camera.http.route(
        "/httpapi/WriteParam?action=writeparam&VID_DUALRESOLUTION=2&VID_DUALALGORITHM=1&VID_DUALPREFERENCE=0&"
        "VID_DUALQUALITY=1&VID_USEDUAL=1",
        Answer::with_status(500));
    EXPECT_ANY_THROW(media->select_video_encoder_config(config("m2", MJPEG, 0.75f)));
    Recording_Listener listener;
    // The earlier H264 selection still holds, so the stream plays /video1, which has video but no
    // audio.
    auto session = media->start_video_stream(listener, tcp);
    ASSERT_TRUE(session);
    EXPECT_TRUE(listener.wait_for_frames("video", 3));
    session.reset();
    EXPECT_EQ(listener.frame_count("audio"), 0u);
}

TEST_F(Truen_Media_RTSP, audio_is_the_rtsp_audio_of_the_cameras_port)
{
    Recording_Listener listener;
    // Audio is taken from /video1+audio1 on the port read from the cache, and no video frames
    // arrive with it.
    auto session = media->start_audio_stream(listener, tcp);
    ASSERT_TRUE(session);
    EXPECT_TRUE(listener.wait_for_frames("audio", 3));
    session.reset();
    EXPECT_EQ(listener.frame_count("video"), 0u);
}

TEST(Truen_Media_Port, a_port_that_is_no_port_fails_the_stream_start)
{
    Root root{[] { return 1u; }};
    // A port that is not a number, one above 65535, and a negative one each fail with
    // SyntaxException when the stream starts.
    for (const char* port : {"port", "70000", "-1"}) {
        Truen_Camera camera;
        camera.http.route(net_target, Answer::text(std::string("NET_RTSPPORT=") + port + "\n"));
        auto media = media_of(camera);
        Recording_Listener listener;
        EXPECT_THROW(media->start_audio_stream(listener, tcp), Poco::SyntaxException) << port;
    }
}

// Without a port in the cache, and with the port 0 that leaves it at its default, the camera's audio is on
// the RTSP port 554, which the test takes for itself (a CTest resource lock); without it the test is
// skipped.
TEST(Truen_Media_Port, audio_without_a_port_of_its_own_is_on_port_554)
{
    Root root{[] { return 1u; }};
    std::string why_not;
    // Returns an empty pointer and fills why_not when port 554 cannot be taken.
    const auto rtsp =
        RTSP_Test_Server::on_port_554({{"/video1+audio1", RTSP_Test_Server::pcmu_audio("pay0")}}, why_not);
    if (!rtsp)
        GTEST_SKIP() << "port 554: " << why_not;
    // The first answer has no NET_RTSPPORT at all, and the second has NET_RTSPPORT=0. Both must
    // lead to port 554.
    for (const char* network : {"root.NET_MAC=00:11:22:33:44:55\n", "NET_RTSPPORT=0\n"}) {
        Truen_Camera camera;
        camera.http.route(net_target, Answer::text(network));
        auto media = media_of(camera);
        Recording_Listener listener;
        auto session = media->start_audio_stream(listener, udp);
        ASSERT_TRUE(session) << network;
        EXPECT_TRUE(listener.wait_for_frames("audio", 3)) << network;
    }
}

} // namespace

// Runs GStreamer.
// Serves RTSP on port 554.
#include "uic_camera.h"

#include "log_capture.h"
#include "precondition_checks.h"
#include "recording_listener.h"
#include "rtsp_test_server.h"
#include "test_camera.h"

#include "orbisk/root.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

namespace {

using namespace Orbisk;
using test_support::Answer;
using test_support::Log_Capture;
using test_support::Recording_Listener;
using test_support::RTSP_Test_Server;
using uic_test::param_target;
using uic_test::UIC_Camera;

class Uic_Media : public cgi_test::Control_Test<UIC_Camera, Orbisk::Media_Control> {
protected:
    Uic_Media() : Control_Test(&Orbisk::Device::media_control) {}

    boost::shared_ptr<Orbisk::Media_Control>& media = control;
};

TEST_F(Uic_Media, lists_mjpeg_at_each_parsable_resolution_with_stable_tokens)
{
    Log_Capture capture;
    const std::vector<Video_Encoder_Config> configs = media->video_encoder_configs();
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0].token, "0");
    EXPECT_EQ(configs[0].resolution, Video_Resolution(640, 480));
    EXPECT_EQ(configs[1].token, "1");
    EXPECT_EQ(configs[1].resolution, Video_Resolution(320, 240));
    for (const Video_Encoder_Config& config : configs) {
        EXPECT_EQ(config.encoding, MJPEG);
        EXPECT_FLOAT_EQ(config.quality, 0.75f);
        EXPECT_EQ(config.rate_control.frame_rate, 0);
        EXPECT_EQ(config.rate_control.bit_rate_mode, vbr);
    }
    EXPECT_TRUE(capture.contains("2 video encoder configurations"));
    EXPECT_EQ(media->video_encoder_configs()[1].token, "1");
    EXPECT_TRUE(sent().empty());
}

TEST_F(Uic_Media, sources_one_video_and_audio_when_the_camera_has_it)
{
    const std::vector<Video_Source> video = media->video_sources();
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(video[0].token, "0");
    const std::vector<Audio_Source> audio = media->audio_sources();
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0].n_channels, 1);
    EXPECT_TRUE(media->audio_encoder_configs().empty());
}

TEST(Uic_Media_Construction, without_resolutions_there_is_no_configuration_but_a_video_source)
{
    UIC_Camera camera("brand_only.routes");
    camera.http.set_fallback(Answer::text("OK\n"));
    Log_Capture capture;
    auto media = camera.device()->media_control();
    ASSERT_TRUE(media);
    EXPECT_TRUE(media->video_encoder_configs().empty());
    EXPECT_EQ(media->video_sources().size(), 1u);
    EXPECT_TRUE(media->audio_sources().empty());
    EXPECT_TRUE(capture.contains("0 audio encodings"));
    EXPECT_TRUE(capture.contains("1 video encodings"));
    EXPECT_TRUE(capture.contains("0 video resolutions"));
}

using cgi_test::Selection_Case;

class Uic_Media_Selection : public cgi_test::Selection_Table<Uic_Media> {};

TEST_P(Uic_Media_Selection, writes_compression_and_frame_rate)
{
    expect_the_target();
}

Video_Encoder_Config mjpeg(float quality, int frame_rate)
{
    return Video_Encoder_Config("0", MJPEG, Video_Resolution(640, 480), quality,
                                Rate_Control(frame_rate, 512, cbr));
}

INSTANTIATE_TEST_SUITE_P(
    Uic, Uic_Media_Selection,
    testing::Values(
        Selection_Case{"default_quality_open_rate", mjpeg(0.75f, 0),
                       "/param.cgi?action=update&Image.I2.Appearance.Compression=75&Image.I2.Stream.FPS=15"},
        Selection_Case{"rate_25", mjpeg(0.75f, 25),
                       "/param.cgi?action=update&Image.I2.Appearance.Compression=75&Image.I2.Stream.FPS=25"},
        Selection_Case{"quality_0", mjpeg(0, 10),
                       "/param.cgi?action=update&Image.I2.Appearance.Compression=0&Image.I2.Stream.FPS=10"},
        Selection_Case{
            "quality_1", mjpeg(1, -3),
            "/param.cgi?action=update&Image.I2.Appearance.Compression=100&Image.I2.Stream.FPS=15"}),
    cgi_test::Case_Name());

TEST_F(Uic_Media, only_mjpeg_can_be_selected)
{
    test_support::expect_precondition_failures(
        {[&] {
            media->select_video_encoder_config(Video_Encoder_Config("0", H264, Video_Resolution(640, 480)));
        }},
        "config.encoding == MJPEG", "uic-media");
    EXPECT_TRUE(sent().empty());
}

TEST_F(Uic_Media, any_audio_configuration_is_written)
{
    media->select_audio_encoder_config(Audio_Encoder_Config("9", G711_u, 64000, 8000));
    media->select_audio_encoder_config(Audio_Encoder_Config("9", AAC, 0, 16000));
    EXPECT_EQ(sent(),
              (std::vector<std::string>{
                  "/param.cgi?action=update&Audio.A0.Encoder.Codec=G711&Audio.A0.Channel.SampleRate=8000&"
                  "Audio.A0.Channel.InputGain=50&Audio.A0.Channel.OutputGain=50",
                  "/param.cgi?action=update&Audio.A0.Encoder.Codec=AAC&Audio.A0.Channel.SampleRate=16000&"
                  "Audio.A0.Channel.InputGain=50&Audio.A0.Channel.OutputGain=50"}));
}

// --- streams ---------------------------------------------------------------------------------------

TEST_F(Uic_Media, video_is_the_motion_jpeg_stream_of_the_image_cgi)
{
    Root root{[] { return 1u; }};
    camera.http.route("/image.cgi?type=motion&camera=1", test_support::multipart_jpeg_stream());
    Recording_Listener listener;
    auto session = media->start_video_stream(listener, tcp);
    ASSERT_TRUE(session);
    EXPECT_TRUE(listener.wait_for_frames("video", 3));
    session.reset();
    for (const std::string& picture : listener.frames("video"))
        EXPECT_EQ(picture.compare(0, 2, "\xFF\xD8"), 0);
    EXPECT_EQ(listener.frame_count("audio"), 0u);
}

TEST_F(Uic_Media, video_answers_the_cameras_challenge_with_the_devices_credentials)
{
    Root root{[] { return 1u; }};
    UIC_Camera secured;
    test_support::Auth_Config config;
    config.username = "admin";
    config.password = "p@ss word";
    secured.http.require_auth(config);
    secured.http.route("/image.cgi?type=motion&camera=1", test_support::multipart_jpeg_stream());
    auto secured_media = secured.device({"admin", "p@ss word"})->media_control();
    ASSERT_TRUE(secured_media);
    Recording_Listener listener;
    auto session = secured_media->start_video_stream(listener, udp);
    EXPECT_TRUE(listener.wait_for_frames("video", 2));
}

// The camera's audio is on the RTSP port 554, which the test takes for itself (a CTest resource lock);
// without it the test is skipped.
TEST_F(Uic_Media, audio_is_the_rtsp_audio_of_port_554)
{
    Root root{[] { return 1u; }};
    std::string why_not;
    const auto rtsp =
        RTSP_Test_Server::on_port_554({{"/cam1/audio", RTSP_Test_Server::pcmu_audio("pay0")}}, why_not);
    if (!rtsp)
        GTEST_SKIP() << "port 554: " << why_not;
    Recording_Listener listener;
    auto session = media->start_audio_stream(listener, tcp);
    ASSERT_TRUE(session);
    EXPECT_TRUE(listener.wait_for_frames("audio", 3));
    session.reset();
    EXPECT_EQ(listener.frame_count("video"), 0u);
    const std::vector<std::string> transports = rtsp->setup_transports();
    ASSERT_EQ(transports.size(), 1u);
    EXPECT_NE(transports[0].find("RTP/AVP/TCP"), std::string::npos) << transports[0];
}

} // namespace

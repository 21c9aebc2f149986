// Runs GStreamer.
// Serves RTSP on port 554.
#include "lg_camera.h"

#include "precondition_checks.h"
#include "recording_listener.h"
#include "rtsp_test_server.h"

#include "orbisk/root.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

namespace {

using namespace Orbisk;
using cgi_test::Case_Name;
using lg_test::command_target;
using lg_test::LG_Camera;
using test_support::Answer;
using test_support::Recording_Listener;
using test_support::RTSP_Test_Server;

// The media control of the canned camera, tuned before the device is made; sent() gives the targets from
// then on.
struct LG_Media {
    // Every command without its own answer gets the "OK" fallback, and tune runs before device()
    // so that replacement answers are in place when the media control is built. The configurations
    // are read during that build and not fetched again. before saves the request count at that
    // point.
    explicit LG_Media(const std::function<void(LG_Camera&)>& tune = [](LG_Camera&) {})
    {
        camera.http.set_fallback(Answer::text("OK\n"));
        tune(camera);
        media = camera.device()->media_control();
        before = camera.http.request_count();
    }

    // sent() starts at the count saved in before, so it holds only the targets that the calls
    // after construction asked for.
    std::vector<std::string> sent() const { return camera.targets(before); }

    // Turns each configuration into "codec token" plus its resolution, so a whole list can be
    // compared in one EXPECT_EQ; any encoding other than H264 is labelled MJPEG here.
    std::vector<std::pair<std::string, Video_Resolution>> listed() const
    {
        std::vector<std::pair<std::string, Video_Resolution>> listed;
        for (const Video_Encoder_Config& config : media->video_encoder_configs())
            listed.emplace_back(std::string(config.encoding == H264 ? "H264 " : "MJPEG ") + config.token,
                                config.resolution);
        return listed;
    }

    LG_Camera camera;
    boost::shared_ptr<Orbisk::Media_Control> media;
    std::size_t before = 0;
};

TEST(LG_Media, lists_both_codecs_at_each_named_resolution_from_the_shifted_words)
{
    LG_Media lg;
    ASSERT_TRUE(lg.media);
    // With the canned camera's default answers, both codecs get the same three names at the 144,
    // 288 and 576 line sizes, with H264 listed first.
    EXPECT_EQ(lg.listed(), (std::vector<std::pair<std::string, Video_Resolution>>{
                               {"H264 RESOLUTION_QUAD_CIF", {176, 144}},
                               {"H264 RESOLUTION_FULL_CIF", {352, 288}},
                               {"H264 RESOLUTION_FULL_D1", {704, 576}},
                               {"MJPEG RESOLUTION_QUAD_CIF", {176, 144}},
                               {"MJPEG RESOLUTION_FULL_CIF", {352, 288}},
                               {"MJPEG RESOLUTION_FULL_D1", {704, 576}}}));
    // Quality and frame rate are fixed for every configuration, not read from the camera.
    for (const Video_Encoder_Config& config : lg.media->video_encoder_configs()) {
        EXPECT_FLOAT_EQ(config.quality, 0.75f);
        EXPECT_EQ(config.rate_control.frame_rate, 0);
    }
    // Built once: listing again asks the camera nothing.
    EXPECT_TRUE(lg.sent().empty());
}

TEST(LG_Media, audio_configurations_by_the_unshifted_codec_bits)
{
    LG_Media lg;
    const std::vector<Audio_Encoder_Config> configs = lg.media->audio_encoder_configs();
    // The two audio configurations are G711 μ-law at 64000 and G726 at 32000 with 8000 Hz, under
    // tokens "0" and "1"; there is exactly one audio source and one video source.
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0].token, "0");
    EXPECT_EQ(configs[0].encoding, G711_u);
    EXPECT_EQ(configs[0].bit_rate, 64000);
    EXPECT_EQ(configs[1].token, "1");
    EXPECT_EQ(configs[1].encoding, G726);
    EXPECT_EQ(configs[1].bit_rate, 32000);
    EXPECT_EQ(configs[1].sample_rate, 8000);
    ASSERT_EQ(lg.media->audio_sources().size(), 1u);
    ASSERT_EQ(lg.media->video_sources().size(), 1u);
}

// One set of canned answers for the three requests that shape the list (function map, spec
// profile, source configuration) and the list expected from them.
struct Words_Case {
    const char* name;
    const char* function_map;
    const char* spec_version;
    const char* source_config;
    std::vector<std::pair<std::string, Video_Resolution>> configs;
};

class LG_Capability_Words : public testing::TestWithParam<Words_Case> {};

TEST_P(LG_Capability_Words, give_these_configurations)
{
    // The answers go in through tune, because the words are read while the device builds the media
    // control.
    LG_Media lg([](LG_Camera& camera) {
        camera.answer("GetFunctionMap&category=audiovideo", GetParam().function_map);
        camera.answer("GetSpecProfile", GetParam().spec_version);
        camera.answer("GetVideoSourceConfig&channel=0", GetParam().source_config);
    });
    ASSERT_TRUE(lg.media);
    EXPECT_EQ(lg.listed(), GetParam().configs);
}

// At spec version 20101122 the words are read unshifted, so the large values of the first case
// name nothing and the list is empty. "VideoCodec:1" with "VideoResolution:48" gives H264 at 720P
// and 1080P. captureMode:1 makes those two names 1280x1024 and 2040x1536. Under NTSC the CIF and
// D1 names drop to 120, 240 and 480 lines, and 15 yields three entries. With an unknown standard,
// 27 keeps only 720P.
INSTANTIATE_TEST_SUITE_P(LG, LG_Capability_Words,
                         testing::Values(Words_Case{"last_unshifted_version",
                                                    "VideoCodec:196608\nVideoResolution:720896\n",
                                                    "SpecVersion:20101122\n",
                                                    "videoStandard:VIDEO_STANDARD_PAL\n",
                                                    {}},
                                         Words_Case{"unshifted_bits",
                                                    "VideoCodec:1\nVideoResolution:48\n",
                                                    "SpecVersion:20101122\n",
                                                    "",
                                                    {{"H264 RESOLUTION_720P", {1280, 720}},
                                                     {"H264 RESOLUTION_1080P", {1920, 1080}}}},
                                         Words_Case{"capture_mode_1",
                                                    "VideoCodec:2\nVideoResolution:48\n",
                                                    "",
                                                    "captureMode:1\n",
                                                    {{"MJPEG RESOLUTION_720P", {1280, 1024}},
                                                     {"MJPEG RESOLUTION_1080P", {2040, 1536}}}},
                                         Words_Case{"ntsc_and_bit_2_unused",
                                                    "VideoCodec:1\nVideoResolution:15\n",
                                                    "",
                                                    "videoStandard:VIDEO_STANDARD_NTSC\n",
                                                    {{"H264 RESOLUTION_QUAD_CIF", {176, 120}},
                                                     {"H264 RESOLUTION_FULL_CIF", {352, 240}},
                                                     {"H264 RESOLUTION_FULL_D1", {704, 480}}}},
                                         Words_Case{"unknown_standard_drops_cif_and_d1",
                                                    "VideoCodec:1\nVideoResolution:27\n",
                                                    "",
                                                    "videoStandard:SECAM\n",
                                                    {{"H264 RESOLUTION_720P", {1280, 720}}}}),
                         Case_Name());

// Selection_Case holds an operation on the media control and the exact targets it must send after
// construction, in order.
struct Selection_Case {
    const char* name;
    std::function<void(Orbisk::Media_Control&)> operation;
    std::vector<std::string> targets;
};

class LG_Selection : public testing::TestWithParam<Selection_Case> {};

TEST_P(LG_Selection, writes_back_what_the_camera_reported_with_the_changes)
{
    LG_Media lg;
    // Each operation sends one Get and then one Set that repeats what the Get returned, changed
    // only in the fields that the selection decides.
    GetParam().operation(*lg.media);
    EXPECT_EQ(lg.sent(), GetParam().targets);
}

// The selection always uses token "0" and 8000 Hz. The gain the camera reported goes back
// percent-encoded (a%26b%3Dc), so a & or = in its value cannot start a new parameter.
Selection_Case audio_case(const char* name, Audio_Encoding encoding, int bit_rate, const char* codec)
{
    return Selection_Case{
        name,
        [=](Orbisk::Media_Control& m) {
            m.select_audio_encoder_config(Audio_Encoder_Config("0", encoding, bit_rate, 8000));
        },
        {command_target("GetAudioConfig&channel=0"),
         command_target(std::string("SetAudioConfig&channel=0&enableAudioIn=true&audioInCodec=") + codec +
                        "&gain=a%26b%3Dc&enableAudioOut=true")}};
}

// The 1x1 resolution is never sent. The token becomes resolutionType, and frameRate=30 is carried
// over from the camera's own answer.
Selection_Case video_case(const char* name, Video_Encoding encoding, float quality, const char* token,
                          const char* codec, const char* quality_name)
{
    return Selection_Case{
        name,
        [=](Orbisk::Media_Control& m) {
            m.select_video_encoder_config(
                Video_Encoder_Config(token, encoding, Video_Resolution(1, 1), quality));
        },
        {command_target("GetVideoEncoderConfig&channel=0&master=true"),
         command_target(std::string("SetVideoEncoderConfig&channel=0&master=true&videoCodec=") + codec +
                        "&resolutionType=" + token + "&qualityType=" + quality_name + "&frameRate=30")}};
}

// G711_A maps to PCMA, and G726 at 24000 or 32000 maps to the 24K or 32K codec. G726 at any other
// rate, such as 16000, keeps the camera's PCMU. For video quality, 0 gives LOW, 0.5 gives HIGH,
// 0.75 gives SUPER_HIGH and 1 gives FULL. MPEG4 keeps the camera's H264.
INSTANTIATE_TEST_SUITE_P(
    LG, LG_Selection,
    testing::Values(
        audio_case("audio_a_law", G711_A, 64000, "AUDIO_CODEC_G711_PCMA"),
        audio_case("audio_g726_24", G726, 24000, "AUDIO_CODEC_G726_24K"),
        audio_case("audio_g726_32", G726, 32000, "AUDIO_CODEC_G726_32K"),
        audio_case("audio_other_rate_keeps_the_cameras_codec", G726, 16000, "AUDIO_CODEC_G711_PCMU"),
        video_case("mjpeg_d1", MJPEG, 0.75f, "RESOLUTION_FULL_D1", "VIDEO_CODEC_MJPEG",
                   "VIDEO_QUALITY_SUPER_HIGH"),
        video_case("quality_0", H264, 0, "RESOLUTION_720P", "VIDEO_CODEC_H264", "VIDEO_QUALITY_LOW"),
        video_case("quality_half", H264, 0.5f, "RESOLUTION_1080P", "VIDEO_CODEC_H264", "VIDEO_QUALITY_HIGH"),
        video_case("quality_1_half_d1", H264, 1, "RESOLUTION_HALF_D1", "VIDEO_CODEC_H264",
                   "VIDEO_QUALITY_FULL"),
        video_case("other_encoding_keeps_the_cameras_codec", MPEG4, 0.75f, "RESOLUTION_QUAD_CIF",
                   "VIDEO_CODEC_H264", "VIDEO_QUALITY_SUPER_HIGH")),
    Case_Name());

// The check's report names the line it has always named, whatever moves in the source.
TEST(LG_Media, only_the_cameras_resolution_names_can_be_selected)
{
    LG_Media lg;
    test_support::expect_precondition_failures(
        {[&] {
            // The token "0" is none of the six resolution names, so the precondition fails; the
            // expected report text is the checked expression itself.
            lg.media->select_video_encoder_config(Video_Encoder_Config("0", H264, Video_Resolution(1, 1)));
        }},
        "config.token == \"RESOLUTION_FULL_D1\" || config.token == \"RESOLUTION_HALF_D1\" || "
        "config.token == \"RESOLUTION_FULL_CIF\" || config.token == \"RESOLUTION_QUAD_CIF\" || "
        "config.token == \"RESOLUTION_720P\" || config.token == \"RESOLUTION_1080P\"",
        "lg-media", 350);
    // The check fails before any request is sent.
    EXPECT_TRUE(lg.sent().empty());
}

// The camera's streams are on the RTSP port 554, which the test takes for itself (a CTest resource lock);
// without it the test is skipped.
TEST(LG_Media, audio_is_the_rtsp_audio_of_master_0_on_port_554)
{
    Root root{[] { return 1u; }};
    LG_Media lg;
    std::string why_not;
    // on_port_554 serves PCMU audio at /Master-0. It gives back nothing and fills why_not when the
    // port cannot be taken, and the test is then skipped.
    const auto rtsp =
        RTSP_Test_Server::on_port_554({{"/Master-0", RTSP_Test_Server::pcmu_audio("pay0")}}, why_not);
    if (!rtsp)
        GTEST_SKIP() << "port 554: " << why_not;
    Recording_Listener listener;
    // Only an audio stream is asked for, over TCP, from the camera's RTSP path for master 0.
    auto session = lg.media->start_audio_stream(listener, tcp);
    ASSERT_TRUE(session);
    EXPECT_TRUE(listener.wait_for_frames("audio", 3));
    // The session ends before the video count, so the zero is read from a stream that has stopped.
    session.reset();
    EXPECT_EQ(listener.frame_count("video"), 0u);
}

} // namespace

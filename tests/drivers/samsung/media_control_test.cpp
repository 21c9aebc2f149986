// Runs GStreamer.
#include "samsung_camera.h"

#include "recording_listener.h"
#include "test_camera.h"

#include "orbisk/root.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

namespace {

using namespace Orbisk;
using samsung_test::Samsung_Camera;
using test_support::Recording_Listener;

// Builds the device for a model and TV standard and notes the request count after setup, so sent()
// lists only what the control requests later.
struct Media {
    Samsung_Camera camera;
    boost::shared_ptr<Orbisk::Media_Control> control;
    std::size_t before = 0;

    Media(const char* model, const char* broadcasting)
    {
        camera.is(model, broadcasting);
        control = camera.device()->media_control();
        before = camera.http.request_count();
    }

    std::vector<std::string> sent() const { return camera.targets(before); }
};

using Listed = std::vector<std::pair<std::string, Video_Resolution>>;

struct List_Case {
    const char* name;
    const char* model;
    const char* broadcasting;
    // Expected token and resolution of each configuration, in the order the control lists them.
    Listed configs;
};

class Samsung_Media_Lists : public testing::TestWithParam<List_Case> {};

TEST_P(Samsung_Media_Lists, hold_the_models_configurations_for_its_tv_standard)
{
    Media media(GetParam().model, GetParam().broadcasting);
    ASSERT_TRUE(media.control);
    // The list is read twice and must match both times while no request is sent. The
    // configurations therefore come from the model and standard already known at setup.
    for (int call = 0; call < 2; ++call) {
        Listed listed;
        for (const Video_Encoder_Config& config : media.control->video_encoder_configs()) {
            // Every configuration is MJPEG with quality 0.75 and a frame rate of 0.
            EXPECT_EQ(config.encoding, MJPEG);
            EXPECT_FLOAT_EQ(config.quality, 0.75f);
            EXPECT_EQ(config.rate_control.frame_rate, 0);
            listed.emplace_back(config.token, config.resolution);
        }
        EXPECT_EQ(listed, GetParam().configs);
    }
    EXPECT_TRUE(media.sent().empty());
}

// Family 1 adds a full-width and a quarter configuration for NTSC or PAL, with heights 480 and 240
// or 576 and 288, and keeps only 640x480 for any other standard. PAL also matches in lower case,
// and tokens are not in numeric order. Family 5 and a model of no family list nothing.
INSTANTIATE_TEST_SUITE_P(
    Samsung, Samsung_Media_Lists,
    testing::Values(
        List_Case{
            "family_1_ntsc", "SNB-2000", "NTSC", {{"1", {640, 480}}, {"0", {704, 480}}, {"2", {352, 240}}}},
        List_Case{
            "family_1_pal", "SNB-2000", "PAL", {{"1", {640, 480}}, {"0", {704, 576}}, {"2", {352, 288}}}},
        List_Case{"family_1_other_standard", "SNB-2000", "SECAM", {{"1", {640, 480}}}},
        List_Case{"family_2",
                  "SNB-5000",
                  "NTSC",
                  {{"0", {1280, 1024}},
                   {"1", {1280, 720}},
                   {"2", {800, 600}},
                   {"3", {640, 480}},
                   {"4", {320, 240}}}},
        List_Case{"family_3_pal",
                  "SNP-3120",
                  "PAL",
                  {{"1", {640, 480}}, {"3", {320, 240}}, {"0", {704, 576}}, {"2", {352, 288}}}},
        List_Case{"family_4_pal_lower_case", "SNB-1000", "pal", {{"1", {320, 240}}, {"0", {640, 576}}}},
        List_Case{"family_4_ntsc", "SND-1010", "NTSC", {{"1", {320, 240}}, {"0", {640, 480}}}},
        List_Case{"family_5", "SNP-3430H", "NTSC", {}}, List_Case{"no_family", "SNC-C6225", "NTSC", {}}),
    [](const testing::TestParamInfo<List_Case>& info) { return std::string(info.param.name); });

struct Selection_Case {
    const char* name;
    const char* model;
    Video_Encoder_Config config;
    const char* target;
};

// Builds an MJPEG configuration with variable bit rate and the given frame rate. The second
// Rate_Control argument is 0 in every case.
Video_Encoder_Config mjpeg(const char* token, const Video_Resolution& resolution, float quality,
                           int frame_rate)
{
    return Video_Encoder_Config(token, MJPEG, resolution, quality, Rate_Control(frame_rate, 0, vbr));
}

class Samsung_Media_Selection : public testing::TestWithParam<Selection_Case> {};

// Selecting a configuration sends exactly one apply request on the video menu.
TEST_P(Samsung_Media_Selection, writes_what_the_models_family_takes)
{
    Media media(GetParam().model, "NTSC");
    media.control->select_video_encoder_config(GetParam().config);
    EXPECT_EQ(media.sent(), std::vector<std::string>{GetParam().target});
}

// Family 1 sends quality as mp_bitrate (0.75 to 6, 1 to 9, 0 to 0) and the frame rate as a step
// (60 to 0, 25 to 1, 8 to 2, 7 to 3, 2 to 4). Family 2 sends mp_compression (0.75 to 5, 1 to 1, 0
// to 20) and the rate itself, cut to 22 at 1280x1024 and raised from -5 to 1. A rate of 0 sends no
// mp_frate. Family 5 acts as family 2, with 50 becoming 30. The token is percent-encoded, so '&'
// and '=' stay inside its value.
INSTANTIATE_TEST_SUITE_P(
    Samsung, Samsung_Media_Selection,
    testing::Values(
        Selection_Case{
            "family_1_25_fps", "SNB-2000", mjpeg("1", {640, 480}, 0.75f, 25),
            "/cgi-bin/basic.cgi?mp_resolution=1&mp_bitrate=6&mp_frate=1&action=apply&msubmenu=video"},
        Selection_Case{
            "family_1_30_fps", "SNB-2000", mjpeg("0", {704, 480}, 1, 60),
            "/cgi-bin/basic.cgi?mp_resolution=0&mp_bitrate=9&mp_frate=0&action=apply&msubmenu=video"},
        Selection_Case{
            "family_1_8_fps", "SNB-2000", mjpeg("2", {352, 240}, 0, 8),
            "/cgi-bin/basic.cgi?mp_resolution=2&mp_bitrate=0&mp_frate=2&action=apply&msubmenu=video"},
        Selection_Case{
            "family_1_3_fps", "SNB-2000", mjpeg("2", {352, 240}, 0, 7),
            "/cgi-bin/basic.cgi?mp_resolution=2&mp_bitrate=0&mp_frate=3&action=apply&msubmenu=video"},
        Selection_Case{
            "family_1_2_fps", "SNB-2000", mjpeg("2", {352, 240}, 0, 2),
            "/cgi-bin/basic.cgi?mp_resolution=2&mp_bitrate=0&mp_frate=4&action=apply&msubmenu=video"},
        Selection_Case{"family_1_open_rate", "SNB-2000", mjpeg("1", {640, 480}, 0.75f, 0),
                       "/cgi-bin/basic.cgi?mp_resolution=1&mp_bitrate=6&action=apply&msubmenu=video"},
        Selection_Case{
            "family_2_large_is_limited_to_22", "SNB-5000", mjpeg("0", {1280, 1024}, 0.75f, 25),
            "/cgi-bin/basic.cgi?mp_resolution=0&mp_compression=5&mp_frate=22&action=apply&msubmenu=video"},
        Selection_Case{
            "family_2_smaller_keeps_25", "SNB-5000", mjpeg("2", {800, 600}, 0.75f, 25),
            "/cgi-bin/basic.cgi?mp_resolution=2&mp_compression=5&mp_frate=25&action=apply&msubmenu=video"},
        Selection_Case{"family_2_open_rate", "SNB-5000", mjpeg("2", {800, 600}, 1, 0),
                       "/cgi-bin/basic.cgi?mp_resolution=2&mp_compression=1&action=apply&msubmenu=video"},
        Selection_Case{
            "family_2_negative_rate_is_1", "SNB-5000", mjpeg("4", {320, 240}, 0, -5),
            "/cgi-bin/basic.cgi?mp_resolution=4&mp_compression=20&mp_frate=1&action=apply&msubmenu=video"},
        Selection_Case{
            "family_5_as_family_2", "SNP-3430H", mjpeg("3", {640, 480}, 0.75f, 50),
            "/cgi-bin/basic.cgi?mp_resolution=3&mp_compression=5&mp_frate=30&action=apply&msubmenu=video"},
        Selection_Case{"no_family_sends_the_menu_alone", "SNC-C6225", mjpeg("1", {640, 480}, 0.75f, 25),
                       "/cgi-bin/basic.cgi?action=apply&msubmenu=video"},
        Selection_Case{
            "a_callers_token_cannot_add_a_parameter", "SNB-2000", mjpeg("1&x=y", {640, 480}, 0.75f, 0),
            "/cgi-bin/basic.cgi?mp_resolution=1%26x%3Dy&mp_bitrate=6&action=apply&msubmenu=video"}),
    [](const testing::TestParamInfo<Selection_Case>& info) { return std::string(info.param.name); });

TEST(Samsung_Media, only_mjpeg_can_be_selected)
{
    Media media("SNB-2000", "NTSC");
    try {
        // An H.264 configuration breaks the MJPEG precondition. The exception names the failed
        // expression and the samsung-media tag, and nothing is sent.
        media.control->select_video_encoder_config(
            Video_Encoder_Config("1", H264, Video_Resolution(640, 480)));
        FAIL() << "no exception";
    } catch (const Poco::AssertionViolationException& e) {
        EXPECT_NE(e.message().find("config.encoding == MJPEG"), std::string::npos) << e.message();
        EXPECT_NE(e.message().find("samsung-media"), std::string::npos) << e.message();
    }
    EXPECT_TRUE(media.sent().empty());
}

TEST(Samsung_Media, one_video_source_of_no_stated_size_and_no_audio)
{
    // Expects one video source, token 0 with resolution 0x0, and neither audio sources nor audio
    // encoder configurations.
    Media media("SNB-2000", "NTSC");
    const std::vector<Video_Source> sources = media.control->video_sources();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].token, "0");
    EXPECT_EQ(sources[0].resolution, Video_Resolution(0, 0));
    EXPECT_TRUE(media.control->audio_sources().empty());
    EXPECT_TRUE(media.control->audio_encoder_configs().empty());
}

TEST(Samsung_Media, video_is_the_mjpeg_stream_of_the_video_cgi)
{
    Root root{[] { return 1u; }};
    Media media("SNB-2000", "NTSC");
    // The video CGI's mjpg submenu is routed to a multipart stream of JPEG pictures.
    media.camera.http.route("/cgi-bin/video.cgi?msubmenu=mjpg", test_support::multipart_jpeg_stream());
    Recording_Listener listener;
    auto session = media.control->start_video_stream(listener, tcp);
    ASSERT_TRUE(session);
    EXPECT_TRUE(listener.wait_for_frames("video", 3));
    // The session is reset once three frames have arrived, so the frames are read after streaming
    // has stopped.
    session.reset();
    // Each picture kept must begin with the two bytes the check names, which shows that frames are
    // delivered from their start.
    for (const std::string& picture : listener.frames("video"))
        EXPECT_EQ(picture.compare(0, 2, "\xFF\xD8"), 0);
}

} // namespace

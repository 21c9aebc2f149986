#include "edimax_camera.h"

#include "precondition_checks.h"
#include "recording_listener.h"

#include "orbisk/root.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace Orbisk;
using edimax_test::Edimax_Camera;
using test_support::Answer;
using test_support::Recording_Listener;

class Edimax_Media : public cgi_test::Control_Test<Edimax_Camera, Orbisk::Media_Control> {
protected:
    Edimax_Media() : Control_Test(&Orbisk::Device::media_control) {}

    boost::shared_ptr<Orbisk::Media_Control>& media = control;
};

TEST_F(Edimax_Media, lists_mjpeg_at_the_first_streams_resolutions_and_no_audio)
{
    for (int call = 0; call < 2; ++call) {
        const std::vector<Video_Encoder_Config> configs = media->video_encoder_configs();
        ASSERT_EQ(configs.size(), 2u);
        EXPECT_EQ(configs[0].token, "0");
        EXPECT_EQ(configs[0].resolution, Video_Resolution(640, 480));
        EXPECT_EQ(configs[1].token, "1");
        EXPECT_EQ(configs[1].resolution, Video_Resolution(320, 240));
        for (const Video_Encoder_Config& config : configs) {
            EXPECT_EQ(config.encoding, MJPEG);
            EXPECT_FLOAT_EQ(config.quality, 0.75f);
        }
    }
    const std::vector<Video_Source> sources = media->video_sources();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].token, "0");
    EXPECT_EQ(sources[0].resolution, Video_Resolution(0, 0));
    EXPECT_TRUE(media->audio_sources().empty());
    EXPECT_TRUE(media->audio_encoder_configs().empty());
    EXPECT_TRUE(sent().empty());
}

TEST(Edimax_Media_Bare, without_resolutions_there_is_no_configuration_but_a_source)
{
    Edimax_Camera camera("bare.routes");
    auto media = camera.device()->media_control();
    EXPECT_TRUE(media->video_encoder_configs().empty());
    EXPECT_EQ(media->video_sources().size(), 1u);
}

TEST(Edimax_Media_Lists, a_long_resolution_list_gives_each_resolution_once_up_to_the_limit)
{
    Edimax_Camera camera;
    std::string resolutions;
    for (int round = 0; round < 3; ++round)
        for (int width = 1; width <= 5000; ++width)
            resolutions += std::to_string(width) + "x1,";
    camera.http.route(edimax_test::param_target("Properties.Image.I0"),
                      Answer::text("root.Properties.Image.I0.Resolution=" + resolutions + "\n"));
    auto media = camera.device()->media_control();
    for (int call = 0; call < 2; ++call) {
        const std::vector<Video_Encoder_Config> configs = media->video_encoder_configs();
        ASSERT_EQ(configs.size(), 4000u);
        EXPECT_EQ(configs[3999].token, "3999");
        EXPECT_EQ(configs[3999].resolution, Video_Resolution(4000, 1));
    }
}

struct Selection_Case {
    const char* name;
    float quality;
    int frame_rate;
    std::string compression_and_rate;
};

class Edimax_Media_Selection : public Edimax_Media, public testing::WithParamInterface<Selection_Case> {};

TEST_P(Edimax_Media_Selection, writes_resolution_compression_and_rate_step_in_one_update)
{
    media->select_video_encoder_config(Video_Encoder_Config("0", MJPEG, Video_Resolution(640, 480),
                                                            GetParam().quality,
                                                            Rate_Control(GetParam().frame_rate, 0, vbr)));
    EXPECT_EQ(sent(),
              std::vector<std::string>{std::string("/camera-cgi/admin/param.cgi?action=update&Image.I0."
                                                   "Appearance.Resolution=640x480&") +
                                       GetParam().compression_and_rate});
}

Selection_Case rate_case(const char* name, int frame_rate, int step)
{
    return Selection_Case{name, 0.75f, frame_rate,
                          "Image.I0.Appearance.Compression=1&Image.I0.Stream.FPS=" + std::to_string(step)};
}

INSTANTIATE_TEST_SUITE_P(
    Edimax, Edimax_Media_Selection,
    testing::Values(
        rate_case("rate_12", 12, 10), rate_case("rate_open", 0, 30), rate_case("rate_negative", -1, 30),
        rate_case("rate_1", 1, 1), rate_case("rate_2", 2, 1), rate_case("rate_3", 3, 3),
        rate_case("rate_4", 4, 3), rate_case("rate_5", 5, 5), rate_case("rate_9", 9, 5),
        rate_case("rate_10", 10, 10), rate_case("rate_15", 15, 15), rate_case("rate_29", 29, 15),
        rate_case("rate_30", 30, 30), rate_case("rate_60", 60, 30),
        Selection_Case{"best_quality", 1, 30, "Image.I0.Appearance.Compression=0&Image.I0.Stream.FPS=30"},
        Selection_Case{"worst_quality", 0, 30, "Image.I0.Appearance.Compression=4&Image.I0.Stream.FPS=30"}),
    cgi_test::Case_Name());

TEST_F(Edimax_Media, only_mjpeg_can_be_selected)
{
    test_support::expect_precondition_failures(
        {[&] {
            media->select_video_encoder_config(Video_Encoder_Config("0", H264, Video_Resolution(640, 480)));
        }},
        "config.encoding == MJPEG", "edimax-media");
    EXPECT_TRUE(sent().empty());
}

// A picture of its own for each request, as the camera's snapshot CGI answers: one body, then the
// connection closes.
test_support::Route_Handler one_snapshot_per_request()
{
    auto next = std::make_shared<std::atomic<int>>(0);
    return [next](const test_support::Recorded_Request&) {
        const std::string picture = "\xFF\xD8 snapshot " + std::to_string((*next)++) + " \xFF\xD9";
        return Answer::text(picture, "image/jpeg");
    };
}

TEST_F(Edimax_Media, video_is_the_snapshot_requested_again_after_each_picture)
{
    Root root{[] { return 1u; }};
    camera.http.route("/snapshot.cgi", one_snapshot_per_request());
    Recording_Listener listener;
    auto session = media->start_video_stream(listener, tcp);
    ASSERT_TRUE(session);
    ASSERT_TRUE(listener.wait_for_frames("video", 3));
    session.reset();
    const std::vector<std::string> frames = listener.frames("video");
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(frames[i], "\xFF\xD8 snapshot " + std::to_string(i) + " \xFF\xD9");
    EXPECT_GE(camera.http.request_count() - before, 3u);
}

} // namespace

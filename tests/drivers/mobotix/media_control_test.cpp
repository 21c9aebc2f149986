// Runs GStreamer.
#include "mobotix_camera.h"

#include "recording_listener.h"
#include "test_camera.h"

#include "orbisk/root.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

namespace {

using namespace Orbisk;
using mobotix_test::list_target;
using mobotix_test::MOBOTIX_Camera;
using mobotix_test::set_target;
using test_support::Answer;
using test_support::Recording_Listener;

// Sent once while the media control is built; later calls depend on MJPEG streaming being on.
const char* const motionjpeg_on = "/control/control?set&section=jpeg&motionjpeg=enable";

class Mobotix_Media : public cgi_test::Control_Test<MOBOTIX_Camera, Orbisk::Media_Control> {
protected:
    // The empty fallback answers the switch and any set request that has no route of its own.
    Mobotix_Media() : Control_Test(&Orbisk::Device::media_control, Answer::text("")) {}

    boost::shared_ptr<Orbisk::Media_Control>& media = control;
};

TEST_F(Mobotix_Media, one_mjpeg_configuration_per_listed_size_and_the_last_as_source)
{
    // Tokens are list indexes, each configuration is MJPEG at quality 0.75 with frame rate 0, and
    // the one video source takes the last listed size.
    const std::vector<Video_Encoder_Config> configs = media->video_encoder_configs();
    const std::vector<Video_Resolution> sizes{{160, 120}, {320, 240}, {640, 480}};
    ASSERT_EQ(configs.size(), sizes.size());
    for (std::size_t i = 0; i < configs.size(); ++i) {
        EXPECT_EQ(configs[i].token, std::to_string(i));
        EXPECT_EQ(configs[i].encoding, MJPEG);
        EXPECT_EQ(configs[i].resolution, sizes[i]);
        EXPECT_FLOAT_EQ(configs[i].quality, 0.75f);
        EXPECT_EQ(configs[i].rate_control.frame_rate, 0);
    }
    // A second call returns the same list.
    EXPECT_EQ(media->video_encoder_configs()[2].token, "2");
    const std::vector<Video_Source> sources = media->video_sources();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].token, "0");
    EXPECT_EQ(sources[0].resolution, Video_Resolution(640, 480));
    EXPECT_TRUE(media->audio_sources().empty());
    EXPECT_TRUE(media->audio_encoder_configs().empty());
    // The lists are built during construction, so reading them sends nothing.
    EXPECT_TRUE(sent().empty());
}

TEST(Mobotix_Media_Construction, switches_mjpeg_on_and_skips_sizes_that_do_not_parse)
{
    MOBOTIX_Camera camera;
    // Of "big", the empty entry, "640x480x2" and "320x240", only 320x240 parses as width by
    // height.
    camera.http.route(list_target("general"), Answer::text("size=640x480 # big,320x240,,640x480x2\n"));
    camera.http.set_fallback(Answer::text(""));
    auto media = camera.device()->media_control();
    ASSERT_TRUE(media);
    EXPECT_EQ(camera.targets(), (std::vector<std::string>{list_target("general"), motionjpeg_on}));
    const std::vector<Video_Encoder_Config> configs = media->video_encoder_configs();
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0].resolution, Video_Resolution(320, 240));
}

TEST(Mobotix_Media_Construction, without_a_size_there_is_no_configuration_and_a_source_of_no_size)
{
    MOBOTIX_Camera camera;
    // "none" lists no size, so there is no configuration and the source size is 0x0.
    camera.http.route(list_target("general"), Answer::text("size=640x480 # none\n"));
    camera.http.set_fallback(Answer::text(""));
    auto media = camera.device()->media_control();
    ASSERT_TRUE(media);
    EXPECT_TRUE(media->video_encoder_configs().empty());
    ASSERT_EQ(media->video_sources().size(), 1u);
    EXPECT_EQ(media->video_sources()[0].resolution, Video_Resolution(0, 0));
}

TEST(Mobotix_Media_Construction, a_failed_switch_makes_no_control_and_is_tried_again)
{
    MOBOTIX_Camera camera;
    // The switch answers 500, so media_control throws and keeps no control; each later call sends
    // the switch again.
    camera.http.route(motionjpeg_on, Answer::with_status(500));
    auto device = camera.device();
    EXPECT_THROW(device->media_control(), Poco::Exception);
    EXPECT_THROW(device->media_control(), Poco::Exception);
    // targets(1) skips the general list read made when the device was built.
    EXPECT_EQ(camera.targets(1), (std::vector<std::string>{motionjpeg_on, motionjpeg_on}));
}

struct Selection_Case {
    const char* name;
    Video_Encoder_Config config;
    std::vector<std::string> targets;
};

Video_Encoder_Config mjpeg(const Video_Resolution& resolution, float quality, int frame_rate)
{
    // The token is fixed at "0"; the frame rate goes into the rate control.
    return Video_Encoder_Config("0", MJPEG, resolution, quality, Rate_Control(frame_rate, 0, vbr));
}

const char* const faststream = "/control/faststream.jpg";

class Mobotix_Media_Selection : public Mobotix_Media, public testing::WithParamInterface<Selection_Case> {};

// The selection's writes, then the stream it prepared.
TEST_P(Mobotix_Media_Selection, sets_size_and_quality_then_the_stream_query)
{
    Root root{[] { return 1u; }};
    media->select_video_encoder_config(GetParam().config);
    Recording_Listener listener;
    auto session = media->start_video_stream(listener, tcp);
    ASSERT_TRUE(session);
    // Waits for the size write, the quality write and the first stream request.
    ASSERT_TRUE(camera.http.wait_for_requests(before + 3));
    session.reset();
    std::vector<std::string> targets = sent();
    // The stream can ask again before the session ends, so only the first three targets are
    // compared.
    targets.resize(3);
    EXPECT_EQ(targets, GetParam().targets);
}

// Quality 0, 0.75 and 1 give 10, 70 and 90, which fits 10 + 80 × quality. Rates 0 and 15 are sent
// as fps, while -1 leaves fps out.
INSTANTIATE_TEST_SUITE_P(
    Mobotix, Mobotix_Media_Selection,
    testing::Values(
        Selection_Case{"default_quality",
                       mjpeg({640, 480}, 0.75f, 0),
                       {set_target("general", "size=640x480"), set_target("imagecontrol", "quality=70"),
                        std::string(faststream) + "?error=picture&noaudio&stream=full&fps=0"}},
        Selection_Case{"rate_15",
                       mjpeg({160, 120}, 1, 15),
                       {set_target("general", "size=160x120"), set_target("imagecontrol", "quality=90"),
                        std::string(faststream) + "?error=picture&noaudio&stream=full&fps=15"}},
        Selection_Case{"negative_rate_leaves_fps_out",
                       mjpeg({320, 240}, 0, -1),
                       {set_target("general", "size=320x240"), set_target("imagecontrol", "quality=10"),
                        std::string(faststream) + "?error=picture&noaudio&stream=full"}}),
    [](const testing::TestParamInfo<Selection_Case>& info) { return std::string(info.param.name); });

TEST_F(Mobotix_Media, only_mjpeg_can_be_selected)
{
    try {
        // An H264 selection fails the assertion. Its message names the expression and
        // "mobotix-media", and nothing is sent.
        media->select_video_encoder_config(Video_Encoder_Config("0", H264, Video_Resolution(640, 480)));
        FAIL() << "no exception";
    } catch (const Poco::AssertionViolationException& e) {
        EXPECT_NE(e.message().find("config.encoding == MJPEG"), std::string::npos) << e.message();
        EXPECT_NE(e.message().find("mobotix-media"), std::string::npos) << e.message();
    }
    EXPECT_TRUE(sent().empty());
}

// --- streams ---------------------------------------------------------------------------------------

TEST_F(Mobotix_Media, before_any_selection_the_stream_has_no_query)
{
    Root root{[] { return 1u; }};
    // With no selection yet, the stream asks for the bare faststream path, so only that path is
    // routed.
    camera.http.route(faststream, test_support::multipart_jpeg_stream());
    Recording_Listener listener;
    auto session = media->start_video_stream(listener, udp);
    ASSERT_TRUE(session);
    EXPECT_TRUE(listener.wait_for_frames("video", 3));
    session.reset();
    // Every delivered picture starts with the JPEG start-of-image marker.
    for (const std::string& picture : listener.frames("video"))
        EXPECT_EQ(picture.compare(0, 2, "\xFF\xD8"), 0);
}

TEST_F(Mobotix_Media, a_failed_selection_keeps_the_previous_query_and_two_streams_share_it)
{
    Root root{[] { return 1u; }};
    const std::string selected = std::string(faststream) + "?error=picture&noaudio&stream=full&fps=5";
    camera.http.route(selected, test_support::multipart_jpeg_stream());
    // This selection succeeds and sets the stream query to fps=5.
    media->select_video_encoder_config(mjpeg({640, 480}, 0.75f, 5));
    camera.http.route(set_target("imagecontrol", "quality=10"), Answer::with_status(404));
    // The size write of the second selection succeeds through the fallback, but its quality write
    // gets a 404, so it throws and the fps=5 query stays.
    EXPECT_THROW(media->select_video_encoder_config(mjpeg({160, 120}, 0, 30)), Poco::NotFoundException);
    for (int i = 0; i < 2; ++i) {
        Recording_Listener listener;
        auto session = media->start_video_stream(listener, tcp);
        ASSERT_TRUE(session);
        EXPECT_TRUE(listener.wait_for_frames("video", 2));
    }
    std::size_t streams = 0;
    // Every faststream request must carry the kept query. There are at least two because each
    // session asks at least once, and there may be more.
    for (const std::string& target : sent())
        if (target.compare(0, std::string(faststream).size(), faststream) == 0) {
            EXPECT_EQ(target, selected);
            ++streams;
        }
    EXPECT_GE(streams, 2u);
}

} // namespace

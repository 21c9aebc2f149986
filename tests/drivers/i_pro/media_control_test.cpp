/*
 * Tests the i-Pro media control against a canned camera. The settings each model gets at start-up,
 * the JPEG sizes and audio configs it lists, and the exact CGI targets each selection sends are
 * all checked. Model_Camera builds the device and records the request count before creating the
 * media control, so its sent() includes the start-up requests. I_Pro_Stream serves a picture
 * stream on the UID-7 target and inspects each request as it arrives. With it, the tests check UID
 * sharing between streams, frame-rate steps and what happens when no UID is granted.
 */
#include "i_pro_camera.h"

#include "drivers/i_pro/media_control.h"

#include "recording_listener.h"

#include "orbisk/root.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

namespace {

using namespace Orbisk;
using cgi_test::Case_Name;
using i_pro_test::I_Pro_Camera;
using i_pro_test::uid_target;
using test_support::Answer;
using test_support::Recording_Listener;

// A camera of the model whose media control has just been made; every other target answers empty.
struct Model_Camera {
    // An empty model keeps the manifest's own information answer; any other value replaces it
    // through report_model before the device reads it.
    explicit Model_Camera(const std::string& model, const std::string& manifest = "ns954.routes")
        : camera(manifest)
    {
        if (!model.empty())
            camera.report_model(model);
        camera.http.set_fallback(Answer::text(""));
        device = camera.device();
        // Taken before media_control(), unlike in the PTZ tests, because the start-up settings are
        // what the construction cases compare.
        before = camera.http.request_count();
        media = device->media_control();
    }

    std::vector<std::string> sent() const { return camera.targets(before); }

    I_Pro_Camera camera;
    boost::shared_ptr<Orbisk::Device> device;
    std::size_t before = 0;
    boost::shared_ptr<Orbisk::Media_Control> media;
};

// --- construction ------------------------------------------------------------------------------------------

struct Start_Up_Case {
    const char* name;
    const char* model;
    std::vector<std::string> targets;
};

class I_Pro_Start_Up : public testing::TestWithParam<Start_Up_Case> {};

// The targets must match in count and in order; a model with two settings sends img_svga=0 before
// img_mode.
TEST_P(I_Pro_Start_Up, sends_the_models_settings_in_order)
{
    Model_Camera camera(GetParam().model);
    ASSERT_TRUE(camera.media);
    EXPECT_EQ(camera.sent(), GetParam().targets);
}

// "ns954" leaves the manifest's model in place and sends nothing, as does a name missing from the
// table.
INSTANTIATE_TEST_SUITE_P(
    I_Pro, I_Pro_Start_Up,
    testing::Values(Start_Up_Case{"gxe500", "WJ-GXE500", {"/cgi-bin/set_imgmode?img_mode=d1"}},
                    Start_Up_Case{"np1004", "WV-NP1004", {"/cgi-bin/set_image?scanmode=full"}},
                    Start_Up_Case{"np502",
                                  "WV-NP502",
                                  {"/cgi-bin/set_imgmode?img_svga=0", "/cgi-bin/set_imgmode?img_mode=3m"}},
                    Start_Up_Case{"sc385",
                                  "WV-SC385",
                                  {"/cgi-bin/set_imgmode?img_svga=0", "/cgi-bin/set_imgmode?img_mode=1.3m"}},
                    Start_Up_Case{"ns954", "", {}}, Start_Up_Case{"not_in_the_table", "XY-1234", {}}),
    Case_Name());

// --- lists -----------------------------------------------------------------------------------------------

struct Video_Set_Case {
    const char* name;
    const char* model;
    std::vector<std::pair<std::string, Video_Resolution>> configs;
};

class I_Pro_Video_Set : public testing::TestWithParam<Video_Set_Case> {};

// Each listed config is MJPEG at quality 0.75 with frame rate 0; the token is the width as text.
TEST_P(I_Pro_Video_Set, lists_the_models_jpeg_sizes_with_their_resolution_values_as_tokens)
{
    Model_Camera camera(GetParam().model);
    const std::vector<Video_Encoder_Config> configs = camera.media->video_encoder_configs();
    std::vector<std::pair<std::string, Video_Resolution>> listed;
    for (const Video_Encoder_Config& config : configs) {
        listed.emplace_back(config.token, config.resolution);
        EXPECT_EQ(config.encoding, MJPEG);
        EXPECT_FLOAT_EQ(config.quality, 0.75f);
        EXPECT_EQ(config.rate_control.frame_rate, 0);
    }
    EXPECT_EQ(listed, GetParam().configs);
}

// The 4:3 pair every table model but WJ-GXE500 lists first. Tokens can repeat, as with "640" for
// both 640x480 and 640x360, so a token alone does not name a size.
const std::vector<std::pair<std::string, Video_Resolution>> set_a{{"640", {640, 480}}, {"320", {320, 240}}};

std::vector<std::pair<std::string, Video_Resolution>>
set_a_and(std::vector<std::pair<std::string, Video_Resolution>> more)
{
    // Prepends set_a, so the model's own sizes follow the common two in the order given.
    more.insert(more.begin(), set_a.begin(), set_a.end());
    return more;
}

// WJ-GXE500 lists no JPEG size, and a model not in the table falls back to set_a.
INSTANTIATE_TEST_SUITE_P(
    I_Pro, I_Pro_Video_Set,
    testing::Values(Video_Set_Case{"none", "WJ-GXE500", {}}, Video_Set_Case{"a", "WV-NS954", set_a},
                    Video_Set_Case{"a_for_a_model_not_in_the_table", "XY-1234", set_a},
                    Video_Set_Case{"b", "WV-NP304", set_a_and({{"1280", {1280, 960}}})},
                    Video_Set_Case{"c", "WV-NW502S",
                                   set_a_and({{"1280", {1280, 960}},
                                              {"2048", {2048, 1536}},
                                              {"640", {640, 360}},
                                              {"320", {320, 180}},
                                              {"1920", {1920, 1080}},
                                              {"1280", {1280, 720}}})},
                    Video_Set_Case{"d", "WV-SF332", set_a_and({{"640", {640, 360}}, {"320", {320, 180}}})},
                    Video_Set_Case{
                        "e", "WV-SP305",
                        set_a_and({{"1280", {1280, 960}}, {"640", {640, 360}}, {"320", {320, 180}}})},
                    Video_Set_Case{"f", "WV-SP105",
                                   set_a_and({{"1280", {1280, 960}},
                                              {"640", {640, 360}},
                                              {"320", {320, 180}},
                                              {"1280", {1280, 720}}})}),
    Case_Name());

TEST(I_Pro_Media, audio_only_when_the_camera_reports_an_audio_bit_rate)
{
    // With the manifest's information answer kept, the camera offers one mono source with token
    // "0". Its G726 configs have tokens "16" and "32" for 16000 and 32000 bit/s at 8000 Hz.
    Model_Camera with_audio("");
    ASSERT_EQ(with_audio.media->audio_sources().size(), 1u);
    EXPECT_EQ(with_audio.media->audio_sources()[0].token, "0");
    EXPECT_EQ(with_audio.media->audio_sources()[0].n_channels, 1);
    const std::vector<Audio_Encoder_Config> configs = with_audio.media->audio_encoder_configs();
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0].token, "16");
    EXPECT_EQ(configs[0].encoding, G726);
    EXPECT_EQ(configs[0].bit_rate, 16000);
    EXPECT_EQ(configs[1].token, "32");
    EXPECT_EQ(configs[1].bit_rate, 32000);
    EXPECT_EQ(configs[1].sample_rate, 8000);

    // report_model replaces that answer, so even the same model then lists no audio; the single
    // video source with token "0" remains.
    Model_Camera without_audio("WV-NS954");
    EXPECT_TRUE(without_audio.media->audio_sources().empty());
    EXPECT_TRUE(without_audio.media->audio_encoder_configs().empty());
    ASSERT_EQ(without_audio.media->video_sources().size(), 1u);
    EXPECT_EQ(without_audio.media->video_sources()[0].token, "0");
}

// --- selections --------------------------------------------------------------------------------------------

struct Selection_Case {
    const char* name;
    const char* model;
    std::function<void(Orbisk::Media_Control&)> operation;
    std::vector<std::string> targets;
};

class I_Pro_Selection : public testing::TestWithParam<Selection_Case> {};

TEST_P(I_Pro_Selection, sends_exactly_these_targets)
{
    Model_Camera camera(GetParam().model);
    // Counted again after construction, so only the selection's own requests are compared.
    const std::size_t before = camera.camera.http.request_count();
    GetParam().operation(*camera.media);
    EXPECT_EQ(camera.camera.targets(before), GetParam().targets);
}

Video_Encoder_Config jpeg(const char* token, int width, int height, float quality)
{
    return Video_Encoder_Config(token, MJPEG, Video_Resolution(width, height), quality);
}

// Quality maps to the camera's scale: 1 gives 0, 0.75 gives 2 and 0 gives 9. Only some models,
// such as WV-NP502 and WV-SP306, get an imgratio request first: 16_9 for 1920x1080 and 4_3 for
// 1280x960.
INSTANTIATE_TEST_SUITE_P(
    I_Pro, I_Pro_Selection,
    testing::Values(
        Selection_Case{
            "wide_on_a_model_that_writes_the_aspect_ratio",
            "WV-NP502",
            [](Orbisk::Media_Control& m) { m.select_video_encoder_config(jpeg("1920", 1920, 1080, 0.75f)); },
            {"/cgi-bin/set_imgmode?imgratio=16_9", "/cgi-bin/set_jpeg?jpeg_resolution=1920&jpeg_quality=2"}},
        Selection_Case{
            "narrow_on_a_model_that_writes_the_aspect_ratio",
            "WV-SP306",
            [](Orbisk::Media_Control& m) { m.select_video_encoder_config(jpeg("1280", 1280, 960, 1)); },
            {"/cgi-bin/set_imgmode?imgratio=4_3", "/cgi-bin/set_jpeg?jpeg_resolution=1280&jpeg_quality=0"}},
        // Sizes whose products do not fit an int.
        Selection_Case{
            "huge_wide_size",
            "WV-NP502",
            [](Orbisk::Media_Control& m) {
                // 16 and 9 times 134217727 each fit an int, but cross products of the two sizes
                // would not; the result must still be 16_9.
                m.select_video_encoder_config(jpeg("1920", 16 * 134217727, 9 * 134217727, 0.75f));
            },
            {"/cgi-bin/set_imgmode?imgratio=16_9", "/cgi-bin/set_jpeg?jpeg_resolution=1920&jpeg_quality=2"}},
        Selection_Case{
            "huge_size",
            "WV-NP502",
            [](Orbisk::Media_Control& m) {
                // With the largest int by the smallest int, the ratio test must not overflow into
                // a 16:9 match, so 4_3 is sent.
                m.select_video_encoder_config(jpeg("1920", 2147483647, -2147483647 - 1, 0.75f));
            },
            {"/cgi-bin/set_imgmode?imgratio=4_3", "/cgi-bin/set_jpeg?jpeg_resolution=1920&jpeg_quality=2"}},
        Selection_Case{
            "no_aspect_ratio_otherwise",
            "WV-NP304",
            [](Orbisk::Media_Control& m) { m.select_video_encoder_config(jpeg("320", 320, 240, 0)); },
            {"/cgi-bin/set_jpeg?jpeg_resolution=320&jpeg_quality=9"}},
        // A caller's token cannot add a parameter.
        Selection_Case{
            "token_is_encoded",
            "WV-NP304",
            [](Orbisk::Media_Control& m) { m.select_video_encoder_config(jpeg("1&x=y", 320, 240, 0.75f)); },
            {"/cgi-bin/set_jpeg?jpeg_resolution=1%26x%3Dy&jpeg_quality=2"}},
        Selection_Case{"audio",
                       "WV-NS954",
                       [](Orbisk::Media_Control& m) {
                           // The token becomes audio_bitrate=32; the sensitivity and interval
                           // values stay fixed.
                           m.select_audio_encoder_config(Audio_Encoder_Config("32", G726, 32000, 8000));
                       },
                       {"/cgi-bin/set_audio?audio=in&audio_bitrate=32&audio_sens=middle&audio_interval=40"}}),
    Case_Name());

// --- streams -----------------------------------------------------------------------------------------------

class I_Pro_Stream : public testing::Test {
protected:
    void SetUp() override
    {
        camera.http.set_fallback(Answer::text(""));
        // Pictures every 20 ms on the UID-7 target keep frames flowing for the stream tests.
        camera.http.route("/cgi-bin/jpeg?connect=start&UID=7",
                          i_pro_test::pictures(std::chrono::milliseconds(20)));
        media = camera.device()->media_control();
        ASSERT_TRUE(media);
    }

    // Starts a video stream and waits for its request; the target the camera saw.
    std::string video_target(boost::shared_ptr<Media_Session>& session)
    {
        // Counted before the start, so request_after only inspects requests the start causes.
        const std::size_t before = camera.http.request_count();
        session = media->start_video_stream(listener, tcp);
        return request_after(before, "/cgi-bin/jpeg");
    }

    std::string request_after(std::size_t before, const std::string& path)
    {
        // Waits for each next request in turn and returns the target of the first whose path
        // matches. When a wait fails before any match, the result is "(none)".
        for (std::size_t count = before + 1; camera.http.wait_for_requests(count); ++count) {
            const auto requests = camera.http.requests();
            if (requests[count - 1].path() == path)
                return requests[count - 1].target;
        }
        return "(none)";
    }

    std::size_t count_of(const std::string& target) const
    {
        const std::vector<std::string> targets = camera.targets();
        return std::count(targets.begin(), targets.end(), target);
    }

    Root root{[] { return 1u; }};
    I_Pro_Camera camera;
    Recording_Listener listener;
    boost::shared_ptr<Orbisk::Media_Control> media;
};

// The second stream reuses the first UID: both start on UID=7, and the UID target is asked only
// once.
TEST_F(I_Pro_Stream, video_streams_share_one_uid_asked_for_once)
{
    boost::shared_ptr<Media_Session> first, second;
    EXPECT_EQ(video_target(first), "/cgi-bin/jpeg?connect=start&UID=7");
    EXPECT_EQ(video_target(second), "/cgi-bin/jpeg?connect=start&UID=7");
    EXPECT_TRUE(listener.wait_for_frames("video", 3));
    EXPECT_EQ(count_of(uid_target), 1u);
}

// The audio stream goes over the HTTP audio CGI, with protocol=http, even though udp was
// requested.
TEST_F(I_Pro_Stream, audio_is_the_http_audio_cgi_with_the_uid)
{
    const std::size_t before = camera.http.request_count();
    auto session = media->start_audio_stream(listener, udp);
    ASSERT_TRUE(session);
    EXPECT_EQ(request_after(before, "/cgi-bin/audio"), "/cgi-bin/audio?connect=start&protocol=http&UID=7");
}

struct Frame_Rate_Case {
    const char* name;
    int requested;
    const char* step;
};

class I_Pro_Frame_Rate : public I_Pro_Stream, public testing::WithParamInterface<Frame_Rate_Case> {};

TEST_P(I_Pro_Frame_Rate, goes_with_the_next_video_stream_as_the_cameras_step)
{
    // The frame rate is kept and only applied as a framerate parameter, placed before connect, on
    // the next stream start.
    media->select_video_encoder_config(Video_Encoder_Config("640", MJPEG, Video_Resolution(640, 480), 0.75f,
                                                            Rate_Control(GetParam().requested, 0, vbr)));
    boost::shared_ptr<Media_Session> session;
    EXPECT_EQ(video_target(session),
              std::string("/cgi-bin/jpeg?framerate=") + GetParam().step + "&connect=start&UID=7");
}

// Rates fall to the next lower camera step: 25 gives 15, 14 gives 10, 7 gives 6 and 4 gives 3.
// Zero and anything above 30 give 30, and a negative rate gives 1.
INSTANTIATE_TEST_SUITE_P(I_Pro, I_Pro_Frame_Rate,
                         testing::Values(Frame_Rate_Case{"r25", 25, "15"}, Frame_Rate_Case{"r0", 0, "30"},
                                         Frame_Rate_Case{"r60", 60, "30"}, Frame_Rate_Case{"r30", 30, "30"},
                                         Frame_Rate_Case{"r14", 14, "10"}, Frame_Rate_Case{"r7", 7, "6"},
                                         Frame_Rate_Case{"r5", 5, "5"}, Frame_Rate_Case{"r4", 4, "3"},
                                         Frame_Rate_Case{"r2", 2, "2"}, Frame_Rate_Case{"r1", 1, "1"},
                                         Frame_Rate_Case{"negative", -4, "1"}),
                         Case_Name());

TEST_F(I_Pro_Stream, no_uid_means_no_stream_and_the_next_start_asks_again)
{
    // Both a UID of -1 and an answer with no UID refuse the stream with the same RuntimeException
    // message.
    for (const char* answer : {"UID=-1\n", "NAME=x\n"}) {
        camera.http.route(uid_target, Answer::text(answer));
        try {
            media->start_video_stream(listener, tcp);
            ADD_FAILURE() << "no exception for " << answer;
        } catch (const Poco::RuntimeException& e) {
            EXPECT_EQ(e.message(), "Max. number of streams reached");
        }
    }
    camera.http.route(uid_target, Answer::text("UID=7\n"));
    boost::shared_ptr<Media_Session> session;
    EXPECT_EQ(video_target(session), "/cgi-bin/jpeg?connect=start&UID=7");
    // Neither refusal is remembered, so three UID requests went out. Only the successful start
    // requested the JPEG stream.
    EXPECT_EQ(count_of(uid_target), 3u);
    EXPECT_EQ(count_of("/cgi-bin/jpeg?connect=start&UID=7"), 1u);
}

} // namespace

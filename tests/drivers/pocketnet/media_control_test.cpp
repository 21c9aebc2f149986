// Runs GStreamer.
// Serves RTSP on port 554.
#include "pocketnet_camera.h"

#include "drivers/pocketnet/media_control.h"

#include "log_capture.h"
#include "precondition_checks.h"
#include "recording_listener.h"
#include "rtsp_test_server.h"
#include "test_camera.h"

#include "orbisk/root.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <chrono>

namespace {

using namespace Orbisk;
using pocketnet_test::param_target;
using pocketnet_test::PocketNet_Camera;
using test_support::Answer;
using test_support::Log_Capture;
using test_support::Recording_Listener;
using test_support::RTSP_Test_Server;

// The media control with its pauses handed to a function instead of waited for.
class Unpaused_Media : public PocketNet::Media_Control {
public:
    Unpaused_Media(const boost::shared_ptr<PocketNet::Client>& client, const Pause& pause)
        : Media_Control(client, pause)
    {
    }
};

// A media control whose pauses are recorded instead of waited for.
class PocketNet_Media : public testing::Test {
protected:
    // Every target without its own route is answered "OK\n", so selections go through without a
    // route for each update; the media control is built only after that fallback is in place.
    void SetUp() override
    {
        camera.http.set_fallback(Answer::text("OK\n"));
        make_media();
    }

    // Rebuilds the media control so that its constructor reads the camera's current answers; tests
    // that change a route call it again afterwards.
    void make_media()
    {
        // Each pause is recorded with the request count at that moment; when that count equals the
        // final count, no request came after the pause. The lambda captures the fixture, so the
        // media control must not outlive it.
        media = boost::make_shared<Unpaused_Media>(camera.client(), [this](std::chrono::seconds pause) {
            pauses.push_back({pause, camera.http.request_count()});
        });
        // Taken after construction, so the reads the constructor makes are not part of sent().
        before = camera.http.request_count();
    }

    // Targets of the requests made since the media control was built.
    std::vector<std::string> sent() const { return camera.targets(before); }

    // One recorded pause: how long it would have lasted and how many requests the camera had
    // received by then.
    struct Pause {
        std::chrono::seconds duration;
        std::size_t after_requests;
    };

    PocketNet_Camera camera;
    boost::shared_ptr<PocketNet::Media_Control> media;
    std::vector<Pause> pauses;
    std::size_t before = 0;
};

// Checks the generated video configurations: each token is its index as a decimal string, and
// quality 0.75 and frame rate 0 hold for all of them. The ASSERT_EQ on the sizes returns only from
// this helper, so the test goes on after a size mismatch.
void expect_resolutions(const std::vector<Video_Encoder_Config>& configs,
                        const std::vector<std::pair<Video_Encoding, Video_Resolution>>& expected)
{
    ASSERT_EQ(configs.size(), expected.size());
    for (std::size_t i = 0; i < configs.size(); ++i) {
        EXPECT_EQ(configs[i].token, std::to_string(i));
        EXPECT_EQ(configs[i].encoding, expected[i].first) << i;
        EXPECT_EQ(configs[i].resolution, expected[i].second) << i;
        EXPECT_FLOAT_EQ(configs[i].quality, 0.75f);
        EXPECT_EQ(configs[i].rate_control.frame_rate, 0);
    }
}

// --- capabilities ------------------------------------------------------------------------------

TEST_F(PocketNet_Media, describes_the_capabilities_of_the_cache)
{
    // The capture is opened before the second construction, so the constructor's summary line is
    // caught; the line from SetUp's construction is not.
    Log_Capture capture;
    make_media();
    EXPECT_TRUE(
        capture.contains("Orbisk::PocketNet::Media_Control::Media_Control: 4 audio encodings, 3 video "
                         "encodings, 2 full video resolutions, 1 partial video resolutions"));

    // The single video source takes the largest full resolution, 1280x720, and reports frame rate
    // 0.
    const std::vector<Video_Source> video = media->video_sources();
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(video[0].token, "0");
    EXPECT_EQ(video[0].resolution, Video_Resolution(1280, 720));
    EXPECT_EQ(video[0].frame_rate, 0);
    const std::vector<Audio_Source> audio = media->audio_sources();
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0].token, "0");
    EXPECT_EQ(audio[0].n_channels, 1);

    // Full resolutions sorted by area, then the partial ones; MPEG-4 has none.
    const Video_Resolution vga(640, 480), hd(1280, 720), qvga(320, 240);
    // Two calls give the same six configurations: two encodings with resolutions, times three
    // resolutions each, with tokens "0" to "5" in that order.
    for (int call = 0; call < 2; ++call)
        expect_resolutions(media->video_encoder_configs(),
                           {{H264, vga}, {H264, hd}, {H264, qvga}, {MJPEG, vga}, {MJPEG, hd}, {MJPEG, qvga}});

    // AAC has no configuration and takes no token.
    const std::vector<Audio_Encoder_Config> configs = media->audio_encoder_configs();
    // Four audio encodings are read, but AAC yields no configuration, so there are three, numbered
    // "0" to "2".
    ASSERT_EQ(configs.size(), 3u);
    const std::vector<std::pair<Audio_Encoding, int>> expected{
        {G711_u, 64000}, {G711_A, 64000}, {G726, 32000}};
    for (std::size_t i = 0; i < configs.size(); ++i) {
        EXPECT_EQ(configs[i].token, std::to_string(i));
        EXPECT_EQ(configs[i].encoding, expected[i].first);
        EXPECT_EQ(configs[i].bit_rate, expected[i].second);
        EXPECT_EQ(configs[i].sample_rate, 8000);
    }
    // Every list comes from what the constructor read; none of these calls sends a request.
    EXPECT_TRUE(sent().empty());
}

// "G726/G711u/" repeated 20000 times gives 40000 entries but only two distinct encodings. The
// configurations follow the order of first appearance and are numbered with no gaps.
TEST(PocketNet_Media_Lists, an_encoding_listed_again_gives_no_second_configuration)
{
    PocketNet_Camera camera;
    std::string formats;
    for (int i = 0; i < 20000; ++i)
        formats += "G726/G711u/";
    camera.http.route(param_target("Properties.Audio"),
                      Answer::text("Properties.Audio.InFormat=\"" + formats + "\"\n"));
    // The pause function does nothing because this test makes no selection.
    Unpaused_Media media(camera.client(), [](std::chrono::seconds) {});
    const std::vector<Audio_Encoder_Config> configs = media.audio_encoder_configs();
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0].encoding, G726);
    EXPECT_EQ(configs[1].token, "1");
    EXPECT_EQ(configs[1].encoding, G711_u);
}

// name labels the generated test, image is the body returned for Properties.Image, and sources are
// the expected video sources.
struct Source_Case {
    const char* name;
    const char* image;
    std::vector<Video_Source> sources;
};

class PocketNet_Media_Sources : public PocketNet_Media, public testing::WithParamInterface<Source_Case> {};

// The route is set before make_media because the constructor is what reads Properties.Image.
TEST_P(PocketNet_Media_Sources, take_the_largest_resolution_of_either_scan_mode)
{
    camera.http.route(param_target("Properties.Image"), Answer::text(GetParam().image));
    make_media();
    const std::vector<Video_Source> sources = media->video_sources();
    ASSERT_EQ(sources.size(), GetParam().sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i)
        EXPECT_EQ(sources[i].resolution, GetParam().sources[i].resolution);
}

// Resolutions before "/" are full and those after it are partial; a "," separates resolutions in a
// list. Area decides: 640x480 wins over 320x240. On a tie (480x640 and 640x480, both 307200) the
// full one wins. Without either an encoding or a resolution there is no source.
INSTANTIATE_TEST_SUITE_P(
    PocketNet, PocketNet_Media_Sources,
    testing::Values(
        Source_Case{"full_only",
                    "Properties.Image.Format=MJPEG\nProperties.Image.Resolution=640x480,320x240\n",
                    {Video_Source("0", Video_Resolution(640, 480), 0)}},
        Source_Case{"partial_larger",
                    "Properties.Image.Format=H264\nProperties.Image.Resolution=320x240/640x480\n",
                    {Video_Source("0", Video_Resolution(640, 480), 0)}},
        Source_Case{"same_area_takes_the_full_one",
                    "Properties.Image.Format=H264\nProperties.Image.Resolution=480x640/640x480\n",
                    {Video_Source("0", Video_Resolution(480, 640), 0)}},
        Source_Case{"no_encoding", "Properties.Image.Resolution=640x480\n", {}},
        Source_Case{"no_resolution", "Properties.Image.Format=H264\n", {}}),
    cgi_test::Case_Name());

// This camera's routes give no capabilities: a media control still exists, but every list is
// empty.
TEST(PocketNet_Media_Bare, a_camera_without_capabilities_has_no_source_and_no_configuration)
{
    PocketNet_Camera camera("bare.routes");
    auto media = camera.device()->media_control();
    ASSERT_TRUE(media);
    EXPECT_TRUE(media->audio_sources().empty());
    EXPECT_TRUE(media->video_sources().empty());
    EXPECT_TRUE(media->audio_encoder_configs().empty());
    EXPECT_TRUE(media->video_encoder_configs().empty());
}

// --- selections --------------------------------------------------------------------------------

struct Video_Selection_Case {
    const char* name;
    Video_Encoder_Config config;
    std::vector<std::string> targets;
};

class PocketNet_Video_Selection : public PocketNet_Media,
                                  public testing::WithParamInterface<Video_Selection_Case> {};

// A selection sends exactly two updates, one for the image settings and one for its rate, then
// exactly one 5-second pause, with no request after it.
TEST_P(PocketNet_Video_Selection, writes_the_image_stream_then_its_rate_then_pauses)
{
    media->select_video_encoder_config(GetParam().config);
    EXPECT_EQ(sent(), GetParam().targets);
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0].duration, std::chrono::seconds(5));
    EXPECT_EQ(pauses[0].after_requests, camera.http.request_count());
}

// Only encoding, resolution, quality and frame rate vary between cases; the token is "0" and the
// rate control is 2048 at cbr.
Video_Encoder_Config config(Video_Encoding encoding, int width, int height, float quality, int frame_rate)
{
    return Video_Encoder_Config("0", encoding, Video_Resolution(width, height), quality,
                                Rate_Control(frame_rate, 2048, cbr));
}

// H264 writes to I0 and MJPEG to I2. Compression is (1 - quality) × 100: 0.75 gives 25, 1 gives 0,
// 0 gives 100. FPS is clamped: 40 becomes 30 and -5 becomes 0, while 12 stays 12. 1280x720 matches
// a full resolution, so ScanMode=Full; 320x240 is partial.
INSTANTIATE_TEST_SUITE_P(
    PocketNet, PocketNet_Video_Selection,
    testing::Values(
        Video_Selection_Case{
            "h264_partial",
            config(H264, 320, 240, 0.75f, 40),
            {"/param.cgi?action=update&ImageSource.I0.Sensor.ScanMode=Partial&Image.I0.Appearance."
             "Enabled=yes&Image.I0.Appearance.Resolution=320x240&Image.I0.Appearance.Compression=25",
             "/param.cgi?action=update&Image.I0.Stream.FPS=30"}},
        Video_Selection_Case{
            "mjpeg_full",
            config(MJPEG, 1280, 720, 1, -5),
            {"/param.cgi?action=update&ImageSource.I0.Sensor.ScanMode=Full&Image.I2.Appearance."
             "Enabled=yes&Image.I2.Appearance.Resolution=1280x720&Image.I2.Appearance.Compression=0",
             "/param.cgi?action=update&Image.I2.Stream.FPS=0"}},
        // Full only when width and height both match: 720x1280 has the area of a full one, not its shape.
        Video_Selection_Case{
            "same_area_other_shape_is_partial",
            config(H264, 720, 1280, 0, 12),
            {"/param.cgi?action=update&ImageSource.I0.Sensor.ScanMode=Partial&Image.I0.Appearance."
             "Enabled=yes&Image.I0.Appearance.Resolution=720x1280&Image.I0.Appearance.Compression="
             "100",
             "/param.cgi?action=update&Image.I0.Stream.FPS=12"}}),
    cgi_test::Case_Name());

// The one selection that waits as the camera needs: the caller gets control back no sooner than 5 seconds
// after the updates went out.
TEST(PocketNet_Media_Settling, a_selection_returns_five_seconds_after_its_updates)
{
    PocketNet_Camera camera;
    camera.http.set_fallback(Answer::text("OK\n"));
    // Built without a pause function, this one really waits.
    PocketNet::Media_Control media(camera.client());
    const std::size_t before = camera.http.request_count();
    const auto start = std::chrono::steady_clock::now();
    media.select_video_encoder_config(config(H264, 640, 480, 0.75f, 10));
    // The clock covers the whole call, so the wait cannot have ended before the 5 seconds.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Exactly the two updates were sent.
    EXPECT_EQ(camera.targets(before).size(), 2u);
}

// MPEG-4 fails the precondition that names H264 and MJPEG, before any request or pause.
TEST_F(PocketNet_Media, only_h264_and_mjpeg_can_be_selected)
{
    test_support::expect_precondition_failures(
        {[&] { media->select_video_encoder_config(config(MPEG4, 640, 480, 0.75f, 10)); }},
        "config.encoding == MJPEG || config.encoding == H264", "pocketnet-media");
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(pauses.empty());
}

TEST_F(PocketNet_Media, a_failed_first_update_sends_no_second_and_keeps_the_stream)
{
    // The first update for MJPEG at 640x480 and quality 0.75 is answered 500.
    camera.http.route(
        "/param.cgi?action=update&ImageSource.I0.Sensor.ScanMode=Full&Image.I2.Appearance.Enabled="
        "yes&Image.I2.Appearance.Resolution=640x480&Image.I2.Appearance.Compression=25",
        Answer::with_status(500));
    EXPECT_ANY_THROW(media->select_video_encoder_config(config(MJPEG, 640, 480, 0.75f, 10)));
    // Only that one request went out: the FPS update never follows a failed first update, and no
    // pause is recorded.
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_TRUE(pauses.empty());
}

// name labels the test, config is the selection made, and codec is the expected codec pair in the
// update target.
struct Audio_Selection_Case {
    const char* name;
    Audio_Encoder_Config config;
    // The codec's pair as sent: an empty name is the parameter's name alone.
    const char* codec;
};

class PocketNet_Audio_Selection : public PocketNet_Media,
                                  public testing::WithParamInterface<Audio_Selection_Case> {};

TEST_P(PocketNet_Audio_Selection, writes_back_the_audio_group_with_the_codec_then_pauses)
{
    // The selection first reads the whole Audio group, then writes it back with only the codec
    // changed.
    media->select_audio_encoder_config(GetParam().config);
    // The camera's own values go back encoded, so that none can add a parameter.
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          param_target("Audio.*"),
                          std::string("/param.cgi?action=update&") + GetParam().codec +
                              "&Audio.A0.Channel.SampleRate=8000&Audio.A0.Name=Mic%20%26%20Line"}));
    // As with video, the one pause is 5 seconds and comes after the last request.
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0].duration, std::chrono::seconds(5));
    EXPECT_EQ(pauses[0].after_requests, camera.http.request_count());
}

// G711_u and G711_A map to G711u and G711a whatever their bit rate, even 0. G726 at 24000 gives
// G726/24 and at 32000 gives G726/32. Any other G726 rate, such as 16000, sends the parameter name
// alone, without "=".
INSTANTIATE_TEST_SUITE_P(
    PocketNet, PocketNet_Audio_Selection,
    testing::Values(Audio_Selection_Case{"g711_u", Audio_Encoder_Config("0", G711_u, 64000, 8000),
                                         "Audio.A0.Encoder.Codec=G711u"},
                    Audio_Selection_Case{"g711_a", Audio_Encoder_Config("1", G711_A, 0, 8000),
                                         "Audio.A0.Encoder.Codec=G711a"},
                    Audio_Selection_Case{"g726_24", Audio_Encoder_Config("2", G726, 24000, 8000),
                                         "Audio.A0.Encoder.Codec=G726/24"},
                    Audio_Selection_Case{"g726_32", Audio_Encoder_Config("2", G726, 32000, 8000),
                                         "Audio.A0.Encoder.Codec=G726/32"},
                    Audio_Selection_Case{"g726_other_rate_empty_codec",
                                         Audio_Encoder_Config("2", G726, 16000, 8000),
                                         "Audio.A0.Encoder.Codec"}),
    cgi_test::Case_Name());

// AAC is outside the three audio encodings this camera accepts, so the precondition fails and
// nothing is sent.
TEST_F(PocketNet_Media, an_audio_encoding_the_camera_has_not_fails_before_anything_is_sent)
{
    test_support::expect_precondition_failures(
        {[&] { media->select_audio_encoder_config(Audio_Encoder_Config("0", AAC, 64000, 8000)); }},
        "config.encoding == G711_A || config.encoding == G711_u || config.encoding == G726",
        "pocketnet-media");
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(pauses.empty());
}

// --- streams -----------------------------------------------------------------------------------

TEST_F(PocketNet_Media, mjpeg_is_the_motion_stream_of_the_image_cgi)
{
    Root root{[] { return 1u; }};
    // The motion stream of image.cgi is served as a multipart JPEG stream.
    camera.http.route("/image.cgi?type=motion", test_support::multipart_jpeg_stream());
    // Selecting MJPEG first determines where start_video_stream takes the video from.
    media->select_video_encoder_config(config(MJPEG, 640, 480, 0.75f, 10));
    Recording_Listener listener;
    auto session = media->start_video_stream(listener, udp);
    ASSERT_TRUE(session);
    EXPECT_TRUE(listener.wait_for_frames("video", 3));
    session.reset();
    // Every captured frame must begin with the two bytes compared here.
    for (const std::string& picture : listener.frames("video"))
        EXPECT_EQ(picture.compare(0, 2, "\xFF\xD8"), 0);
}

// The camera's RTSP streams are on port 554, which the tests take for themselves (a CTest resource lock);
// without it they are skipped.
class PocketNet_RTSP : public PocketNet_Media {
protected:
    // The base SetUp runs first so the media control exists; then an RTSP server is started with
    // one H264 video mount and one PCMU audio mount.
    void SetUp() override
    {
        PocketNet_Media::SetUp();
        std::string why_not;
        rtsp = RTSP_Test_Server::on_port_554({{"/cam1/h264", RTSP_Test_Server::h264_video()},
                                              {"/cam1/audio", RTSP_Test_Server::pcmu_audio("pay0")}},
                                             why_not);
        // If the port cannot be taken, why_not holds the reason, and the test is skipped with it.
        if (!rtsp)
            GTEST_SKIP() << "port 554: " << why_not;
    }

    Root root{[] { return 1u; }};
    std::unique_ptr<RTSP_Test_Server> rtsp;
};

// After an H264 selection, video and audio are both started over TCP, and each delivers three
// frames.
TEST_F(PocketNet_RTSP, h264_and_audio_are_the_streams_of_port_554)
{
    media->select_video_encoder_config(config(H264, 640, 480, 0.75f, 10));
    Recording_Listener listener;
    auto video = media->start_video_stream(listener, tcp);
    auto audio = media->start_audio_stream(listener, tcp);
    ASSERT_TRUE(video && audio);
    EXPECT_TRUE(listener.wait_for_frames("video", 3));
    EXPECT_TRUE(listener.wait_for_frames("audio", 3));
    video.reset();
    audio.reset();
    // Each SETUP the server received asked for RTP interleaved over TCP.
    for (const std::string& transport : rtsp->setup_transports())
        EXPECT_NE(transport.find("RTP/AVP/TCP"), std::string::npos) << transport;
}

// With no selection, the video stream asks for the server root, where nothing is mounted.
TEST_F(PocketNet_RTSP, video_before_any_selection_asks_for_the_root)
{
    Recording_Listener listener;
    auto session = media->start_video_stream(listener, udp);
    ASSERT_TRUE(session);
    // The camera has nothing there: the stream reports the refusal.
    ASSERT_TRUE(listener.wait_for_event("status 404"));
    session.reset();
    const std::vector<test_support::RTSP_Request_Record> requests = rtsp->requests();
    ASSERT_FALSE(requests.empty());
    for (const test_support::RTSP_Request_Record& request : requests)
        EXPECT_TRUE(request.uri == "rtsp://127.0.0.1" || request.uri == "rtsp://127.0.0.1/") << request.uri;
}

} // namespace

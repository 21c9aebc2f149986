// Runs GStreamer.
#include "trendnet_camera.h"

#include "precondition_checks.h"
#include "recording_listener.h"

#include "orbisk/root.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

namespace {

using namespace Orbisk;
using test_support::Answer;
using test_support::Recording_Listener;
using trendnet_test::param_target;
using trendnet_test::stream_part;
using trendnet_test::TRENDnet_Camera;

// Throws instead of returning null, so a camera without a media control fails the test at once
// with a message rather than through a null dereference later.
boost::shared_ptr<Orbisk::Media_Control> media_of(TRENDnet_Camera& camera)
{
    auto media = camera.device()->media_control();
    if (!media)
        throw std::runtime_error("no media control");
    return media;
}

class TRENDnet_Media : public testing::Test {
protected:
    void SetUp() override
    {
        // The media control is taken first and only then is the request count noted, so sent()
        // leaves out the device and media construction requests.
        media = media_of(camera);
        before = camera.http.request_count();
    }

    std::vector<std::string> sent() const { return camera.targets(before); }

    TRENDnet_Camera camera;
    boost::shared_ptr<Orbisk::Media_Control> media;
    std::size_t before = 0;
};

// --- lists -----------------------------------------------------------------------------------

TEST(TRENDnet_Media_Lists, the_constructor_reads_both_image_groups)
{
    TRENDnet_Camera camera;
    auto device = camera.device();
    const std::size_t before = camera.http.request_count();
    ASSERT_TRUE(device->media_control());
    // Making the media control reads Image.MJPEG and then Image.MPEG, and nothing more than what
    // the device had already read.
    EXPECT_EQ(camera.targets(before),
              (std::vector<std::string>{param_target("Image.MJPEG"), param_target("Image.MPEG")}));
}

TEST_F(TRENDnet_Media, mjpeg_then_mpeg4_configurations_with_stable_tokens)
{
    const std::vector<Video_Encoder_Config> configs = media->video_encoder_configs();
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0].token, "0");
    EXPECT_EQ(configs[0].encoding, MJPEG);
    EXPECT_EQ(configs[0].resolution, Video_Resolution(320, 240));
    EXPECT_EQ(configs[1].token, "1");
    EXPECT_EQ(configs[1].encoding, MPEG4);
    EXPECT_EQ(configs[1].resolution, Video_Resolution(640, 480));
    EXPECT_FLOAT_EQ(configs[1].quality, 0.75f);
    // A second listing gives the same token "1". Neither listing sends a request, so the
    // configurations come from what the constructor read.
    EXPECT_EQ(media->video_encoder_configs()[1].token, "1");
    EXPECT_TRUE(sent().empty());
}

TEST(TRENDnet_Media_Lists, a_resolution_code_outside_the_table_gives_no_configuration)
{
    struct Case {
        const char* mjpeg;
        const char* mpeg;
        std::vector<Video_Resolution> resolutions;
    };
    // Worked: code 0 gives 640x480. In the second case the MPEG answer has no code, so it keeps
    // the MJPEG group's -1, and both configurations vanish. In the first case only one of codes 3
    // and 2 yields a configuration, at 160x120.
    for (const Case& c :
         {Case{"Resolution=3\n", "Resolution=2\n", {Video_Resolution(160, 120)}},
          Case{"Resolution=-1\n", "Other=1\n", {}},
          // The MPEG answer without a code keeps the MJPEG group's.
          Case{"Resolution=0\n", "Other=1\n", {Video_Resolution(640, 480), Video_Resolution(640, 480)}}}) {
        TRENDnet_Camera camera;
        camera.http.route(param_target("Image.MJPEG"), Answer::text(c.mjpeg));
        camera.http.route(param_target("Image.MPEG"), Answer::text(c.mpeg));
        std::vector<Video_Resolution> resolutions;
        for (const Video_Encoder_Config& config : media_of(camera)->video_encoder_configs())
            resolutions.push_back(config.resolution);
        EXPECT_EQ(resolutions, c.resolutions) << c.mjpeg << c.mpeg;
    }
}

TEST_F(TRENDnet_Media, sources_and_one_pcm_configuration)
{
    // One video source at 640x480 and 30 frames per second. The single audio configuration is PCM
    // with token "0", 128000 bit/s and 8000 Hz.
    const std::vector<Video_Source> video = media->video_sources();
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(video[0].resolution, Video_Resolution(640, 480));
    EXPECT_EQ(video[0].frame_rate, 30);
    ASSERT_EQ(media->audio_sources().size(), 1u);
    const std::vector<Audio_Encoder_Config> audio = media->audio_encoder_configs();
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0].token, "0");
    EXPECT_EQ(audio[0].encoding, PCM);
    EXPECT_EQ(audio[0].bit_rate, 128000);
    EXPECT_EQ(audio[0].sample_rate, 8000);
}

TEST(TRENDnet_Media_Lists, without_pcm_there_is_no_audio_configuration)
{
    TRENDnet_Camera camera;
    // An audio format other than PCM in Properties.Audio leaves the audio configuration list
    // empty.
    camera.http.route(param_target("Properties.Audio"), Answer::text("Format=G711\n"));
    EXPECT_TRUE(media_of(camera)->audio_encoder_configs().empty());
}

TEST_F(TRENDnet_Media, other_encodings_fail_the_preconditions)
{
    // Both selections check the encoding before any request: H264 and G711_u fail with the quoted
    // expressions under the tag "trendnet-media", and sent() stays empty.
    test_support::expect_precondition_failures(
        {[&] {
            media->select_video_encoder_config(Video_Encoder_Config("0", H264, Video_Resolution(640, 480)));
        }},
        "config.encoding == MJPEG || config.encoding == MPEG4", "trendnet-media");
    test_support::expect_precondition_failures(
        {[&] { media->select_audio_encoder_config(Audio_Encoder_Config("0", G711_u, 64000, 8000)); }},
        "config.encoding == PCM", "trendnet-media");
    EXPECT_TRUE(sent().empty());
}

// --- streams -----------------------------------------------------------------------------------

TEST_F(TRENDnet_Media, no_video_stream_before_a_selection)
{
    Root root{[] { return 1u; }};
    Recording_Listener listener;
    // Without a selected video configuration, no session is returned and nothing is requested.
    EXPECT_FALSE(media->start_video_stream(listener, tcp));
    EXPECT_TRUE(sent().empty());
}

struct Stream_Case {
    const char* name;
    Video_Encoding encoding;
    const char* target;
};

class TRENDnet_Video_Stream : public TRENDnet_Media, public testing::WithParamInterface<Stream_Case> {};

// The camera's parts of every kind, and a malformed one, on the selected stream: only the video payloads
// arrive, the malformed part is reported, and the audio part and the part of no known type are dropped.
TEST_P(TRENDnet_Video_Stream, hands_on_the_video_payloads_of_the_selected_stream)
{
    Root root{[] { return 1u; }};
    // The parts are types 74, 65, 3, 200 and 30, plus 20 bytes too short to be a part. Types 74, 3
    // and 30 are expected as video. 65 is audio, 200 matches no type, and the short block is the
    // one invalid_content report.
    camera.http.route(
        GetParam().target,
        Answer::multipart({stream_part(74, "first"), stream_part(65, "audio"), std::string(20, 'z'),
                           stream_part(3, "second"), stream_part(200, "unknown"), stream_part(30, "third")}));
    // Token "9" and a 1x1 resolution are in no listed configuration. Only the encoding decides the
    // target, and selecting sends no request.
    media->select_video_encoder_config(
        Video_Encoder_Config("9", GetParam().encoding, Video_Resolution(1, 1)));
    EXPECT_TRUE(sent().empty());
    Recording_Listener listener;
    // Even with udp as the transport, the stream is fetched from the CGI target. The final check
    // shows that target is the only request.
    auto session = media->start_video_stream(listener, udp);
    ASSERT_TRUE(session);
    // The parts arrive in order, so every part before the last has been filtered once it has come.
    ASSERT_TRUE(listener.wait_for_frames("video", 3));
    // The session is released before the recorded frames are compared.
    session.reset();
    EXPECT_EQ(listener.frames("video"), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(listener.count("invalid_content"), 1u);
    EXPECT_EQ(listener.frame_count("audio"), 0u);
    EXPECT_EQ(sent(), std::vector<std::string>{GetParam().target});
}

INSTANTIATE_TEST_SUITE_P(TRENDnet, TRENDnet_Video_Stream,
                         testing::Values(Stream_Case{"mjpeg", MJPEG, "/cgi/mjpg/mjpeg.cgi"},
                                         Stream_Case{"mpeg4", MPEG4, "/cgi/mpeg4/mpeg4.cgi"}),
                         [](const testing::TestParamInfo<Stream_Case>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TRENDnet_Media, audio_is_the_pcm_parts_of_the_audio_cgi)
{
    Root root{[] { return 1u; }};
    camera.http.route(
        "/cgi/audio/audio.cgi?type=PCM",
        Answer::multipart({stream_part(0, "video"), stream_part(65, "pcm-1"), stream_part(65, "pcm-2")}));
    // Selecting the PCM configuration makes the request ask for type=PCM.
    media->select_audio_encoder_config(media->audio_encoder_configs().at(0));
    Recording_Listener listener;
    auto session = media->start_audio_stream(listener, tcp);
    ASSERT_TRUE(session);
    ASSERT_TRUE(listener.wait_for_frames("audio", 2));
    session.reset();
    EXPECT_EQ(listener.frames("audio"), (std::vector<std::string>{"pcm-1", "pcm-2"}));
    EXPECT_EQ(listener.frame_count("video"), 0u);
    EXPECT_EQ(listener.count("invalid_content"), 0u);
}

TEST_F(TRENDnet_Media, audio_before_a_selection_asks_for_type_0)
{
    Root root{[] { return 1u; }};
    // With no audio selection yet, the request asks for type=0 instead of type=PCM.
    camera.http.route("/cgi/audio/audio.cgi?type=0", Answer::multipart({stream_part(65, "pcm")}));
    Recording_Listener listener;
    auto session = media->start_audio_stream(listener, tcp);
    ASSERT_TRUE(session);
    ASSERT_TRUE(listener.wait_for_frames("audio", 1));
    EXPECT_EQ(sent(), std::vector<std::string>{"/cgi/audio/audio.cgi?type=0"});
}

} // namespace

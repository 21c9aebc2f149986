// Runs GStreamer.
// Serves RTSP on port 554.
#include "hunt_camera.h"

#include "recording_listener.h"
#include "rtsp_test_server.h"

#include "orbisk/root.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orbisk;
using cgi_test::Case_Name;
using hunt_test::Hunt_Camera;
using hunt_test::stream_frame;
using test_support::Answer;
using test_support::Recording_Listener;
using test_support::RTSP_Test_Server;

const Credentials credentials("admin", "secret");

// The media control of the canned camera, tuned before the device is made; sent() gives the targets from
// then on.
struct Hunt_Media {
    // tune runs before device() is called, so its routes answer the requests made while the device
    // and control are built; user lets a test pass other credentials.
    explicit Hunt_Media(
        const std::function<void(Hunt_Camera&)>& tune = [](Hunt_Camera&) {},
        const Credentials& user = credentials)
    {
        camera.http.set_fallback(Answer::text("OK<br>"));
        tune(camera);
        media = camera.device(user)->media_control();
        if (!media)
            throw std::runtime_error("no media control");
        // Everything counted after this is the control's own traffic.
        before = camera.http.request_count();
    }

    std::vector<std::string> sent() const { return camera.targets(before); }

    Hunt_Camera camera;
    boost::shared_ptr<Orbisk::Media_Control> media;
    std::size_t before = 0;
};

// Makes the camera refuse the user, so the control ends up with the rights of an anonymous user.
void anonymous(Hunt_Camera& camera)
{
    camera.refuse_users();
}

struct Listed {
    std::string token;
    Video_Encoding encoding;
    Video_Resolution resolution;
};

// Keeps only the fields the list tests compare; quality and rate control are left out.
std::vector<Listed> listed(const std::vector<Video_Encoder_Config>& configs)
{
    std::vector<Listed> result;
    for (const Video_Encoder_Config& config : configs)
        result.push_back({config.token, config.encoding, config.resolution});
    return result;
}

bool operator==(const Listed& a, const Listed& b)
{
    return a.token == b.token && a.encoding == b.encoding && a.resolution == b.resolution;
}

// Lets gtest print a Listed when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Listed& listed)
{
    return out << listed.token << ' ' << listed.encoding << ' ' << listed.resolution;
}

// --- lists -----------------------------------------------------------------------------------------------

struct List_Case {
    const char* name;
    std::function<void(Hunt_Camera&)> tune;
    std::vector<Listed> primary;
    std::vector<Listed> secondary;
    bool audio;
};

class Hunt_Media_Lists : public testing::TestWithParam<List_Case> {};

// Listing twice gives the same result and sent() stays empty, so every list comes from answers
// taken while the control was being made, not from requests of its own.
TEST_P(Hunt_Media_Lists, come_from_the_access_level_s_source)
{
    Hunt_Media hunt(GetParam().tune);
    EXPECT_EQ(listed(hunt.media->video_encoder_configs()), GetParam().primary);
    EXPECT_EQ(listed(hunt.media->video_encoder_configs()), GetParam().primary);
    EXPECT_EQ(listed(hunt.media->secondary_video_encoder_configs()), GetParam().secondary);
    const std::vector<Audio_Encoder_Config> audio = hunt.media->audio_encoder_configs();
    // audio_sources must have as many entries as the audio configs, so with audio there is exactly
    // one of each.
    ASSERT_EQ(audio.size(), GetParam().audio ? 1u : 0u);
    EXPECT_EQ(hunt.media->audio_sources().size(), audio.size());
    if (GetParam().audio) {
        EXPECT_EQ(audio[0].token, "0");
        EXPECT_EQ(audio[0].encoding, G711_u);
        EXPECT_EQ(audio[0].bit_rate, 64000);
        EXPECT_EQ(audio[0].sample_rate, 8000);
    }
    EXPECT_TRUE(hunt.sent().empty());
}

const Video_Resolution r640(640, 480);
const Video_Resolution r1280(1280, 720);

// Tokens count from 0 for the primary stream and from 10 for the secondary. In
// administrator_two_streams the bogus codec is dropped, the general Resolution is not used, and
// the second stream's two sizes come out ascending. Without the multimedia resource the anonymous
// list is one MJPEG entry of size 0x0. An answer without Mode lists a 0x0 entry before the size it
// names.
INSTANTIATE_TEST_SUITE_P(
    Hunt, Hunt_Media_Lists,
    testing::Values(
        // Resolutions sorted ascending within each encoding.
        List_Case{"administrator",
                  [](Hunt_Camera&) {},
                  {{"0", H264, r640}, {"1", H264, r1280}, {"2", MJPEG, r640}, {"3", MJPEG, r1280}},
                  {},
                  true},
        List_Case{"administrator_two_streams",
                  [](Hunt_Camera& camera) {
                      camera.answer("/GetCameraType.cgi", "VideoNum=1<br>CodecType1=mjpeg<br>CodecType2=h264,"
                                                          "bogus<br>Resolution1=640x480<br>Resolution2="
                                                          "1280x720,640x480<br>Resolution=320x240<br>");
                  },
                  {{"0", MJPEG, r640}},
                  {{"10", H264, r640}, {"11", H264, r1280}},
                  false},
        List_Case{"administrator_general_codec_and_resolution",
                  [](Hunt_Camera& camera) {
                      camera.answer("/GetCameraType.cgi",
                                    "AudioNum=1<br>CodecType=mpeg4<br>Resolution=640x480<br>");
                  },
                  {{"0", MPEG4, r640}},
                  {},
                  // Audio needs RTSP.
                  false},
        List_Case{"anonymous_from_the_multimedia_answer",
                  anonymous,
                  {{"0", MJPEG, Video_Resolution(352, 288)}},
                  {},
                  true},
        List_Case{"anonymous_without_the_multimedia_resource",
                  [](Hunt_Camera& camera) {
                      anonymous(camera);
                      camera.http.route("/GetMultimedia.cgi", Answer::with_status(404));
                  },
                  {{"0", MJPEG, Video_Resolution(0, 0)}},
                  {},
                  false},
        List_Case{"anonymous_answer_without_mode",
                  [](Hunt_Camera& camera) {
                      anonymous(camera);
                      camera.answer("/GetMultimedia.cgi", "Resolution=352x288<br>Audio=0<br>");
                  },
                  {{"0", MJPEG, Video_Resolution(0, 0)}, {"1", MJPEG, Video_Resolution(352, 288)}},
                  {},
                  false}),
    Case_Name());

TEST(Hunt_Media_Lists_Long, give_each_pair_once_up_to_the_limit)
{
    std::string resolutions;
    // Two rounds of widths 1 to 5000, each as a size of that width by 1, so every size appears
    // twice and each stream names 10000 sizes.
    for (int round = 0; round < 2; ++round)
        for (int width = 1; width <= 5000; ++width)
            resolutions += std::to_string(width) + "x1,";
    Hunt_Media hunt([&](Hunt_Camera& camera) {
        camera.answer("/GetCameraType.cgi",
                      "VideoNum=1<br>Rtsp=1<br>CodecType1=mjpeg,h264,mjpeg<br>CodecType2="
                      "h264<br>Resolution1=" +
                          resolutions + "<br>Resolution2=" + resolutions + "<br>");
    });
    // With mjpeg named twice and h264 once there are 2 x 5000 distinct pairs. The 4000 kept end at
    // token 3999 with mjpeg 4000x1. That means duplicates are dropped, mjpeg comes first as the
    // answer names it, and the list is cut at 4000 entries.
    const std::vector<Video_Encoder_Config> primary = hunt.media->video_encoder_configs();
    ASSERT_EQ(primary.size(), 4000u);
    EXPECT_EQ(primary.back().token, "3999");
    EXPECT_EQ(primary.back().encoding, MJPEG);
    EXPECT_EQ(primary.back().resolution, Video_Resolution(4000, 1));
    // The secondary stream names only h264; its list is cut at the same 4000, with tokens counting
    // from 10.
    const std::vector<Video_Encoder_Config> secondary = hunt.media->secondary_video_encoder_configs();
    ASSERT_EQ(secondary.size(), 4000u);
    EXPECT_EQ(secondary.front().token, "10");
    EXPECT_EQ(secondary.back().encoding, H264);
}

TEST(Hunt_Media_Sources, a_video_source_needs_server_push_or_rtsp)
{
    // Either flag alone gives one source, token 0 with no known size; VideoNum alone gives none.
    for (const char* type : {"VideoNum=1<br>Rtsp=1<br>", "VideoNum=1<br>Server_push_over_http=1<br>"}) {
        Hunt_Media hunt([&](Hunt_Camera& camera) { camera.answer("/GetCameraType.cgi", type); });
        const std::vector<Video_Source> sources = hunt.media->video_sources();
        ASSERT_EQ(sources.size(), 1u) << type;
        EXPECT_EQ(sources[0].token, "0");
        EXPECT_EQ(sources[0].resolution, Video_Resolution(0, 0));
    }
    Hunt_Media hunt([](Hunt_Camera& camera) { camera.answer("/GetCameraType.cgi", "VideoNum=1<br>"); });
    EXPECT_TRUE(hunt.media->video_sources().empty());
}

TEST(Hunt_Media_Construction, a_failure_of_the_access_level_fails_the_control)
{
    Hunt_Camera camera;
    camera.http.route("/GetUser.cgi", Answer::with_status(500));
    auto device = camera.device(credentials);
    // The access question is asked when the control is made, so its failure is thrown by
    // media_control() itself.
    EXPECT_THROW(device->media_control(), Poco::Net::HTTPException);
}

// --- selections ------------------------------------------------------------------------------------------

using Selection_Case = cgi_test::Request_Case<Orbisk::Media_Control>;

class Hunt_Media_Selection : public testing::TestWithParam<Selection_Case> {};

TEST_P(Hunt_Media_Selection, sends_the_exact_requests)
{
    Hunt_Media hunt;
    GetParam().operation(*hunt.media);
    EXPECT_EQ(hunt.sent(), GetParam().targets);
}

// Selects a 1280x720 config with token 7. Neither the token nor the rate control's 9 and cbr
// appear in any expected target.
Selection_Case video_case(const char* name, Video_Encoding encoding, float quality, int frame_rate,
                          std::vector<std::string> targets)
{
    return {name,
            [=](Orbisk::Media_Control& media) {
                media.select_video_encoder_config(Video_Encoder_Config(
                    "7", encoding, Video_Resolution(1280, 720), quality, Rate_Control(frame_rate, 9, cbr)));
            },
            targets};
}

// Jpeg_Quality runs 1 to 5 for quality 0 to 1: 0 gives 1, 0.5 gives 3, 0.75 gives 4 and 1 gives 5.
// Mode is sent only for h264, mjpeg and mpeg4. A second request follows only for a nonzero frame
// rate: 1 sends 2, 60 sends 30, 15 is sent as is. The secondary config goes to channel 1; audio
// and video source selections send nothing.
INSTANTIATE_TEST_SUITE_P(
    Hunt, Hunt_Media_Selection,
    testing::Values(video_case("h264", H264, 0.75f, 0,
                               {"/SetMultimedia.cgi?CH=0&Jpeg_Quality=4&Mode=h264&Resolution=1280x720"}),
                    video_case("quality_0", MJPEG, 0, 0,
                               {"/SetMultimedia.cgi?CH=0&Jpeg_Quality=1&Mode=mjpeg&Resolution=1280x720"}),
                    video_case("quality_1", MPEG4, 1, 0,
                               {"/SetMultimedia.cgi?CH=0&Jpeg_Quality=5&Mode=mpeg4&Resolution=1280x720"}),
                    video_case("no_mode_for_another_encoding", Video_Encoding(0), 0.75f, 0,
                               {"/SetMultimedia.cgi?CH=0&Jpeg_Quality=4&Resolution=1280x720"}),
                    video_case("frame_rate_60_sends_30", H264, 0.75f, 60,
                               {"/SetMultimedia.cgi?CH=0&Jpeg_Quality=4&Mode=h264&Resolution=1280x720",
                                "/SetMultimedia.cgi?CH=0&Fps=30"}),
                    video_case("frame_rate_1_sends_2", H264, 0.75f, 1,
                               {"/SetMultimedia.cgi?CH=0&Jpeg_Quality=4&Mode=h264&Resolution=1280x720",
                                "/SetMultimedia.cgi?CH=0&Fps=2"}),
                    Selection_Case{"secondary_on_channel_1",
                                   [](Orbisk::Media_Control& media) {
                                       media.select_secondary_video_encoder_config(
                                           Video_Encoder_Config("10", MJPEG, Video_Resolution(640, 480), 0.5f,
                                                                Rate_Control(15, 0, vbr)));
                                   },
                                   {"/SetMultimedia.cgi?CH=1&Jpeg_Quality=3&Mode=mjpeg&Resolution=640x480",
                                    "/SetMultimedia.cgi?CH=1&Fps=15"}},
                    Selection_Case{
                        "audio_selections_send_nothing",
                        [](Orbisk::Media_Control& media) {
                            media.select_audio_encoder_config(Audio_Encoder_Config("0", G711_u, 64000, 8000));
                            media.select_audio_source(Audio_Source("0", 1));
                            media.select_video_source(Video_Source("0", Video_Resolution(0, 0), 0));
                        },
                        {}}),
    Case_Name());

TEST(Hunt_Media_Selection_Rights, without_administrator_rights_nothing_is_sent)
{
    // The anonymous control accepts both selections without sending any request.
    Hunt_Media hunt(anonymous);
    hunt.media->select_video_encoder_config(Video_Encoder_Config("0", MJPEG, Video_Resolution(352, 288)));
    hunt.media->select_secondary_video_encoder_config(
        Video_Encoder_Config("10", H264, Video_Resolution(1, 1)));
    EXPECT_TRUE(hunt.sent().empty());
}

// --- the primary stream ------------------------------------------------------------------------------------

const char* const frame_stream = "/GetStream.cgi?Video=0&EnableBackupDevice=0&ALiveInterval=1400";

// The camera's binary stream without end: each piece two frames of video and one of another type, and every
// third piece a header that is not one, so that reads bring several frames, frames cut across reads, and
// corrupted data among good frames.
Answer endless_frames()
{
    return Answer::endless(
        "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n",
        [](unsigned i) {
            const std::string n = std::to_string(i);
            std::string piece = stream_frame(1, "frame " + n + "a" + std::string(500, 'p')) +
                                stream_frame(9, "skipped") + stream_frame(2, "frame " + n + "b");
            // Pieces 2, 5, 8 and so on start with the garbage, so the first 20 pieces hold six
            // such runs.
            if (i % 3 == 2)
                piece = "3298garbage-header-of-twenty" + piece;
            return piece;
        },
        std::chrono::milliseconds(5));
}

// Two video frames per piece; the type-9 frame and the garbage give none.
std::vector<std::string> expected_frames(unsigned pieces)
{
    std::vector<std::string> frames;
    for (unsigned i = 0; i < pieces; ++i) {
        frames.push_back("frame " + std::to_string(i) + "a" + std::string(500, 'p'));
        frames.push_back("frame " + std::to_string(i) + "b");
    }
    return frames;
}

// The stream runs on until the session is reset, so more frames than were waited for may arrive;
// only the first n are compared.
std::vector<std::string> first_frames(const Recording_Listener& listener, std::size_t n)
{
    std::vector<std::string> frames = listener.frames("video");
    frames.resize(std::min(n, frames.size()));
    return frames;
}

TEST(Hunt_Media_Stream, before_a_selection_the_binary_frames_arrive_whole_and_in_order)
{
    Root root{[] { return 1u; }};
    Hunt_Media hunt([](Hunt_Camera& camera) { camera.http.route(frame_stream, endless_frames()); });
    Recording_Listener listener;
    auto session = hunt.media->start_video_stream(listener, udp);
    ASSERT_TRUE(session);
    // 40 video frames are 20 whole pieces, which include the garbage before pieces 2, 5, 8, 11, 14
    // and 17.
    ASSERT_TRUE(listener.wait_for_frames("video", 40));
    session.reset();
    EXPECT_EQ(first_frames(listener, 40), expected_frames(20));
    // Dropped garbage and skipped frame types raise no invalid_content event.
    EXPECT_EQ(listener.count("invalid_content"), 0u);
    EXPECT_EQ(hunt.sent().at(0), frame_stream);
}

TEST(Hunt_Media_Stream, after_an_mjpeg_selection_the_pictures_of_get_data_then_frames_again_after_h264)
{
    Root root{[] { return 1u; }};
    Hunt_Media hunt([](Hunt_Camera& camera) {
        camera.http.route("/GetData.cgi", Answer::multipart({"picture-1", "picture-2"}, "image/jpeg"));
        camera.http.route(frame_stream, endless_frames());
    });
    // In the administrator list index 2 is MJPEG 640x480; after selecting it, the stream reads
    // GetData.cgi's multipart pictures, each picture one video frame.
    hunt.media->select_video_encoder_config(hunt.media->video_encoder_configs().at(2));
    {
        Recording_Listener listener;
        auto session = hunt.media->start_video_stream(listener, tcp);
        ASSERT_TRUE(listener.wait_for_frames("video", 2));
        session.reset();
        EXPECT_EQ(listener.frames("video"), (std::vector<std::string>{"picture-1", "picture-2"}));
    }
    // The secondary stream's selection does not change the primary's form.
    hunt.media->select_secondary_video_encoder_config(
        Video_Encoder_Config("10", H264, Video_Resolution(1, 1)));
    // Index 0 is H264, which sends the primary stream back to the binary frames.
    hunt.media->select_video_encoder_config(hunt.media->video_encoder_configs().at(0));
    Recording_Listener listener;
    auto session = hunt.media->start_video_stream(listener, tcp);
    ASSERT_TRUE(listener.wait_for_frames("video", 2));
    session.reset();
    EXPECT_EQ(first_frames(listener, 2), expected_frames(1));
}

TEST(Hunt_Media_Stream, an_anonymous_mjpeg_selection_keeps_the_binary_frames)
{
    Root root{[] { return 1u; }};
    Hunt_Media hunt([](Hunt_Camera& camera) {
        anonymous(camera);
        camera.http.route(frame_stream, endless_frames());
    });
    // The anonymous list's only entry is MJPEG, but the selection sends nothing and the stream
    // stays on the binary resource.
    hunt.media->select_video_encoder_config(hunt.media->video_encoder_configs().at(0));
    Recording_Listener listener;
    auto session = hunt.media->start_video_stream(listener, tcp);
    ASSERT_TRUE(listener.wait_for_frames("video", 2));
    session.reset();
    EXPECT_EQ(hunt.sent().at(0), frame_stream);
}

TEST(Hunt_Media_Stream, a_selection_failing_at_its_frame_rate_keeps_the_binary_frames)
{
    Root root{[] { return 1u; }};
    Hunt_Media hunt([](Hunt_Camera& camera) {
        camera.http.route("/SetMultimedia.cgi?CH=0&Fps=15", Answer::with_status(500));
        camera.http.route(frame_stream, endless_frames());
    });
    // The Mode request succeeds, then the Fps request fails with 500 and the selection throws.
    EXPECT_THROW(hunt.media->select_video_encoder_config(
                     Video_Encoder_Config("2", MJPEG, r640, 0.75f, Rate_Control(15, 0, vbr))),
                 Poco::Net::HTTPException);
    Recording_Listener listener;
    auto session = hunt.media->start_video_stream(listener, tcp);
    ASSERT_TRUE(listener.wait_for_frames("video", 2));
    session.reset();
    // The encoding was applied before the failure, but the stream keeps its form.
    EXPECT_EQ(hunt.sent(), (std::vector<std::string>{
                               "/SetMultimedia.cgi?CH=0&Jpeg_Quality=4&Mode=mjpeg&Resolution=640x480",
                               "/SetMultimedia.cgi?CH=0&Fps=15", frame_stream}));
}

// --- RTSP streams ---------------------------------------------------------------------------------------

// The camera's RTSP server at the port and paths its network answer names.
struct Hunt_RTSP : testing::Test {
    // The server must be started first, since the network answer carries the port it got; the
    // control reads that answer while being built, so it can only be made here, after start().
    void SetUp() override
    {
        rtsp.start();
        const std::string network =
            "Rtsp_Port=" + std::to_string(rtsp.port()) + "<br>Path_Live1=pcmu<br>Path_Live2=h264<br>";
        hunt.reset(new Hunt_Media([&](Hunt_Camera& camera) { camera.answer("/GetNetwork.cgi", network); }));
    }

    // Declared before the server and the control, so it is made before them and destroyed after
    // them.
    Root root{[] { return 1u; }};
    RTSP_Test_Server rtsp;
    std::unique_ptr<Hunt_Media> hunt;
};

TEST_F(Hunt_RTSP, the_secondary_stream_is_the_second_live_path_at_the_cameras_port)
{
    Recording_Listener listener;
    auto session = hunt->media->start_secondary_video_stream(listener, tcp);
    ASSERT_TRUE(session);
    ASSERT_TRUE(listener.wait_for_frames("video", 3));
    session.reset();
    ASSERT_FALSE(rtsp.requests().empty());
    // Loopback address, the port from Rtsp_Port and the path from Path_Live2; sent() stays empty
    // because both came from answers read at construction.
    EXPECT_EQ(rtsp.requests()[0].uri.find("rtsp://127.0.0.1:" + std::to_string(rtsp.port()) + "/h264"), 0u)
        << rtsp.requests()[0].uri;
    EXPECT_TRUE(hunt->sent().empty());
}

TEST_F(Hunt_RTSP, audio_is_switched_on_then_read_from_the_first_live_path)
{
    Recording_Listener listener;
    auto session = hunt->media->start_audio_stream(listener, tcp);
    ASSERT_TRUE(session);
    ASSERT_TRUE(listener.wait_for_frames("audio", 3));
    session.reset();
    // Audio is switched on with one HTTP request before the RTSP session, and the audio session
    // delivers no video frame.
    EXPECT_EQ(hunt->sent(), std::vector<std::string>{"/SetMultimedia.cgi?Audio=1"});
    EXPECT_EQ(listener.frame_count("video"), 0u);
}

// The camera names its live paths as it serves them: a path with a query is requested with that query.
TEST(Hunt_Media_Path, a_live_path_with_a_query_is_requested_as_the_camera_names_it)
{
    Root root{[] { return 1u; }};
    RTSP_Test_Server rtsp;
    rtsp.start();
    Hunt_Media hunt([&](Hunt_Camera& camera) {
        camera.answer("/GetNetwork.cgi",
                      "Rtsp_Port=" + std::to_string(rtsp.port()) + "<br>Path_Live2=h264?channel=2<br>");
    });
    Recording_Listener listener;
    auto session = hunt.media->start_secondary_video_stream(listener, tcp);
    ASSERT_TRUE(session);
    // Waiting for DESCRIBE is enough, since only the requested address is checked.
    ASSERT_TRUE(rtsp.wait_for("DESCRIBE"));
    session.reset();
    EXPECT_EQ(rtsp.requests()[0].uri.find(rtsp.url("/h264?channel=2")), 0u) << rtsp.requests()[0].uri;
}

// The audio address carries the user's credentials percent-encoded: every character that means something
// in an address reaches the camera's RTSP server as the user typed it.
TEST(Hunt_Media_Audio, plays_with_a_password_of_address_characters)
{
    Root root{[] { return 1u; }};
    RTSP_Test_Server::Options options;
    options.auth = RTSP_Test_Server::Auth::basic;
    options.user = "admin";
    options.password = "p@ss:w/rd#%41?";
    RTSP_Test_Server rtsp(options);
    rtsp.start();
    Hunt_Media hunt(
        [&](Hunt_Camera& camera) {
            camera.answer("/GetNetwork.cgi",
                          "Rtsp_Port=" + std::to_string(rtsp.port()) + "<br>Path_Live1=pcmu<br>");
        },
        Credentials(options.user, options.password));
    Recording_Listener listener;
    auto session = hunt.media->start_audio_stream(listener, tcp);
    ASSERT_TRUE(session);
    EXPECT_TRUE(listener.wait_for_frames("audio", 3));
    session.reset();
    ASSERT_FALSE(rtsp.requests().empty());
    // The request address begins with the server's own address for /pcmu, so none of the
    // password's characters changed the host, port or path.
    EXPECT_EQ(rtsp.requests()[0].uri.find(rtsp.url("/pcmu")), 0u) << rtsp.requests()[0].uri;
}

TEST(Hunt_Media_Port, a_port_outside_the_range_starts_no_stream)
{
    Root root{[] { return 1u; }};
    // 65536 is one past the largest TCP port and -554 is negative. Building the control succeeds
    // with either; only starting the stream throws, with Poco's SyntaxException.
    for (const char* port : {"65536", "-554"}) {
        Hunt_Media hunt([&](Hunt_Camera& camera) {
            camera.answer("/GetNetwork.cgi", std::string("Rtsp_Port=") + port + "<br>");
        });
        Recording_Listener listener;
        EXPECT_THROW(hunt.media->start_secondary_video_stream(listener, tcp), Poco::SyntaxException) << port;
    }
}

// The port 0 leaves the camera's RTSP server at its default port 554, which the test takes for itself (a
// CTest resource lock); without it the test is skipped.
TEST(Hunt_Media_Port, a_port_of_0_is_port_554)
{
    Root root{[] { return 1u; }};
    std::string why_not;
    // Gives an empty result, with the reason in why_not, when the port cannot be taken.
    const auto rtsp = RTSP_Test_Server::on_port_554({{"/h264", RTSP_Test_Server::h264_video()}}, why_not);
    if (!rtsp)
        GTEST_SKIP() << "port 554: " << why_not;
    Hunt_Media hunt(
        [](Hunt_Camera& camera) { camera.answer("/GetNetwork.cgi", "Rtsp_Port=0<br>Path_Live2=h264<br>"); });
    Recording_Listener listener;
    auto session = hunt.media->start_secondary_video_stream(listener, tcp);
    ASSERT_TRUE(session);
    EXPECT_TRUE(listener.wait_for_frames("video", 3));
}

} // namespace

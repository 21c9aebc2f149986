// Threaded: also run under ThreadSanitizer.
// Runs GStreamer.
// The device known only by its stream URLs: what it lists, which URLs it
// takes, what it logs, and its streams from the test camera's RTSP and HTTP
// faces, which arrive on the stream managers' threads.
#include "orbisk/general_device.h"
#include "orbisk/root.h"

#include "log_capture.h"
#include "recording_listener.h"
#include "test_camera.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <sstream>

using namespace Orbisk;
using test_support::Log_Capture;
using test_support::Recording_Listener;
using test_support::Test_Camera;

namespace {

// --- what it lists --------------------------------------------------------------

struct Slot_Case {
    const char* name;
    const char* video_url;
    const char* audio_url;
};

class General_Device_Slots : public testing::TestWithParam<Slot_Case> {};

TEST_P(General_Device_Slots, list_one_source_and_one_config_per_url_and_no_stream_without_one)
{
    const Slot_Case c = GetParam();
    const bool video = *c.video_url != '\0';
    const bool audio = *c.audio_url != '\0';
    General_Device device{Poco::URI(c.video_url), Poco::URI(c.audio_url)};
    const boost::shared_ptr<Media_Control> media = device.media_control();
    ASSERT_TRUE(media);

    const std::vector<Video_Source> video_sources = media->video_sources();
    const std::vector<Video_Encoder_Config> video_configs = media->video_encoder_configs();
    ASSERT_EQ(video_sources.size(), video ? 1u : 0u);
    ASSERT_EQ(video_configs.size(), video ? 1u : 0u);
    if (video) {
        EXPECT_EQ(video_sources[0].token, "0");
        EXPECT_EQ(video_sources[0].resolution, Video_Resolution(0, 0));
        EXPECT_EQ(video_sources[0].frame_rate, 0);
        EXPECT_EQ(video_configs[0].token, "0");
        EXPECT_EQ(video_configs[0].encoding, Video_Encoding(0));
        EXPECT_EQ(video_configs[0].resolution, Video_Resolution(0, 0));
        EXPECT_FLOAT_EQ(video_configs[0].quality, 0.75f);
        EXPECT_EQ(video_configs[0].rate_control.frame_rate, 0);
        EXPECT_EQ(video_configs[0].rate_control.bit_rate, 0);
        EXPECT_EQ(video_configs[0].rate_control.bit_rate_mode, vbr);
    }

    const std::vector<Audio_Source> audio_sources = media->audio_sources();
    const std::vector<Audio_Encoder_Config> audio_configs = media->audio_encoder_configs();
    ASSERT_EQ(audio_sources.size(), audio ? 1u : 0u);
    ASSERT_EQ(audio_configs.size(), audio ? 1u : 0u);
    if (audio) {
        EXPECT_EQ(audio_sources[0].token, "0");
        EXPECT_EQ(audio_sources[0].n_channels, 1);
        EXPECT_EQ(audio_configs[0].token, "0");
        EXPECT_EQ(audio_configs[0].encoding, Audio_Encoding(0));
        EXPECT_EQ(audio_configs[0].bit_rate, 0);
        EXPECT_EQ(audio_configs[0].sample_rate, 0);
    }

    // No Root exists here: a URL that is not there must not reach for one.
    Recording_Listener listener;
    if (!video) {
        EXPECT_FALSE(media->start_video_stream(listener, udp));
    }
    if (!audio) {
        EXPECT_FALSE(media->start_audio_stream(listener, udp));
    }

    // Listed, yet none is active, and nothing but media is offered.
    try {
        media->active_video_source();
        ADD_FAILURE() << "active_video_source returned";
    } catch (const Poco::NotFoundException& e) {
        EXPECT_EQ(e.message(), "No active video source");
    }
    EXPECT_EQ(device.api_name(), "");
    const Device_Information information = device.device_information();
    EXPECT_EQ(information.manufacturer + information.model + information.firmware_version +
                  information.serial_number + information.hardware_id,
              "");
    EXPECT_FALSE(device.imaging_control());
    EXPECT_FALSE(device.ptz_control());
}

INSTANTIATE_TEST_SUITE_P(Urls, General_Device_Slots,
                         testing::Values(Slot_Case{"video_only", "rtsp://127.0.0.1:8554/video", ""},
                                         Slot_Case{"audio_only", "", "http://127.0.0.1:8080/audio"},
                                         Slot_Case{"both", "http://127.0.0.1:8080/video.mjpg",
                                                   "rtsp://127.0.0.1:8554/audio"},
                                         Slot_Case{"neither", "", ""}),
                         [](const testing::TestParamInfo<Slot_Case>& info) { return info.param.name; });

// --- which URLs it takes -----------------------------------------------------------

TEST(General_Device, takes_rtsp_and_http_urls_whatever_the_case_of_their_scheme)
{
    for (const char* url :
         {"rtsp://127.0.0.1/a", "RTSP://127.0.0.1/a", "Http://127.0.0.1/a", "HTTP://127.0.0.1/a"}) {
        EXPECT_NO_THROW(General_Device(Poco::URI(url), Poco::URI())) << url;
        EXPECT_NO_THROW(General_Device(Poco::URI(), Poco::URI(url))) << url;
    }
}

TEST(General_Device, refuses_any_other_scheme_in_either_url)
{
    for (const char* url :
         {"https://127.0.0.1/a", "rtsps://127.0.0.1/a", "file:///etc/passwd", "ftp://127.0.0.1/a"}) {
        EXPECT_THROW(General_Device(Poco::URI(url), Poco::URI()), Poco::AssertionViolationException) << url;
        EXPECT_THROW(General_Device(Poco::URI(), Poco::URI(url)), Poco::AssertionViolationException) << url;
    }
}

// --- what it logs ------------------------------------------------------------------

TEST(General_Device, logs_its_urls_without_their_user_info)
{
    Log_Capture capture;
    std::string control_address;
    {
        General_Device device{Poco::URI("rtsp://admin:pw-secret@127.0.0.1:8554/live?channel=1"),
                              Poco::URI("http://listener:pw%40secret@127.0.0.1:8080/audio")};
        std::ostringstream address;
        address << device.media_control().get();
        control_address = address.str();
    }
    const std::string expected = "General_Media_Control[" + control_address +
                                 "] Orbisk::General_Media_Control::General_Media_Control: "
                                 "video_url_ \"rtsp://127.0.0.1:8554/live?channel=1\", "
                                 "audio_url_ \"http://127.0.0.1:8080/audio\"";
    const std::vector<Log_Message> messages = capture.messages();
    bool found = false;
    for (const Log_Message& message : messages) {
        found = found || (message.level == Log_Level::debug && message.text == expected);
        EXPECT_EQ(message.text.find("secret"), std::string::npos) << message.text;
        EXPECT_EQ(message.text.find("admin"), std::string::npos) << message.text;
        EXPECT_EQ(message.text.find("listener"), std::string::npos) << message.text;
    }
    EXPECT_TRUE(found) << expected;
    EXPECT_TRUE(capture.contains("Orbisk::General_Device::General_Device: Initializing"));
    EXPECT_TRUE(capture.contains("Orbisk::General_Device::~General_Device: Finalizing"));
    EXPECT_TRUE(capture.contains("Orbisk::General_Media_Control::~General_Media_Control: Finalizing"));
}

// --- its streams -------------------------------------------------------------------

bool is_jpeg(const std::string& picture)
{
    return picture.size() > 4 && picture.compare(0, 2, "\xFF\xD8") == 0 &&
           picture.compare(picture.size() - 2, 2, "\xFF\xD9") == 0;
}

class General_Device_Streams : public testing::Test {
protected:
    Test_Camera camera;
    Root root{[] { return 2u; }};
    Recording_Listener listener;
};

TEST_F(General_Device_Streams, video_over_rtsp_reaches_the_video_frame_operation)
{
    General_Device device{Poco::URI(camera.rtsp().url("/h264")), Poco::URI()};
    for (RTP_Transport transport : {udp, tcp}) {
        Recording_Listener per_transport;
        auto session = device.media_control()->start_video_stream(per_transport, transport);
        ASSERT_TRUE(session);
        EXPECT_TRUE(per_transport.wait_for_frames("video", 5)) << "transport " << transport;
        EXPECT_EQ(per_transport.frame_count("audio"), 0u);
    }
    const std::vector<std::string> transports = camera.rtsp().setup_transports();
    ASSERT_EQ(transports.size(), 2u);
    EXPECT_EQ(transports[0].find("TCP"), std::string::npos) << transports[0];
    EXPECT_NE(transports[1].find("RTP/AVP/TCP"), std::string::npos) << transports[1];
}

TEST_F(General_Device_Streams, audio_over_rtsp_reaches_the_audio_frame_operation)
{
    General_Device device{Poco::URI(), Poco::URI(camera.rtsp().url("/pcmu"))};
    auto session = device.media_control()->start_audio_stream(listener, udp);
    ASSERT_TRUE(session);
    EXPECT_TRUE(listener.wait_for_frames("audio", 5));
    EXPECT_EQ(listener.frame_count("video"), 0u);
}

TEST_F(General_Device_Streams, video_over_http_multipart_gives_one_jpeg_picture_per_frame)
{
    General_Device device{Poco::URI(camera.http_url()), Poco::URI()};
    auto session = device.media_control()->start_video_stream(listener, tcp);
    ASSERT_TRUE(session);
    ASSERT_TRUE(listener.wait_for_frames("video", 3));
    session.reset();
    for (const std::string& picture : listener.frames("video"))
        EXPECT_TRUE(is_jpeg(picture)) << picture.size() << " bytes";
    EXPECT_EQ(listener.frame_count("audio"), 0u);
}

} // namespace

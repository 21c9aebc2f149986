/*
 * Tests the PSIA media control against a fake camera. Media builds the camera, a client to it, and
 * the streaming, audio and video services that share that client, then constructs the
 * Media_Control. The tests cover how codec and resolution lists of streaming channels become
 * encoder configurations, with repeats dropped and logged. They also cover the active values read
 * from the channels, how a selection PUTs one changed channel document and skips unchanged ones,
 * and how refused writes, whether by HTTP status or by a ResponseStatus body, leave the active
 * values as they were.
 */
#include "drivers/psia/client.h"
#include "drivers/psia/media_control.h"

#include "fake_psia_camera.h"
#include "log_capture.h"
#include "psia_documents.h"
#include "psia_services.h"
#include "recording_listener.h"
#include "xml_tree.h"

#include "psia/error.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

namespace {

using namespace Orbisk;
using test_support::Answer;
using test_support::Fake_Psia_Camera;
namespace docs = test_support::psia_documents;

// One streaming channel with only a video part, built from its pieces.
std::string video_channel(const std::string& id, const std::string& codec,
                          const std::string& codec_attributes, const std::string& width,
                          const std::string& height)
{
    // Builds a channel with a fixed name "c", an empty protocol list, video input 1 and
    // maxFrameRate 2500. width and height must be whole elements, and codec_attributes needs its
    // own leading space.
    return "<StreamingChannel version=\"1.0\"><id>" + id +
           "</id><channelName>c</channelName><enabled>true</enabled>"
           "<Transport><ControlProtocolList/></Transport><Video><enabled>true</enabled>"
           "<videoInputChannelID>1</videoInputChannelID><videoCodecType" +
           codec_attributes + ">" + codec + "</videoCodecType>" + width + height +
           "<maxFrameRate>2500</maxFrameRate></Video></StreamingChannel>\n";
}

struct Media {
    // An empty channels string keeps the fake camera's default list. control is created in the
    // body, after every member, so it sees the document set just above.
    explicit Media(const std::string& channels = std::string())
    {
        if (!channels.empty())
            camera.set_document("/PSIA/Streaming/channels", docs::document("StreamingChannelList", channels));
        control = std::make_unique<Orbisk::PSIA::Media_Control>(streaming, audio, video);
    }

    Fake_Psia_Camera camera;
    std::shared_ptr<Orbisk::PSIA::Client> client =
        test_support::make_psia_client(camera.endpoint(), Credentials());
    std::shared_ptr<::PSIA::Streaming> streaming = std::make_shared<::PSIA::Streaming>(client);
    std::shared_ptr<::PSIA::Audio> audio = std::make_shared<::PSIA::Audio>(client);
    std::shared_ptr<::PSIA::Video> video = std::make_shared<::PSIA::Video>(client);
    std::unique_ptr<Orbisk::PSIA::Media_Control> control;
};

// One "token encoding resolution;" entry per config, such as "1 H264 1280x720;", so a case's whole
// list compares as one string.
std::string describe(const std::vector<Video_Encoder_Config>& configs)
{
    std::ostringstream text;
    for (const auto& config : configs)
        text << config.token << ' ' << config.encoding << ' ' << config.resolution << ';';
    return text.str();
}

// expected is in describe's format; an empty string means no video configs.
struct Config_Case {
    const char* name;
    std::string channels;
    const char* expected;
    // The debug lines of the pairs dropped as listed already.
    std::vector<std::string> repeats;
};

TEST(Psia_Media_Control, EncoderConfigurationsFromTheStreamingChannels)
{
    // The opt lists pair by position: 1280 with 720, and 640 with 480.
    const std::string widths = "<videoResolutionWidth opt=\"1280,640\">1280</videoResolutionWidth>";
    const std::string heights = "<videoResolutionHeight opt=\"720,480\">720</videoResolutionHeight>";
    // Each opt encoding pairs with each resolution pair. Opt lists of unequal length give nothing
    // at all. A dynamic width uses only the current values, giving 640x720. 3GP gives no config.
    // The width "0x140" reads as hex, 320. In the repeated pair case, channel 1 already holds H264
    // 1280x720, so channel 2's same pair is dropped with a debug line, while the empty and "bogus"
    // opt entries are skipped without one. Within one channel, a repeated resolution is dropped
    // once for each encoding.
    const std::vector<Config_Case> cases = {
        {"opt lists",
         video_channel("1", "H.264", " opt=\"H.264,MJPEG\"", widths, heights),
         "1 H264 1280x720;1 H264 640x480;1 MJPEG 1280x720;1 MJPEG 640x480;",
         {}},
        {"unequal resolution lists",
         video_channel("1", "H.264", " opt=\"H.264,MJPEG\"", widths,
                       "<videoResolutionHeight opt=\"720\">720</videoResolutionHeight>"),
         "",
         {}},
        {"dynamic width",
         video_channel("1", "H.264", " opt=\"H.264,MJPEG\"",
                       "<videoResolutionWidth opt=\"1280,640\" dynamic=\"true\">640"
                       "</videoResolutionWidth>",
                       heights),
         "1 H264 640x720;",
         {}},
        {"3GP without opts",
         video_channel("1", "3GP", "", "<videoResolutionWidth>320</videoResolutionWidth>",
                       "<videoResolutionHeight>240</videoResolutionHeight>"),
         "",
         {}},
        {"current only",
         video_channel("1", "MPEG4", "", "<videoResolutionWidth>0x140</videoResolutionWidth>",
                       "<videoResolutionHeight>240</videoResolutionHeight>"),
         "1 MPEG4 320x240;",
         {}},
        {"repeated pair dropped",
         video_channel("1", "H.264", "", "<videoResolutionWidth>1280</videoResolutionWidth>",
                       "<videoResolutionHeight>720</videoResolutionHeight>") +
             video_channel("2", "H.264", " opt=\"H.264,,bogus,MPEG4\"", widths, heights),
         "1 H264 1280x720;2 H264 640x480;2 MPEG4 1280x720;2 MPEG4 640x480;",
         {"Orbisk::PSIA::`anonymous-namespace'::insert_encoder_config: Video encoder config H264, 1280x720 "
          "already present"}},
        {"repeated resolution",
         video_channel("1", "H.264", " opt=\"H.264,MJPEG\"",
                       "<videoResolutionWidth opt=\"640,640\">640</videoResolutionWidth>",
                       "<videoResolutionHeight opt=\"480,480\">480</videoResolutionHeight>"),
         "1 H264 640x480;1 MJPEG 640x480;",
         {"Orbisk::PSIA::`anonymous-namespace'::insert_encoder_config: Video encoder config H264, 640x480 "
          "already present",
          "Orbisk::PSIA::`anonymous-namespace'::insert_encoder_config: Video encoder config MJPEG, 640x480 "
          "already present"}},
    };
    for (const Config_Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture starts before Media so that it includes the lines logged while the control
        // is constructed.
        test_support::Log_Capture capture;
        Media media(c.channels);
        EXPECT_EQ(describe(media.control->video_encoder_configs()), c.expected);
        EXPECT_TRUE(media.control->audio_encoder_configs().empty());
        // Even after both lists are read, the last request the camera saw is the channel
        // capabilities.
        EXPECT_EQ(media.camera.requests().back().target, "/PSIA/Streaming/channels/capabilities");
        std::vector<std::string> repeats;
        for (const std::string& text : capture.texts_at(Log_Level::debug))
            if (text.find("already present") != std::string::npos)
                repeats.push_back(text);
        EXPECT_EQ(repeats, c.repeats);
    }
}

TEST(Psia_Media_Control, ConfigurationLinesNameTheHelpers)
{
    test_support::Log_Capture capture;
    Media media;
    const std::string helper = "Orbisk::PSIA::`anonymous-namespace'::";
    const auto texts = capture.texts();
    // Each line only has to appear somewhere among the texts, in any order, for the camera's
    // default opts "H.264,MJPEG", "1280,640" and "720,480".
    for (const std::string& line :
         {helper + "add_encoder_configs: has_dynamic 0, has_opt 1",
          helper + "get_video_encodings: Parsing video codec type opt \"H.264,MJPEG\"",
          helper + "get_video_encodings: Video encoding H264 added",
          helper + "get_video_resolutions: Parsing video resolution opts \"1280,640\" and \"720,480\"",
          helper + "get_video_resolutions: Video resolution 640x480 added"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;

    // After the clear, only the selection's own lines remain to be checked.
    capture.clear();
    media.control->select_video_source(Video_Source("2", Video_Resolution(), 0));
    EXPECT_TRUE(
        capture.contains(helper + "setup_streaming_channel: Video input channel id changed to \"2\""));
}

TEST(Psia_Media_Control, AudioConfigurationsAndActiveValues)
{
    Media media;
    const auto audio = media.control->audio_encoder_configs();
    ASSERT_EQ(audio.size(), 2u);
    EXPECT_EQ(audio[0].encoding, G711_A);
    EXPECT_EQ(audio[1].encoding, G711_u);
    EXPECT_EQ(audio[0].token, "1");
    EXPECT_EQ(audio[0].bit_rate, 64000);
    EXPECT_EQ(audio[0].sample_rate, 8000);

    // The active audio encoding is G711_u, the second listed config rather than the first.
    const Audio_Encoder_Config active_audio = media.control->active_audio_encoder_config();
    EXPECT_EQ(active_audio.encoding, G711_u);
    EXPECT_EQ(active_audio.bit_rate, 64000);
    EXPECT_EQ(active_audio.sample_rate, 8000);
    const Video_Encoder_Config active_video = media.control->active_video_encoder_config();
    EXPECT_EQ(active_video.token, "1");
    EXPECT_EQ(active_video.encoding, H264);
    EXPECT_EQ(active_video.resolution, Video_Resolution(1280, 720));
    EXPECT_EQ(media.control->active_video_source().token, "1");
    EXPECT_EQ(media.control->active_audio_source().token, "1");

    const auto video_sources = media.control->video_sources();
    ASSERT_EQ(video_sources.size(), 2u);
    EXPECT_EQ(video_sources[1].token, "2");
    ASSERT_EQ(media.control->audio_sources().size(), 1u);
}

TEST(Psia_Media_Control, FailedSourceListsAreLoggedAndEmpty)
{
    Media media;
    // A 404 gives an empty list and a log line, unlike the 401 of the credential cases, which
    // throws.
    media.camera.set_answer("/PSIA/System/Video/inputs/channels", Answer::with_status(404));
    test_support::Log_Capture capture;
    EXPECT_TRUE(media.control->video_sources().empty());
    EXPECT_TRUE(capture.contains("Orbisk::PSIA::Media_Control::video_sources: "));
}

TEST(Psia_Media_Control, ASelectionPutsTheChangedChannelOnce)
{
    Media media;
    // A quality of 0.75 is written as fixedQuality 75. maxFrameRate still comes out as 3000
    // although the rate control given holds zeros.
    const Video_Encoder_Config config("1", MJPEG, Video_Resolution(640, 480), 0.75f, Rate_Control(0, 0, vbr));
    media.control->select_video_encoder_config(config);
    auto puts = media.camera.requests("PUT");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].target, "/PSIA/Streaming/channels/1");
    const auto document = test_support::parse_xml(puts[0].body);
    EXPECT_EQ(document.text_at("Video/videoCodecType"), "MJPEG");
    EXPECT_EQ(document.text_at("Video/videoResolutionWidth"), "640");
    EXPECT_EQ(document.text_at("Video/videoResolutionHeight"), "480");
    EXPECT_EQ(document.text_at("Video/fixedQuality"), "75");
    EXPECT_EQ(document.text_at("Video/maxFrameRate"), "3000");
    EXPECT_EQ(media.control->active_video_encoder_config().encoding, MJPEG);

    // Selecting the active config again sends no PUT, so a selection is written only when it
    // changes the channel.
    media.control->select_video_encoder_config(config);
    EXPECT_EQ(media.camera.requests("PUT").size(), 1u) << "nothing changed";

    // One channel serves both roles: the audio selection's PUT keeps the video edit.
    media.control->select_audio_encoder_config(Audio_Encoder_Config("1", G711_A, 64000, 8000));
    puts = media.camera.requests("PUT");
    ASSERT_EQ(puts.size(), 2u);
    const auto both = test_support::parse_xml(puts[1].body);
    EXPECT_EQ(both.text_at("Audio/audioCompressionType"), "G.711alaw");
    EXPECT_EQ(both.text_at("Video/videoCodecType"), "MJPEG");
    EXPECT_EQ(media.control->active_audio_encoder_config().encoding, G711_A);

    // A source selection PUTs the channel again with videoInputChannelID set to the source token.
    media.control->select_video_source(Video_Source("2", Video_Resolution(), 0));
    EXPECT_EQ(test_support::parse_xml(media.camera.requests("PUT").back().body)
                  .text_at("Video/videoInputChannelID"),
              "2");
    EXPECT_EQ(media.control->active_video_source().token, "2");
}

TEST(Psia_Media_Control, ARefusedSelectionChangesNothingAndIsSentAgain)
{
    Media media;
    // A 400 surfaces as Bad_Request_Error. The active config keeps H.264 at 1280x720, and since
    // the refused value is not taken, the second try is sent again, giving two PUTs.
    media.camera.set_answer("/PSIA/Streaming/channels/1", Answer::with_status(400));
    const Video_Encoder_Config config("1", MJPEG, Video_Resolution(640, 480));
    EXPECT_THROW(media.control->select_video_encoder_config(config), ::PSIA::Bad_Request_Error);
    EXPECT_EQ(media.control->active_video_encoder_config().encoding, H264);
    EXPECT_EQ(media.control->active_video_encoder_config().resolution, Video_Resolution(1280, 720));
    EXPECT_THROW(media.control->select_video_encoder_config(config), ::PSIA::Bad_Request_Error);
    EXPECT_EQ(media.camera.requests("PUT").size(), 2u);
}

// A camera that answers a write with success and a ResponseStatus that refuses it: the selection fails with
// the camera's text as a short printable excerpt, and nothing of it is taken.
TEST(Psia_Media_Control, AWriteRefusedInTheAnswersBodyFailsTheSelection)
{
    Media media;
    // "&#13;&#10;" are CR and LF. The excerpt shows them as \r\n and keeps 100 characters of the
    // status text: 11 for "Device Busy", 2 for CR and LF, and 87 of the x's.
    const std::string text = "Device Busy&#13;&#10;" + std::string(1000, 'x');
    media.camera.set_answer(
        "/PSIA/Streaming/channels/1",
        Answer::text(docs::document("ResponseStatus",
                                    "<statusCode>2</statusCode><statusString>" + text + "</statusString>"),
                     "application/xml"));
    try {
        media.control->select_video_encoder_config(
            Video_Encoder_Config("1", MJPEG, Video_Resolution(640, 480)));
        ADD_FAILURE() << "no exception";
    } catch (const ::PSIA::Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Camera refused the write, status \"Device Busy\\r\\n" + std::string(87, 'x') + '"');
    }
    EXPECT_EQ(media.control->active_video_encoder_config().encoding, H264);
}

TEST(Psia_Media_Control, ChannelsWithTheSameIdKeepTheirOwnRoles)
{
    // A video-only channel "1", then an audio-only channel "1": each is the active channel of its role.
    Media media(docs::streaming_channel("1", "", docs::video_part("H.264", "", "1280", "", "720", ""), "") +
                docs::streaming_channel("1", "", "", docs::audio_part("16000")));
    EXPECT_EQ(media.control->active_audio_source().token, "1");
    EXPECT_EQ(media.control->active_audio_encoder_config().sample_rate, 16000);
    EXPECT_EQ(media.control->active_video_encoder_config().resolution, Video_Resolution(1280, 720));

    // Each role writes its own channel's document: the audio selection sends no video part.
    media.control->select_audio_encoder_config(Audio_Encoder_Config("1", G711_A, 64000, 8000));
    // The audio selection's PUT is the first one recorded and carries only the audio channel's
    // document.
    const auto written = test_support::parse_xml(media.camera.requests("PUT").at(0).body);
    EXPECT_EQ(written.text_at("Audio/audioCompressionType"), "G.711alaw");
    EXPECT_EQ(written.child("Video"), nullptr);
    EXPECT_EQ(media.control->active_video_encoder_config().encoding, H264);
}

TEST(Psia_Media_Control, WithoutAnAudioPartTheAudioRoleIsMissing)
{
    // One channel with a video part and no audio part.
    Media media(video_channel("1", "H.264", "", "<videoResolutionWidth>1280</videoResolutionWidth>",
                              "<videoResolutionHeight>720</videoResolutionHeight>"));
    EXPECT_TRUE(media.control->audio_encoder_configs().empty());
    // The check passes only on Poco::NotFoundException with exactly this message; text is also the
    // failure message when nothing is thrown.
    const auto expect_not_found = [](const std::function<void()>& call, const std::string& text) {
        try {
            call();
            ADD_FAILURE() << text;
        } catch (const Poco::NotFoundException& e) {
            EXPECT_EQ(e.message(), text);
        }
    };
    auto& control = *media.control;
    expect_not_found([&] { control.active_audio_source(); }, "No active audio source");
    expect_not_found([&] { control.active_audio_encoder_config(); }, "No active audio encoder configuration");
    expect_not_found([&] { control.select_audio_source(Audio_Source("1", 1)); }, "No active audio source");
    expect_not_found([&] { control.select_audio_encoder_config(Audio_Encoder_Config("1", G711_u, 0, 0)); },
                     "No active audio encoder configuration");
    test_support::Recording_Listener listener;
    // Starting audio returns false instead of throwing, and no PUT is recorded by any of these
    // calls.
    EXPECT_FALSE(control.start_audio_stream(listener, udp));
    EXPECT_TRUE(media.camera.requests("PUT").empty());
}

} // namespace

// The media service wrapper: every operation's request on the wire (action, elements sent and left out),
// and what the answers become.

#include "onvif/error.h"
#include "onvif/media.h"

#include "fake_onvif_camera.h"
#include "onvif_log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace test_support;
using testing::ElementsAre;

namespace {

// Checked as the request element's namespace and used to build the expected action.
const std::string media_namespace = "http://www.onvif.org/ver10/media/wsdl";

// Fixture for the single media binding; no version list is passed to the wrapper.
class Media_Service : public testing::Test {
protected:
    Media_Service()
    {
        // Clears the fixed flag of the first profile in the fake's state before every test, so the
        // cases that change or delete profile_1 run against a profile the fake does not treat as
        // fixed.
        camera.edit([](Onvif_State& state) { state.profiles[0].fixed = false; });
    }

    ONVIF::Media make()
    {
        return ONVIF::Media("http://127.0.0.1:" + std::to_string(camera.port()) + "/onvif/media_service",
                            "admin", "secret", 0);
    }

    Onvif_Request last_request() const { return camera.requests().back(); }

    Fake_Onvif_Camera camera;
};

// One row of the request table: the expected operation, the call that produces it, paths below the
// request element that must be present, and paths that must be absent.
struct Operation_Case {
    std::string operation;
    std::function<void(ONVIF::Media&)> call;
    std::vector<std::string> sent;
    std::vector<std::string> not_sent;
    // The four operations whose action lacks the slash before the name and ends with one.
    bool odd_action = false;
};

// Lets gtest print a case by its operation name, since the std::function member cannot be printed.
void PrintTo(const Operation_Case& c, std::ostream* out)
{
    *out << c.operation;
}

// Joins the fixture with the table parameter so each row gets its own fresh fake camera.
class Media_Operation : public Media_Service, public testing::WithParamInterface<Operation_Case> {};

TEST_P(Media_Operation, SendsItsRequestElementsWithItsAction)
{
    // Each row makes one call on a new wrapper and inspects only the newest request.
    const Operation_Case& c = GetParam();
    ONVIF::Media media = make();
    c.call(media);
    const Onvif_Request request = last_request();
    EXPECT_EQ(request.operation, c.operation);
    EXPECT_EQ(request.service, "media");
    EXPECT_EQ(request.request()->namespace_uri, media_namespace);
    // A normal action is namespace, slash, name; an odd one is the name glued to the namespace
    // plus a trailing slash, e.g. GetProfile expects ".../media/wsdlGetProfile/".
    EXPECT_EQ(request.action,
              c.odd_action ? media_namespace + c.operation + "/" : media_namespace + "/" + c.operation);
    // Every request must carry exactly one UsernameToken.
    EXPECT_EQ(request.username_tokens, 1);
    for (const std::string& path : c.sent) {
        EXPECT_TRUE(request.has(path)) << path << " missing";
    }
    for (const std::string& path : c.not_sent) {
        EXPECT_FALSE(request.has(path)) << path << " sent";
    }
}

// Minimal JPEG encoder configuration at 640 by 480, quality 30, with RateControl left unset; the
// SetVideoEncoderConfiguration row expects RateControl to stay out of the request.
ONVIF::VideoEncoderConfiguration video_encoder()
{
    ONVIF::VideoEncoderConfiguration configuration;
    configuration.token = "video_encoder_1";
    configuration.Name = "Main";
    configuration.Encoding = ONVIF::VideoEncoding::JPEG;
    configuration.Resolution = {640, 480};
    configuration.Quality = 30;
    return configuration;
}

// Rows are {operation, call, sent, not_sent, odd_action}; odd_action is true for five rows
// covering four operations, since GetVideoSourceConfigurationOptions appears twice.
std::vector<Operation_Case> operation_cases()
{
    using M = ONVIF::Media;
    // Captured by value into the lambdas, so the table stays valid after this function returns.
    const std::string p = "profile_1";
    // Empty strings are not treated alike: CreateProfile with "" still sends an empty Token, while
    // the options calls leave an empty ConfigurationToken or ProfileToken out entirely.
    return {
        {"GetProfiles", [](M& m) { m.GetProfiles(); }, {}, {"ProfileToken"}},
        {"GetProfile", [p](M& m) { m.GetProfile(p); }, {"ProfileToken"}, {}, true},
        {"CreateProfile", [](M& m) { m.CreateProfile("New"); }, {"Name"}, {"Token"}},
        {"CreateProfile", [](M& m) { m.CreateProfile("New", ""); }, {"Name", "Token"}, {}},
        {"DeleteProfile", [p](M& m) { m.DeleteProfile(p); }, {"ProfileToken"}, {}},
        {"AddVideoSourceConfiguration",
         [p](M& m) { m.AddVideoSourceConfiguration(p, "video_source_configuration_1"); },
         {"ProfileToken", "ConfigurationToken"},
         {}},
        {"AddVideoEncoderConfiguration",
         [p](M& m) { m.AddVideoEncoderConfiguration(p, "video_encoder_1"); },
         {"ProfileToken", "ConfigurationToken"},
         {}},
        {"AddAudioSourceConfiguration",
         [p](M& m) { m.AddAudioSourceConfiguration(p, "audio_source_configuration_1"); },
         {"ProfileToken", "ConfigurationToken"},
         {}},
        {"AddAudioEncoderConfiguration",
         [p](M& m) { m.AddAudioEncoderConfiguration(p, "audio_encoder_1"); },
         {"ProfileToken", "ConfigurationToken"},
         {}},
        {"AddPTZConfiguration",
         [p](M& m) { m.AddPTZConfiguration(p, "ptz_configuration_1"); },
         {"ProfileToken", "ConfigurationToken"},
         {}},
        {"RemoveVideoSourceConfiguration",
         [p](M& m) { m.RemoveVideoSourceConfiguration(p); },
         {"ProfileToken"},
         {}},
        {"RemoveVideoEncoderConfiguration",
         [p](M& m) { m.RemoveVideoEncoderConfiguration(p); },
         {"ProfileToken"},
         {}},
        {"RemoveAudioSourceConfiguration",
         [p](M& m) { m.RemoveAudioSourceConfiguration(p); },
         {"ProfileToken"},
         {}},
        {"RemoveAudioEncoderConfiguration",
         [p](M& m) { m.RemoveAudioEncoderConfiguration(p); },
         {"ProfileToken"},
         {}},
        {"RemovePTZConfiguration", [p](M& m) { m.RemovePTZConfiguration(p); }, {"ProfileToken"}, {}},
        {"GetVideoSourceConfiguration",
         [](M& m) { m.GetVideoSourceConfiguration("video_source_configuration_1"); },
         {"ConfigurationToken"},
         {}},
        {"GetVideoEncoderConfiguration",
         [](M& m) { m.GetVideoEncoderConfiguration("video_encoder_1"); },
         {"ConfigurationToken"},
         {}},
        {"GetAudioSourceConfiguration",
         [](M& m) { m.GetAudioSourceConfiguration("audio_source_configuration_1"); },
         {"ConfigurationToken"},
         {}},
        {"GetAudioEncoderConfiguration",
         [](M& m) { m.GetAudioEncoderConfiguration("audio_encoder_1"); },
         {"ConfigurationToken"},
         {}},
        {"SetVideoSourceConfiguration",
         [](M& m) {
             // Only token and SourceToken are filled, yet the row expects Configuration/Bounds in
             // the request, so Bounds is written even when left at its default.
             ONVIF::VideoSourceConfiguration c;
             c.token = "video_source_configuration_1";
             c.SourceToken = "video_source_1";
             m.SetVideoSourceConfiguration(c, false);
         },
         {"Configuration/SourceToken", "Configuration/Bounds", "ForcePersistence"},
         {}},
        {"SetVideoEncoderConfiguration",
         [](M& m) { m.SetVideoEncoderConfiguration(video_encoder(), false); },
         {"Configuration/Encoding", "Configuration/Resolution/Width", "Configuration/Quality",
          "ForcePersistence"},
         {"Configuration/RateControl"}},
        {"SetAudioEncoderConfiguration",
         [](M& m) {
             // A default-constructed audio encoder configuration must still send Encoding, Bitrate
             // and SampleRate.
             ONVIF::AudioEncoderConfiguration c;
             c.token = "audio_encoder_1";
             m.SetAudioEncoderConfiguration(c, false);
         },
         {"Configuration/Encoding", "Configuration/Bitrate", "Configuration/SampleRate", "ForcePersistence"},
         {}},
        {"GetVideoSourceConfigurations", [](M& m) { m.GetVideoSourceConfigurations(); }, {}, {}},
        {"GetVideoEncoderConfigurations", [](M& m) { m.GetVideoEncoderConfigurations(); }, {}, {}},
        {"GetAudioSourceConfigurations", [](M& m) { m.GetAudioSourceConfigurations(); }, {}, {}, true},
        {"GetAudioEncoderConfigurations", [](M& m) { m.GetAudioEncoderConfigurations(); }, {}, {}},
        {"GetCompatibleVideoSourceConfigurations",
         [p](M& m) { m.GetCompatibleVideoSourceConfigurations(p); },
         {"ProfileToken"},
         {}},
        {"GetCompatibleVideoEncoderConfigurations",
         [p](M& m) { m.GetCompatibleVideoEncoderConfigurations(p); },
         {"ProfileToken"},
         {}},
        {"GetCompatibleAudioSourceConfigurations",
         [p](M& m) { m.GetCompatibleAudioSourceConfigurations(p); },
         {"ProfileToken"},
         {}},
        {"GetCompatibleAudioEncoderConfigurations",
         [p](M& m) { m.GetCompatibleAudioEncoderConfigurations(p); },
         {"ProfileToken"},
         {}},
        {"GetVideoSourceConfigurationOptions",
         [p](M& m) { m.GetVideoSourceConfigurationOptions("video_source_configuration_1", p); },
         {"ConfigurationToken", "ProfileToken"},
         {},
         true},
        {"GetVideoSourceConfigurationOptions",
         [](M& m) { m.GetVideoSourceConfigurationOptions("video_source_configuration_1"); },
         {"ConfigurationToken"},
         {"ProfileToken"},
         true},
        {"GetVideoEncoderConfigurationOptions",
         [p](M& m) { m.GetVideoEncoderConfigurationOptions("video_encoder_1", p); },
         {"ConfigurationToken", "ProfileToken"},
         {}},
        {"GetVideoEncoderConfigurationOptions",
         [](M& m) { m.GetVideoEncoderConfigurationOptions("", ""); },
         {},
         {"ConfigurationToken", "ProfileToken"}},
        {"GetAudioSourceConfigurationOptions",
         [](M& m) { m.GetAudioSourceConfigurationOptions("audio_source_configuration_1"); },
         {"ConfigurationToken"},
         {"ProfileToken"}},
        {"GetAudioEncoderConfigurationOptions",
         [p](M& m) { m.GetAudioEncoderConfigurationOptions("", p); },
         {"ProfileToken"},
         {"ConfigurationToken"}},
        {"GetVideoSources", [](M& m) { m.GetVideoSources(); }, {}, {}, true},
        {"GetAudioSources", [](M& m) { m.GetAudioSources(); }, {}, {}},
        {"GetStreamUri",
         [p](M& m) {
             // Tunnel is set here, but the row lists StreamSetup/Transport/Tunnel among the paths
             // that must not appear in the request.
             ONVIF::StreamSetup setup;
             setup.Transport.Protocol = ONVIF::TransportProtocol::TCP;
             setup.Transport.Tunnel = std::make_shared<ONVIF::Transport>();
             m.GetStreamUri(setup, p);
         },
         {"StreamSetup/Stream", "StreamSetup/Transport/Protocol", "ProfileToken"},
         {"StreamSetup/Transport/Tunnel"}},
        {"GetSnapshotUri", [p](M& m) { m.GetSnapshotUri(p); }, {"ProfileToken"}, {}},
        {"SetSynchronizationPoint", [p](M& m) { m.SetSynchronizationPoint(p); }, {"ProfileToken"}, {}},
    };
}

// Operations repeat in the table (CreateProfile, both options calls), so the index keeps instance
// names unique, e.g. CreateProfile_3.
INSTANTIATE_TEST_SUITE_P(All, Media_Operation, testing::ValuesIn(operation_cases()),
                         [](const testing::TestParamInfo<Operation_Case>& info) {
                             return info.param.operation + "_" + std::to_string(info.index);
                         });

// Converts the fake's default profile: an H264 encoder at width 1280, an audio source
// configuration, and no PTZ configuration.
TEST_F(Media_Service, ProfilesArriveConverted)
{
    ONVIF::Media media = make();
    const std::vector<ONVIF::Profile> profiles = media.GetProfiles();
    ASSERT_EQ(profiles.size(), 1u);
    const ONVIF::Profile& profile = profiles[0];
    EXPECT_EQ(profile.token, "profile_1");
    ASSERT_TRUE(profile.VideoEncoderConfiguration);
    EXPECT_EQ(profile.VideoEncoderConfiguration->Encoding, ONVIF::VideoEncoding::H264);
    EXPECT_EQ(profile.VideoEncoderConfiguration->Resolution.Width, 1280);
    ASSERT_TRUE(profile.AudioSourceConfiguration);
    EXPECT_EQ(profile.AudioSourceConfiguration->SourceToken, "audio_source_1");
    EXPECT_FALSE(profile.PTZConfiguration);
}

// Without a token the camera chooses one; with one the camera keeps it. Both creations persist, so
// the fake's single default profile grows to three.
TEST_F(Media_Service, CreatedProfileCarriesTheCamerasToken)
{
    ONVIF::Media media = make();
    EXPECT_EQ(media.CreateProfile("New").token, "profile_created_1");
    EXPECT_EQ(media.CreateProfile("Other", "mine").token, "mine");
    EXPECT_EQ(media.GetProfiles().size(), 3u);
}

// An answer with no sources must become an empty vector, not an error.
TEST_F(Media_Service, EmptyListIsAnEmptyVector)
{
    camera.edit([](Onvif_State& state) { state.audio_sources.clear(); });
    ONVIF::Media media = make();
    EXPECT_TRUE(media.GetAudioSources().empty());
}

// Hand-written answer: source a has an Imaging block holding only Brightness, and source b has
// none. Only Brightness may be set on a's settings, and b's Imaging must stay null.
TEST_F(Media_Service, VideoSourcesKeepOnlyTheImagingValuesSent)
{
    camera.answer("GetVideoSources",
                  soap_answer("<trt:GetVideoSourcesResponse>"
                              "<trt:VideoSources token=\"a\"><tt:Framerate>12.5</tt:Framerate><tt:Resolution>"
                              "<tt:Width>640</tt:Width><tt:Height>480</tt:Height></tt:Resolution>"
                              "<tt:Imaging><tt:Brightness>40</tt:Brightness></tt:Imaging></trt:VideoSources>"
                              "<trt:VideoSources token=\"b\"><tt:Framerate>25</tt:Framerate><tt:Resolution>"
                              "<tt:Width>1920</tt:Width><tt:Height>1080</tt:Height></tt:Resolution>"
                              "</trt:VideoSources></trt:GetVideoSourcesResponse>"));
    ONVIF::Media media = make();
    const std::vector<ONVIF::VideoSource> sources = media.GetVideoSources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].token, "a");
    EXPECT_FLOAT_EQ(sources[0].Framerate, 12.5f);
    EXPECT_EQ(sources[0].Resolution.Height, 480);
    ASSERT_TRUE(sources[0].Imaging);
    ASSERT_TRUE(sources[0].Imaging->Brightness);
    EXPECT_FLOAT_EQ(*sources[0].Imaging->Brightness, 40);
    EXPECT_FALSE(sources[0].Imaging->Contrast);
    EXPECT_FALSE(sources[0].Imaging->IrCutFilter);
    EXPECT_FALSE(sources[1].Imaging);
}

// A video source without Resolution fails conversion with the same missing-object message the
// imaging tests expect.
TEST_F(Media_Service, VideoSourceWithoutResolutionIsAnError)
{
    camera.edit([](Onvif_State& state) { state.video_sources[0].has_resolution = false; });
    ONVIF::Media media = make();
    try {
        media.GetVideoSources();
        FAIL() << "no error";
    } catch (const ONVIF::Error& e) {
        EXPECT_STREQ(e.what(), "No \"Input\" object provided");
    }
}

// Empty options answers split two ways: the audio ones become empty results, while the video
// encoder and video source ones throw Error.
TEST_F(Media_Service, OptionsWithoutTheirObject)
{
    ONVIF::Media media = make();
    camera.answer("GetAudioEncoderConfigurationOptions",
                  soap_answer("<trt:GetAudioEncoderConfigurationOptionsResponse/>"));
    camera.answer("GetAudioSourceConfigurationOptions",
                  soap_answer("<trt:GetAudioSourceConfigurationOptionsResponse/>"));
    camera.answer("GetVideoEncoderConfigurationOptions",
                  soap_answer("<trt:GetVideoEncoderConfigurationOptionsResponse/>"));
    camera.answer("GetVideoSourceConfigurationOptions",
                  soap_answer("<trt:GetVideoSourceConfigurationOptionsResponse/>"));
    EXPECT_TRUE(media.GetAudioEncoderConfigurationOptions("audio_encoder_1").empty());
    EXPECT_TRUE(media.GetAudioSourceConfigurationOptions("audio_source_configuration_1")
                    .InputTokensAvailable.empty());
    EXPECT_THROW(media.GetVideoEncoderConfigurationOptions("video_encoder_1"), ONVIF::Error);
    EXPECT_THROW(media.GetVideoSourceConfigurationOptions("video_source_configuration_1"), ONVIF::Error);
}

TEST_F(Media_Service, OptionsArriveConverted)
{
    camera.edit([](Onvif_State& state) {
        // Each entry is an encoding followed by its bitrates and sample rates, e.g. G711 with 32
        // and 64, and 8 and 16, which arrive in that order below.
        state.audio_encoder_configurations[0].options = {{"G711", {32, 64}, {8, 16}}, {"AAC", {128}, {48}}};
    });
    ONVIF::Media media = make();
    const auto audio = media.GetAudioEncoderConfigurationOptions("audio_encoder_1", "profile_1");
    ASSERT_EQ(audio.size(), 2u);
    EXPECT_THAT(audio[0].BitrateList, ElementsAre(32, 64));
    EXPECT_THAT(audio[0].SampleRateList, ElementsAre(8, 16));
    EXPECT_EQ(audio[1].Encoding, ONVIF::AudioEncoding::AAC);
    // Video options come from the fake's default state: quality up to 100, two JPEG resolutions
    // with the second 320 wide, no MPEG4 block, and an H264 block.
    const auto video = media.GetVideoEncoderConfigurationOptions("video_encoder_1", "profile_1");
    EXPECT_EQ(video.QualityRange.Max, 100);
    ASSERT_TRUE(video.JPEG);
    ASSERT_EQ(video.JPEG->ResolutionsAvailable.size(), 2u);
    EXPECT_EQ(video.JPEG->ResolutionsAvailable[1].Width, 320);
    EXPECT_FALSE(video.MPEG4);
    ASSERT_TRUE(video.H264);
    // An empty configuration token is left out of the request, and the fake still answers with its
    // one input token.
    EXPECT_EQ(media.GetAudioSourceConfigurationOptions("").InputTokensAvailable,
              std::vector<std::string>{"audio_source_1"});
}

TEST_F(Media_Service, SetConfigurationSendsTheFlagAndLogsIt)
{
    ONVIF::Media media = make();
    Onvif_Log_Capture capture;
    media.SetVideoEncoderConfiguration(video_encoder(), true);
    EXPECT_EQ(last_request().text("ForcePersistence"), "true");
    EXPECT_EQ(last_request().text("Configuration/Encoding"), "JPEG");
    EXPECT_THAT(capture.lines().at(0), testing::EndsWith("ONVIF::Media::SetVideoEncoderConfiguration,#: "
                                                         "ForcePersistence 1"));
    // Reads the fake's stored state to check that the set call actually changed the configuration,
    // not just the request.
    const Fake_Video_Encoder_Configuration changed = camera.state().video_encoder_configurations[0];
    EXPECT_EQ(changed.encoding, "JPEG");
    EXPECT_EQ(changed.resolution.width, 640);
}

TEST_F(Media_Service, ArgumentLinesNameTokensAndEscapeThem)
{
    ONVIF::Media media = make();
    Onvif_Log_Capture capture;
    // A token holding a quote and a newline must be rejected by the camera as NoConfigError, and
    // the argument line must still be written despite the throw.
    EXPECT_THROW(media.GetVideoEncoderConfigurationOptions("bad\"\ntoken"), ONVIF::NoConfigError);
    // The log escapes the token as backslash-quote and backslash-n, and the omitted ProfileToken
    // appears as an empty quoted string.
    EXPECT_THAT(capture.lines().at(0),
                testing::EndsWith("ConfigurationToken \"bad\\\"\\ntoken\", ProfileToken \"\""));
}

TEST_F(Media_Service, StreamUriIsTheCamerasAsSent)
{
    ONVIF::Media media = make();
    // A default StreamSetup still sends RTP-Unicast over UDP, and the returned Uri is the camera's
    // text unchanged.
    const ONVIF::MediaUri uri = media.GetStreamUri(ONVIF::StreamSetup(), "profile_1");
    EXPECT_EQ(uri.Uri, "rtsp://192.0.2.1:554/test");
    EXPECT_EQ(last_request().text("StreamSetup/Stream"), "RTP-Unicast");
    EXPECT_EQ(last_request().text("StreamSetup/Transport/Protocol"), "UDP");
}

TEST_F(Media_Service, UnknownProfileIsTheCamerasFault)
{
    ONVIF::Media media = make();
    // The camera's unknown-profile fault arrives as NoProfileError, and the next call on the same
    // wrapper must still succeed.
    EXPECT_THROW(media.GetProfile("nope"), ONVIF::NoProfileError);
    EXPECT_EQ(media.GetProfiles().size(), 1u) << "a failed call leaves the wrapper usable";
}

} // namespace

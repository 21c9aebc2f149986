// The ONVIF driver's media control against the fake ONVIF camera: the profile it works on, the offered lists
// with their expansion, deduplication and bound, the active items, the selection writes with their retry,
// and the stream URL that it builds.

#include "drivers/onvif/media_control.h"
#include "drivers/onvif/stream_url.h"

#include "onvif/error.h"

#include "fake_onvif_camera.h"
#include "log_capture.h"

#include <Poco/Exception.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <string>
#include <vector>

using namespace test_support;
using Orbisk::Audio_Encoder_Config;
using Orbisk::max_encoder_configs;
using Orbisk::Video_Encoder_Config;
using Orbisk::Video_Resolution;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

namespace Orbisk {
// Readable failure messages for the offered lists.
void PrintTo(const Video_Encoder_Config& c, std::ostream* out)
{
    *out << c.token << ' ' << c.encoding << ' ' << c.resolution << " q=" << c.quality;
}
void PrintTo(const Audio_Encoder_Config& c, std::ostream* out)
{
    *out << c.token << ' ' << c.encoding << ' ' << c.bit_rate << ' ' << c.sample_rate;
}
} // namespace Orbisk

namespace {

MATCHER_P4(Video_Entry, token, encoding, width, height, "")
{
    return arg.token == token && arg.encoding == encoding &&
           arg.resolution == Video_Resolution(width, height);
}

MATCHER_P4(Audio_Entry, token, encoding, bit_rate, sample_rate, "")
{
    return arg.token == token && arg.encoding == encoding && arg.bit_rate == bit_rate &&
           arg.sample_rate == sample_rate;
}

// "video_encoder_2": the camera's first video encoder configuration, made
// JPEG 640x480.
Fake_Video_Encoder_Configuration jpeg_copy_of_the_first(const Onvif_State& state)
{
    Fake_Video_Encoder_Configuration copy = state.video_encoder_configurations[0];
    copy.token = "video_encoder_2";
    copy.encoding = "JPEG";
    copy.resolution = {640, 480};
    return copy;
}

std::vector<int> one_to(int count)
{
    std::vector<int> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 1);
    return values;
}

// Distinct usable resolutions, widths from 160 up at height 120.
std::vector<Fake_Resolution> narrow_resolutions(std::size_t count)
{
    std::vector<Fake_Resolution> resolutions;
    for (std::size_t i = 0; i < count; ++i) {
        resolutions.push_back({160 + static_cast<int>(i), 120});
    }
    return resolutions;
}

std::string left_out_warning(const std::string& kind, const std::string& token)
{
    return "Orbisk::ONVIF::Media_Control::add_profile_: Listing only the first " +
           std::to_string(max_encoder_configs) + ' ' + kind +
           " encoder configs; left out further entries of configuration \"" + token + '"';
}

class Media_Control_Test : public testing::Test {
protected:
    std::shared_ptr<ONVIF::Media> media()
    {
        if (!media_) {
            media_ = std::make_shared<ONVIF::Media>("http://127.0.0.1:" + std::to_string(camera.port()) +
                                                        "/onvif/media_service",
                                                    "admin", "secret", 0);
        }
        return media_;
    }

    std::unique_ptr<Orbisk::ONVIF::Media_Control> make()
    {
        return std::unique_ptr<Orbisk::ONVIF::Media_Control>(new Orbisk::ONVIF::Media_Control(media()));
    }

    // The requests sent since the control was made.
    std::vector<std::string> operations_after(std::size_t count) const
    {
        const std::vector<std::string> all = camera.operations();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(count), all.end());
    }

    Fake_Onvif_Camera camera;
    Log_Capture log;

private:
    std::shared_ptr<ONVIF::Media> media_;
};

TEST_F(Media_Control_Test, WorksOnTheFirstProfileAndAsksWhatEachListNeeds)
{
    auto control = make();
    EXPECT_THAT(camera.operations(),
                ElementsAre("GetProfiles", "GetAudioSources", "GetVideoSources",
                            "GetAudioEncoderConfigurationOptions", "GetVideoEncoderConfigurationOptions",
                            "GetCompatibleAudioEncoderConfigurations", "GetAudioEncoderConfigurationOptions",
                            "GetCompatibleVideoEncoderConfigurations",
                            "GetVideoEncoderConfigurationOptions"));
    EXPECT_EQ(camera.requests("GetCompatibleVideoEncoderConfigurations")[0].text("ProfileToken"),
              "profile_1");
    EXPECT_EQ(camera.requests("GetVideoEncoderConfigurationOptions")[0].text("ProfileToken"), "profile_1");
    ASSERT_EQ(control->video_sources().size(), 1u);
    EXPECT_EQ(control->video_sources()[0].token, "video_source_1");
    EXPECT_EQ(control->video_sources()[0].resolution, Video_Resolution(1920, 1080));
    EXPECT_EQ(control->video_sources()[0].frame_rate, 25);
    ASSERT_EQ(control->audio_sources().size(), 1u);
    EXPECT_EQ(control->audio_sources()[0].n_channels, 1);
}

TEST_F(Media_Control_Test, CameraWithoutProfilesGetsOneOfItsOwn)
{
    camera.edit([](Onvif_State& state) { state.profiles.clear(); });
    auto control = make();
    ASSERT_EQ(camera.requests("CreateProfile").size(), 1u);
    EXPECT_EQ(camera.requests("CreateProfile")[0].text("Name"), "OBK_PROFILE");
    EXPECT_FALSE(camera.requests("CreateProfile")[0].has("Token"));
    EXPECT_EQ(camera.requests("GetCompatibleVideoEncoderConfigurations")[0].text("ProfileToken"),
              "profile_created_1");
    EXPECT_TRUE(control->video_sources().empty());
    EXPECT_THROW(control->active_video_source(), Poco::NotFoundException);
}

TEST_F(Media_Control_Test, ProfilesThatCannotBeReadFailTheConstructor)
{
    camera.fail("GetProfiles", Soap_Fault::receiver("ter:Action", "", "busy"));
    EXPECT_THROW(make(), ONVIF::ActionError);
}

TEST_F(Media_Control_Test, EachConfigurationIsOfferedPerAllowedEncodingAndResolution)
{
    camera.edit([](Onvif_State& state) {
        Fake_Video_Encoder_Configuration& c = state.video_encoder_configurations[0];
        c.jpeg_resolutions = {{640, 480}, {160, 120}};
        c.h264_resolutions = {{1920, 1080}, {128, 96}};
        c.quality = 25;
    });
    auto control = make();
    const std::vector<Video_Encoder_Config> configs = control->video_encoder_configs();
    EXPECT_THAT(configs, ElementsAre(Video_Entry("video_encoder_1", Orbisk::MJPEG, 640, 480),
                                     Video_Entry("video_encoder_1", Orbisk::MJPEG, 160, 120),
                                     Video_Entry("video_encoder_1", Orbisk::H264, 1920, 1080),
                                     Video_Entry("video_encoder_1", Orbisk::H264, 1280, 720)));
    for (const Video_Encoder_Config& config : configs) {
        EXPECT_FLOAT_EQ(config.quality, 0.25f);
        EXPECT_EQ(config.rate_control.bit_rate_mode, Orbisk::vbr);
    }
    EXPECT_TRUE(log.contains("Config \"video_encoder_1\", quality range [0,100]"));
    EXPECT_TRUE(log.contains("Video encoder config MJPEG, 160x120"));
}

TEST_F(Media_Control_Test, CompatibleConfigurationWithOnlyKnownPairsAddsNothing)
{
    camera.edit([](Onvif_State& state) {
        const Fake_Video_Encoder_Configuration second = jpeg_copy_of_the_first(state);
        state.video_encoder_configurations.push_back(second);
        Fake_Video_Encoder_Configuration third = second;
        third.token = "video_encoder_3";
        third.jpeg_resolutions = {{800, 600}};
        third.h264_resolutions.clear();
        state.video_encoder_configurations.push_back(third);
    });
    auto control = make();
    EXPECT_THAT(control->video_encoder_configs(),
                ElementsAre(Video_Entry("video_encoder_1", Orbisk::MJPEG, 640, 480),
                            Video_Entry("video_encoder_1", Orbisk::MJPEG, 320, 240),
                            Video_Entry("video_encoder_1", Orbisk::H264, 1920, 1080),
                            Video_Entry("video_encoder_1", Orbisk::H264, 1280, 720),
                            Video_Entry("video_encoder_3", Orbisk::MJPEG, 800, 600)));
}

TEST_F(Media_Control_Test, FailedVideoOptionsStillOfferTheConfigurationItself)
{
    camera.fail("GetVideoEncoderConfigurationOptions", Soap_Fault::receiver("ter:Action", "", "no options"));
    auto control = make();
    EXPECT_THAT(control->video_encoder_configs(),
                ElementsAre(Video_Entry("video_encoder_1", Orbisk::H264, 1280, 720)));
    EXPECT_FLOAT_EQ(control->video_encoder_configs()[0].quality, 0.75f);
    EXPECT_TRUE(log.contains("no options"));

    // No quality range was learnt, so a selection leaves the camera's quality alone.
    Video_Encoder_Config wanted = control->video_encoder_configs()[0];
    wanted.quality = 1;
    control->select_video_encoder_config(wanted);
    ASSERT_EQ(camera.requests("SetVideoEncoderConfiguration").size(), 1u);
    EXPECT_EQ(camera.requests("SetVideoEncoderConfiguration")[0].text("Configuration/Quality"), "50");
}

TEST_F(Media_Control_Test, AudioOptionsGiveOneEntryPerDistinctBitRateAndSampleRate)
{
    camera.edit([](Onvif_State& state) {
        // Repeats add nothing; rates past what an int holds in bit/s all read as the largest, one value.
        state.audio_encoder_configurations[0].options = {{"G711", {32, 64, 32}, {8, 16, 8}},
                                                         {"G726", {3000000, 2147484}, {8, 8}}};
    });
    auto control = make();
    EXPECT_THAT(control->audio_encoder_configs(),
                ElementsAre(Audio_Entry("audio_encoder_1", Orbisk::G711_u, 32000, 8000),
                            Audio_Entry("audio_encoder_1", Orbisk::G711_u, 32000, 16000),
                            Audio_Entry("audio_encoder_1", Orbisk::G711_u, 64000, 8000),
                            Audio_Entry("audio_encoder_1", Orbisk::G711_u, 64000, 16000),
                            Audio_Entry("audio_encoder_1", Orbisk::G726, 2147483647, 8000)));
    EXPECT_TRUE(log.contains("Audio encoder config G711, 32000 bit/s, 16000 Hz"));
    EXPECT_TRUE(log.texts_at(Orbisk::Log_Level::warning).empty());
}

// 300 bit rates by 300 sample rates: 90,000 entries from an answer of a few kilobytes.
TEST_F(Media_Control_Test, AudioOptionsMultiplyingPastTheBoundAreCutWithOneWarning)
{
    camera.edit([](Onvif_State& state) {
        state.audio_encoder_configurations[0].options = {{"AAC", one_to(300), one_to(300)}};
    });
    auto control = make();
    const std::vector<Audio_Encoder_Config> configs = control->audio_encoder_configs();
    ASSERT_EQ(configs.size(), max_encoder_configs);
    for (std::size_t i = 0; i < configs.size(); ++i) {
        const int bit_rate = static_cast<int>(i / 300 + 1) * 1000;
        const int sample_rate = static_cast<int>(i % 300 + 1) * 1000;
        ASSERT_THAT(configs[i], Audio_Entry("audio_encoder_1", Orbisk::AAC, bit_rate, sample_rate))
            << "entry " << i;
    }
    // The compatible list repeats the active configuration: still one configuration named.
    EXPECT_THAT(log.texts_at(Orbisk::Log_Level::warning),
                ElementsAre(EndsWith(left_out_warning("audio", "audio_encoder_1"))));
    EXPECT_EQ(control->video_encoder_configs().size(), 4u);
}

TEST_F(Media_Control_Test, VideoResolutionsPastTheBoundAreCutNamingEachConfigurationLeftOut)
{
    camera.edit([](Onvif_State& state) {
        Fake_Video_Encoder_Configuration& first = state.video_encoder_configurations[0];
        first.jpeg_resolutions = narrow_resolutions(max_encoder_configs + 10);
        first.h264_resolutions = {{1920, 1080}};
        // Only pairs already offered: nothing of it is left out.
        Fake_Video_Encoder_Configuration known = jpeg_copy_of_the_first(state);
        known.resolution = {160, 120};
        known.jpeg_resolutions = narrow_resolutions(10);
        known.h264_resolutions.clear();
        // A new pair, left out.
        Fake_Video_Encoder_Configuration new_pair = known;
        new_pair.token = "video_encoder_3";
        new_pair.h264_resolutions = {{1920, 1080}};
        state.video_encoder_configurations.push_back(known);
        state.video_encoder_configurations.push_back(new_pair);
    });
    auto control = make();
    const std::vector<Video_Encoder_Config> configs = control->video_encoder_configs();
    ASSERT_EQ(configs.size(), max_encoder_configs);
    for (std::size_t i = 0; i < configs.size(); ++i) {
        ASSERT_THAT(configs[i], Video_Entry("video_encoder_1", Orbisk::MJPEG, 160 + static_cast<int>(i), 120))
            << "entry " << i;
    }
    EXPECT_THAT(log.texts_at(Orbisk::Log_Level::warning),
                ElementsAre(EndsWith(left_out_warning("video", "video_encoder_1") +
                                     " and of 1 more configurations")));
    EXPECT_EQ(control->audio_encoder_configs().size(), 1u);
}

TEST_F(Media_Control_Test, ConfigurationLeftOutIsNamedEscaped)
{
    const std::string token = "audio\nencoder";
    camera.edit([&](Onvif_State& state) {
        state.audio_encoder_configurations[0].token = token;
        state.audio_encoder_configurations[0].options = {{"G711", one_to(100), one_to(100)}};
        state.profiles[0].audio_encoder = token;
    });
    auto control = make();
    EXPECT_THAT(log.texts_at(Orbisk::Log_Level::warning),
                ElementsAre(EndsWith(left_out_warning("audio", "audio\\nencoder"))));
}

TEST_F(Media_Control_Test, FailedSourcesFallBackToTheConfigurationsToken)
{
    camera.fail("GetVideoSources", Soap_Fault::receiver("ter:Action", "", "no sources"));
    camera.fail("GetAudioSources", Soap_Fault::receiver("ter:Action", "", "no sources"));
    auto control = make();
    ASSERT_EQ(control->video_sources().size(), 1u);
    EXPECT_EQ(control->video_sources()[0].token, "video_source_1");
    EXPECT_EQ(control->video_sources()[0].resolution, Video_Resolution(0, 0));
    ASSERT_EQ(control->audio_sources().size(), 1u);
    EXPECT_EQ(control->audio_sources()[0].n_channels, 1);
}

TEST_F(Media_Control_Test, AbsurdCameraNumbersStayDefined)
{
    camera.edit([](Onvif_State& state) {
        state.video_sources[0].framerate = 1e30f;
        state.audio_encoder_configurations[0].bitrate = 2147483647;
        state.audio_encoder_configurations[0].options.clear();
    });
    auto control = make();
    EXPECT_EQ(control->video_sources()[0].frame_rate, 0);
    EXPECT_EQ(control->audio_encoder_configs()[0].bit_rate, 2147483647);
}

TEST_F(Media_Control_Test, ActiveItemsComeFromTheProfileAlone)
{
    auto control = make();
    const std::size_t sent = camera.requests().size();
    EXPECT_EQ(control->active_video_source().token, "video_source_1");
    EXPECT_EQ(control->active_video_source().resolution, Video_Resolution(0, 0));
    EXPECT_EQ(control->active_video_source().frame_rate, 0);
    EXPECT_EQ(control->active_audio_source().n_channels, 1);
    EXPECT_THAT(control->active_video_encoder_config(),
                Video_Entry("video_encoder_1", Orbisk::H264, 1280, 720));
    EXPECT_FLOAT_EQ(control->active_video_encoder_config().quality, 0.75f);
    EXPECT_THAT(control->active_audio_encoder_config(),
                Audio_Entry("audio_encoder_1", Orbisk::G711_u, 64000, 8000));
    EXPECT_EQ(camera.requests().size(), sent);
}

TEST_F(Media_Control_Test, MissingActiveItemsAreNotFound)
{
    camera.edit([](Onvif_State& state) {
        Fake_Profile& profile = state.profiles[0];
        profile.video_source = profile.audio_source = profile.video_encoder = profile.audio_encoder = "";
    });
    auto control = make();
    const auto message = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const Poco::NotFoundException& e) {
            return e.message();
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([&] { control->active_audio_source(); }), "No active audio source");
    EXPECT_EQ(message([&] { control->active_video_source(); }), "No active video source");
    EXPECT_EQ(message([&] { control->active_audio_encoder_config(); }),
              "No active audio encoder configuration");
    EXPECT_EQ(message([&] { control->active_video_encoder_config(); }),
              "No active video encoder configuration");
}

struct Quality_Case {
    float quality;
    std::string sent_quality;
    std::string sent_bit_rate;
};

class Quality_Selection : public Media_Control_Test, public testing::WithParamInterface<Quality_Case> {};

TEST_P(Quality_Selection, QualitySetsTheCamerasQualityAndBitRate)
{
    auto control = make();
    Video_Encoder_Config wanted("video_encoder_1", Orbisk::H264, Video_Resolution(1280, 720),
                                GetParam().quality, Orbisk::Rate_Control(25, 0, Orbisk::vbr));
    control->select_video_encoder_config(wanted);
    const auto sets = camera.requests("SetVideoEncoderConfiguration");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].text("Configuration/Quality"), GetParam().sent_quality);
    EXPECT_EQ(sets[0].text("Configuration/RateControl/BitrateLimit"), GetParam().sent_bit_rate);
    EXPECT_EQ(sets[0].text("ForcePersistence"), "false");
}

INSTANTIATE_TEST_SUITE_P(Qualities, Quality_Selection,
                         testing::Values(Quality_Case{1, "100", "10000"}, Quality_Case{0, "0", "100"},
                                         Quality_Case{0.5f, "50", "5050"}));

TEST_F(Media_Control_Test, SelectingTheActiveConfigurationAsItIsSendsNothing)
{
    camera.edit([](Onvif_State& state) { state.video_encoder_configurations[0].bitrate_limit = 5050; });
    auto control = make();
    const std::size_t sent = camera.requests().size();
    control->select_video_encoder_config(Video_Encoder_Config("video_encoder_1", Orbisk::H264,
                                                              Video_Resolution(1280, 720), 0.5f,
                                                              Orbisk::Rate_Control(25, 0, Orbisk::vbr)));
    EXPECT_TRUE(operations_after(sent).empty());
}

TEST_F(Media_Control_Test, SelectingAnotherConfigurationPutsItIntoTheProfileFirst)
{
    camera.edit([](Onvif_State& state) {
        Fake_Video_Encoder_Configuration second = jpeg_copy_of_the_first(state);
        second.has_rate_control = false;
        state.video_encoder_configurations.push_back(second);
    });
    auto control = make();
    const std::size_t sent = camera.requests().size();
    control->select_video_encoder_config(Video_Encoder_Config("video_encoder_2", Orbisk::MJPEG,
                                                              Video_Resolution(320, 240), 0.5f,
                                                              Orbisk::Rate_Control(12, 999, Orbisk::cbr)));
    EXPECT_THAT(operations_after(sent),
                ElementsAre("AddVideoEncoderConfiguration", "GetProfile", "SetVideoEncoderConfiguration"));
    const Fake_Video_Encoder_Configuration written = *camera.state().video_encoder("video_encoder_2");
    EXPECT_EQ(written.encoding, "JPEG");
    EXPECT_EQ(written.resolution.width, 320);
    EXPECT_EQ(written.frame_rate_limit, 12);
    EXPECT_EQ(written.encoding_interval, 1);
    EXPECT_EQ(written.bitrate_limit, 5050);
    EXPECT_EQ(camera.state().profiles[0].video_encoder, "video_encoder_2");
    EXPECT_TRUE(log.contains("Changing video encoder configuration to \"video_encoder_2\""));
    EXPECT_TRUE(log.contains("Rate control created"));
    EXPECT_THAT(control->active_video_encoder_config(),
                Video_Entry("video_encoder_2", Orbisk::MJPEG, 320, 240));
}

TEST_F(Media_Control_Test, BusyCameraGetsOneRetryAfterASecond)
{
    auto control = make();
    camera.fail("SetVideoEncoderConfiguration",
                Soap_Fault::receiver("ter:Action", "ter:ConfigModify", "busy"), 1);
    const auto start = std::chrono::steady_clock::now();
    control->select_video_encoder_config(
        Video_Encoder_Config("video_encoder_1", Orbisk::MJPEG, Video_Resolution(640, 480), 0.5f));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_EQ(camera.requests("SetVideoEncoderConfiguration").size(), 2u);
    EXPECT_EQ(camera.state().video_encoder_configurations[0].encoding, "JPEG");
}

TEST_F(Media_Control_Test, CameraRefusingTwiceFailsTheSelection)
{
    auto control = make();
    camera.fail("SetVideoEncoderConfiguration", Soap_Fault::receiver("ter:Action", "", "still\nbusy"));
    try {
        control->select_video_encoder_config(
            Video_Encoder_Config("video_encoder_1", Orbisk::MJPEG, Video_Resolution(640, 480), 0.5f));
        FAIL() << "no exception";
    } catch (const Poco::RuntimeException& e) {
        EXPECT_EQ(e.message(), "still\nbusy");
    }
    EXPECT_EQ(camera.requests("SetVideoEncoderConfiguration").size(), 2u);
    EXPECT_TRUE(log.contains("select_video_encoder_config: still\\nbusy"));
}

TEST_F(Media_Control_Test, SenderFaultIsNotRetried)
{
    auto control = make();
    camera.fail("SetVideoEncoderConfiguration",
                Soap_Fault::sender("ter:InvalidArgVal", "ter:ConfigModify", "no"));
    EXPECT_THROW(control->select_video_encoder_config(Video_Encoder_Config("video_encoder_1", Orbisk::MJPEG,
                                                                           Video_Resolution(640, 480), 0.5f)),
                 Poco::RuntimeException);
    EXPECT_EQ(camera.requests("SetVideoEncoderConfiguration").size(), 1u);
}

TEST_F(Media_Control_Test, AudioSelectionWritesEncodingAndRatesInCameraUnits)
{
    auto control = make();
    control->select_audio_encoder_config(Audio_Encoder_Config("audio_encoder_1", Orbisk::AAC, 128000, 48000));
    const auto sets = camera.requests("SetAudioEncoderConfiguration");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].text("Configuration/Encoding"), "AAC");
    EXPECT_EQ(sets[0].text("Configuration/Bitrate"), "128");
    EXPECT_EQ(sets[0].text("Configuration/SampleRate"), "48");
    EXPECT_TRUE(camera.requests("AddAudioEncoderConfiguration").empty());

    const std::size_t sent = camera.requests().size();
    control->select_audio_encoder_config(Audio_Encoder_Config("audio_encoder_1", Orbisk::AAC, 128999, 48000));
    EXPECT_TRUE(operations_after(sent).empty()) << "the same values in the camera's units change nothing";
}

TEST_F(Media_Control_Test, ProfileWithoutTheConfigurationAfterAddingChangesNothing)
{
    auto control = make();
    camera.handle("AddAudioEncoderConfiguration", [](const Onvif_Request&, Onvif_State&) {
        return std::string("<trt:AddAudioEncoderConfigurationResponse/>");
    });
    camera.handle("GetProfile", [](const Onvif_Request&, Onvif_State&) {
        return std::string("<trt:GetProfileResponse><trt:Profile token=\"profile_1\"><tt:Name>P</tt:Name>"
                           "</trt:Profile></trt:GetProfileResponse>");
    });
    control->select_audio_encoder_config(Audio_Encoder_Config("audio_encoder_2", Orbisk::AAC, 128000, 48000));
    EXPECT_TRUE(camera.requests("SetAudioEncoderConfiguration").empty());
    EXPECT_TRUE(log.contains("Media profile \"profile_1\" has no audio encoder configuration"));
}

TEST_F(Media_Control_Test, SelectionErrorsBecomeRuntimeExceptions)
{
    auto control = make();
    EXPECT_THROW(
        control->select_audio_encoder_config(Audio_Encoder_Config("unknown", Orbisk::AAC, 1000, 8000)),
        Poco::RuntimeException);
}

TEST(Onvif_Encodings, MapBothWays)
{
    using Orbisk::ONVIF::to_audio_encoding;
    using Orbisk::ONVIF::to_onvif_audio_encoding;
    using Orbisk::ONVIF::to_onvif_video_encoding;
    using Orbisk::ONVIF::to_video_encoding;
    EXPECT_EQ(to_video_encoding(ONVIF::VideoEncoding::JPEG), Orbisk::MJPEG);
    EXPECT_EQ(to_video_encoding(ONVIF::VideoEncoding::MPEG4), Orbisk::MPEG4);
    EXPECT_EQ(to_video_encoding(ONVIF::VideoEncoding::H264), Orbisk::H264);
    EXPECT_EQ(to_video_encoding(static_cast<ONVIF::VideoEncoding>(7)), Orbisk::Video_Encoding(0));
    EXPECT_EQ(to_audio_encoding(ONVIF::AudioEncoding::G711), Orbisk::G711_u);
    EXPECT_EQ(to_audio_encoding(ONVIF::AudioEncoding::G726), Orbisk::G726);
    EXPECT_EQ(to_audio_encoding(ONVIF::AudioEncoding::AAC), Orbisk::AAC);
    EXPECT_EQ(to_audio_encoding(static_cast<ONVIF::AudioEncoding>(9)), Orbisk::Audio_Encoding(0));
    EXPECT_EQ(to_onvif_video_encoding(Orbisk::H264), ONVIF::VideoEncoding::H264);
    EXPECT_EQ(to_onvif_video_encoding(Orbisk::MPEG4), ONVIF::VideoEncoding::MPEG4);
    EXPECT_EQ(to_onvif_video_encoding(Orbisk::MJPEG), ONVIF::VideoEncoding::JPEG);
    EXPECT_EQ(to_onvif_video_encoding(Orbisk::Video_Encoding(0)), ONVIF::VideoEncoding::JPEG);
    EXPECT_EQ(to_onvif_audio_encoding(Orbisk::G726), ONVIF::AudioEncoding::G726);
    EXPECT_EQ(to_onvif_audio_encoding(Orbisk::AAC), ONVIF::AudioEncoding::AAC);
    for (const Orbisk::Audio_Encoding other :
         {Orbisk::G711_u, Orbisk::G711_A, Orbisk::G721, Orbisk::G723, Orbisk::PCM, Orbisk::AMR}) {
        EXPECT_EQ(to_onvif_audio_encoding(other), ONVIF::AudioEncoding::G711);
    }
}

struct Stream_Url_Case {
    std::string name;
    std::string service;
    std::string media_uri;
    Orbisk::Credentials credentials;
    std::string url;
};

void PrintTo(const Stream_Url_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Stream_Url : public testing::TestWithParam<Stream_Url_Case> {};

TEST_P(Stream_Url, PutsTheServiceHostAndTheCredentialsIn)
{
    EXPECT_EQ(
        Orbisk::ONVIF::make_stream_url(GetParam().service, GetParam().media_uri, GetParam().credentials),
        GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Stream_Url,
    testing::Values(Stream_Url_Case{"host_replaced_port_kept",
                                    "http://127.0.0.1:8080/onvif/media_service",
                                    "rtsp://192.0.2.1:8554/live?channel=1&x=%20",
                                    {"admin", "secret"},
                                    "rtsp://admin:secret@127.0.0.1:8554/live?channel=1&x=%20"},
                    Stream_Url_Case{"hostile_password_encoded",
                                    "http://127.0.0.1/onvif/media_service",
                                    "rtsp://192.0.2.1:8554/test",
                                    {"ad min", "p@ss:w/rd#%?"},
                                    "rtsp://ad%20min:p%40ss%3Aw%2Frd%23%25%3F@127.0.0.1:8554/test"},
                    Stream_Url_Case{"camera_user_info_kept",
                                    "http://127.0.0.1:8080/onvif/media_service",
                                    "rtsp://viewer:p%40ss@192.0.2.1:8554/test",
                                    {"admin", "secret"},
                                    "rtsp://viewer:p%40ss@127.0.0.1:8554/test"},
                    Stream_Url_Case{"no_user_no_user_info",
                                    "http://127.0.0.1:8080/onvif/media_service",
                                    "rtsp://192.0.2.1:8554/test",
                                    {"", "secret"},
                                    "rtsp://127.0.0.1:8554/test"},
                    Stream_Url_Case{"ipv6_host_bracketed",
                                    "http://[::1]:8080/onvif/media_service",
                                    "rtsp://192.0.2.1:8554/test",
                                    {"admin", "x"},
                                    "rtsp://admin:x@[::1]:8554/test"},
                    Stream_Url_Case{"at_sign_in_path_is_not_user_info",
                                    "http://127.0.0.1/onvif/media_service",
                                    "rtsp://192.0.2.1:8554/a@b",
                                    {"u", "p"},
                                    "rtsp://u:p@127.0.0.1:8554/a@b"}),
    [](const testing::TestParamInfo<Stream_Url_Case>& info) { return info.param.name; });

TEST(Stream_Url_Text, MediaUriThatDoesNotParseIsASyntaxError)
{
    EXPECT_THROW(Orbisk::ONVIF::make_stream_url("http://127.0.0.1/", "rtsp://[::1/x", {"a", "b"}),
                 Poco::SyntaxException);
}

} // namespace

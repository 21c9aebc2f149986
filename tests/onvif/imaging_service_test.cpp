// The imaging service wrapper: its three operations through either binding, on the wire and in the log,
// and what the answers become.

#include "onvif/error.h"
#include "onvif/imaging.h"

#include "fake_onvif_camera.h"
#include "onvif_log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace test_support;
using testing::EndsWith;

namespace {

class Imaging_Service : public testing::TestWithParam<int> {
protected:
    // Builds a wrapper against the fake camera's port, selecting the binding by passing the
    // parameter as the major of a version pair whose minor is 0.
    ONVIF::Imaging make()
    {
        return ONVIF::Imaging("http://127.0.0.1:" + std::to_string(camera.port()) + "/onvif/imaging_service",
                              "admin", "secret", 0, {{GetParam(), 0}});
    }

    // Returns a copy of the newest request the fake recorded, so it must only be called after at
    // least one call; back() on an empty list is undefined.
    Onvif_Request last_request() const { return camera.requests().back(); }

    Fake_Onvif_Camera camera;
};

// Names the instances version_2 and version_1, so a failure shows which binding broke.
std::string version_name(const testing::TestParamInfo<int>& info)
{
    return "version_" + std::to_string(info.param);
}

TEST_P(Imaging_Service, ReadsTheSettingsAndOptionsOfASource)
{
    ONVIF::Imaging imaging = make();
    Onvif_Log_Capture log;
    const ONVIF::ImagingSettings settings = imaging.GetImagingSettings("video_source_1");
    ASSERT_TRUE(settings.Brightness && settings.Sharpness && settings.IrCutFilter);
    EXPECT_EQ(*settings.Brightness, 50);
    EXPECT_EQ(*settings.Sharpness, 4);
    EXPECT_EQ(*settings.IrCutFilter, ONVIF::IrCutFilterMode::AUTO);
    EXPECT_EQ(last_request().text("VideoSourceToken"), "video_source_1");
    EXPECT_THAT(log.lines().at(0), EndsWith("ONVIF::Imaging::GetImagingSettings,#: VideoSourceToken "
                                            "\"video_source_1\""));
    EXPECT_THAT(log.lines().at(1), EndsWith("Call to SOAP proxy method \"GetImagingSettings\""));

    const ONVIF::ImagingOptions options = imaging.GetOptions("video_source_1");
    ASSERT_TRUE(options.Sharpness);
    EXPECT_EQ(options.Sharpness->Min, 0);
    EXPECT_EQ(options.Sharpness->Max, 8);
    // The fake's default source reports three IR cut filter modes.
    EXPECT_EQ(options.IrCutFilterModes.size(), 3u);
}

// Erasing a key from the fake's values or ranges makes its answer leave that element out, and the
// wrapper must then leave the matching pointer null rather than defaulting it.
TEST_P(Imaging_Service, ValuesTheCameraDoesNotReportStayAbsent)
{
    camera.edit([](Onvif_State& state) {
        state.imaging_sources[0].values.erase("Sharpness");
        state.imaging_sources[0].ranges.erase("ColorSaturation");
    });
    ONVIF::Imaging imaging = make();
    EXPECT_FALSE(imaging.GetImagingSettings("video_source_1").Sharpness);
    EXPECT_FALSE(imaging.GetOptions("video_source_1").ColorSaturation);
}

// Only Brightness is set, so the ImagingSettings element must have exactly one child, while
// ForcePersistence is written even though it was not passed and logs as 0.
TEST_P(Imaging_Service, SetsOnlyThePresentValuesWithForcePersistenceAlwaysSent)
{
    ONVIF::Imaging imaging = make();
    ONVIF::ImagingSettings settings;
    settings.Brightness = std::make_shared<float>(75);
    Onvif_Log_Capture log;
    imaging.SetImagingSettings("video_source_1", settings);
    const Onvif_Request request = last_request();
    EXPECT_EQ(request.text("ImagingSettings/Brightness"), "75");
    EXPECT_EQ(request.request()->child("ImagingSettings")->children.size(), 1u);
    EXPECT_EQ(request.text("ForcePersistence"), "false");
    EXPECT_THAT(log.lines().at(0), EndsWith("ONVIF::Imaging::SetImagingSettings,#: VideoSourceToken "
                                            "\"video_source_1\", ForcePersistence 0"));
    EXPECT_EQ(camera.state().imaging_sources[0].values.at("Brightness"), 75);
    // Contrast keeps the fake's default of 50, so the call changes only the values it sent.
    EXPECT_EQ(camera.state().imaging_sources[0].values.at("Contrast"), 50) << "absent values stay";

    // Even with no values set, an ImagingSettings element is still sent, and true arrives as the
    // text "true".
    imaging.SetImagingSettings("video_source_1", ONVIF::ImagingSettings(), true);
    EXPECT_TRUE(last_request().has("ImagingSettings"));
    EXPECT_EQ(last_request().text("ForcePersistence"), "true");
}

TEST_P(Imaging_Service, FaultsAndAnswersWithoutTheirObject)
{
    ONVIF::Imaging imaging = make();
    // The fake's faults map to the wrapper's classes: an unknown token becomes NoSourceError, and
    // Contrast 101, which the fake rejects, becomes SettingsInvalidError.
    EXPECT_THROW(imaging.GetOptions("nope"), ONVIF::NoSourceError);
    ONVIF::ImagingSettings settings;
    settings.Contrast = std::make_shared<float>(101);
    EXPECT_THROW(imaging.SetImagingSettings("video_source_1", settings), ONVIF::SettingsInvalidError);

    // The empty answer must use the prefix of the binding in use, timg for 2 and timg10 for 1;
    // lacking the settings object, it must raise Error with the fixed message checked below.
    const std::string response =
        GetParam() == 2 ? "timg:GetImagingSettingsResponse" : "timg10:GetImagingSettingsResponse";
    camera.answer("GetImagingSettings", soap_answer("<" + response + "/>"));
    try {
        imaging.GetImagingSettings("video_source_1");
        FAIL() << "no error";
    } catch (const ONVIF::Error& e) {
        EXPECT_STREQ(e.what(), "No \"Input\" object provided");
    }
}

// Each test runs first through binding 2 and then through binding 1.
INSTANTIATE_TEST_SUITE_P(Bindings, Imaging_Service, testing::Values(2, 1), version_name);

} // namespace

/*
 * Tests the LG imaging control of a canned camera whose function map reports a given
 * VideoSourceFeature word. The word decides which of brightness, contrast and sharpness are read
 * and written; saturation never is. Settings are read with one GetVideoSourceConfig request, and
 * writing reads that configuration first and sends it back whole with the featured values
 * replaced. LG_Imaging answers every unrouted target with "OK\n", sets the feature word, builds
 * the control and notes the request count, so sent() covers only what the control sends
 * afterwards.
 */
#include "lg_camera.h"

#include "log_capture.h"

#include "orbisk/interpolation.h"

#include <gtest/gtest.h>

namespace {

using namespace Orbisk;
using cgi_test::Case_Name;
using lg_test::command_target;
using lg_test::LG_Camera;
using test_support::Answer;
using test_support::Log_Capture;

// The imaging control of the canned camera with this feature word.
struct LG_Imaging {
    explicit LG_Imaging(const std::string& features)
    {
        camera.http.set_fallback(Answer::text("OK\n"));
        camera.answer("GetFunctionMap&category=audiovideo", "VideoSourceFeature:" + features + "\n");
        // Null when the feature word gives no imaging features, as
        // no_imaging_control_without_features shows for "0".
        imaging = camera.device()->imaging_control();
        before = camera.http.request_count();
    }

    std::vector<std::string> sent() const { return camera.targets(before); }

    LG_Camera camera;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging;
    std::size_t before = 0;
};

const Video_Source source0("0", Video_Resolution(0, 0), 0);

// For word 26 the log reports brightness off and contrast, sharpness and saturation on, yet
// saturation is not returned; contrast reads as 0.25 and sharpness as 0.75 from the canned
// configuration.
TEST(LG_Imaging, reads_only_the_featured_values_and_never_saturation)
{
    Log_Capture capture;
    LG_Imaging lg("26");
    ASSERT_TRUE(lg.imaging);
    EXPECT_TRUE(capture.contains("Brightness 0, contrast 1, sharpness 1, saturation 1"));
    const Imaging_Settings settings = lg.imaging->imaging_settings(source0);
    EXPECT_FALSE(settings.brightness);
    ASSERT_TRUE(settings.contrast);
    EXPECT_FLOAT_EQ(*settings.contrast, 0.25f);
    ASSERT_TRUE(settings.sharpness);
    EXPECT_FLOAT_EQ(*settings.sharpness, 0.75f);
    EXPECT_FALSE(settings.saturation);
    EXPECT_EQ(lg.sent(), std::vector<std::string>{command_target("GetVideoSourceConfig&channel=0")});
}

TEST(LG_Imaging, an_unreported_value_reads_as_the_cameras_zero)
{
    // With neither value in the answer, brightness reads 0 and sharpness reads 0.5, so the
    // camera's sharpness 0 sits at the middle of the 0..1 range.
    LG_Imaging lg("9");
    lg.camera.answer("GetVideoSourceConfig&channel=0", "videoStandard:VIDEO_STANDARD_PAL\n");
    const Imaging_Settings settings = lg.imaging->imaging_settings(source0);
    ASSERT_TRUE(settings.brightness);
    EXPECT_FLOAT_EQ(*settings.brightness, 0);
    ASSERT_TRUE(settings.sharpness);
    EXPECT_FLOAT_EQ(*settings.sharpness, 0.5f);
}

struct Write_Case {
    const char* name;
    const char* features;
    float brightness;
    float sharpness;
    const char* written;
};

class LG_Imaging_Write : public testing::TestWithParam<Write_Case> {};

TEST_P(LG_Imaging_Write, writes_the_source_configuration_back_with_the_featured_values)
{
    LG_Imaging lg(GetParam().features);
    Imaging_Settings settings;
    set_optional(settings.brightness, GetParam().brightness);
    set_optional(settings.sharpness, GetParam().sharpness);
    // Saturation is set on purpose: no written target may carry it.
    set_optional(settings.saturation, 1);
    lg.imaging->set_imaging_settings(Video_Source("0", Video_Resolution(0, 0), 0), settings);
    // One read, then one write that echoes the read configuration; traced from the cases,
    // brightness 0.5 is written as 50, sharpness 0.1 as -1 and sharpness 0.5 as 0, and an
    // unfeatured sharpness keeps the camera's own 1.
    EXPECT_EQ(lg.sent(), (std::vector<std::string>{command_target("GetVideoSourceConfig&channel=0"),
                                                   command_target(GetParam().written)}));
}

INSTANTIATE_TEST_SUITE_P(
    LG, LG_Imaging_Write,
    testing::Values(
        Write_Case{"brightness_and_sharpness", "9", 0.5f, 0.1f,
                   "SetVideoSourceConfig&videoStandard=VIDEO_STANDARD_PAL&brightness=50&contrast=25&"
                   "sharpness=-1&channel=0"},
        Write_Case{"middle_sharpness", "8", 0.9f, 0.5f,
                   "SetVideoSourceConfig&videoStandard=VIDEO_STANDARD_PAL&brightness=50&contrast=25&"
                   "sharpness=0&channel=0"},
        // Sent even with nothing to change.
        Write_Case{"no_featured_value_present", "16", 0.5f, 0.5f,
                   "SetVideoSourceConfig&videoStandard=VIDEO_STANDARD_PAL&brightness=50&contrast=25&"
                   "sharpness=1&channel=0"}),
    Case_Name());

TEST(LG_Imaging, the_source_token_goes_to_the_camera_as_its_channel_encoded)
{
    LG_Imaging lg("1");
    // The token "1&x" is sent as channel=1%26x, so it cannot add a parameter of its own.
    lg.imaging->imaging_settings(Video_Source("1&x", Video_Resolution(0, 0), 0));
    EXPECT_EQ(lg.sent(), std::vector<std::string>{command_target("GetVideoSourceConfig&channel=1%26x")});
}

TEST(LG_Imaging, no_imaging_control_without_features)
{
    LG_Imaging lg("0");
    EXPECT_FALSE(lg.imaging);
}

} // namespace

/*
 * Tests how the Samsung imaging control reads and writes settings by model family. The video
 * family uses the basic CGI's video menu for brightness and contrast, and the camera family uses
 * the system CGI's camera menu for brightness, saturation and sharpness. A model without imaging,
 * or an unknown one, sends nothing. Values are passed as fractions from 0 to 1 and appear in the
 * query as the camera's own numbers. Imaging builds the device for one model and notes the request
 * count, so sent() shows only what the control itself requested afterwards.
 */
#include "samsung_camera.h"

#include "log_capture.h"
#include "precondition_checks.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using namespace Orbisk;
using samsung_test::Samsung_Camera;
using test_support::Log_Capture;

// Source 0 with no stated size, the only source the control accepts.
const Video_Source source0("0", Video_Resolution(0, 0), 0);
const char* const video_menu = "/cgi-bin/basic.cgi?action=view2&msubmenu=video";
const char* const camera_menu = "/cgi-bin/system.cgi?action=view&msubmenu=camera";

struct Imaging {
    Samsung_Camera camera;
    boost::shared_ptr<Orbisk::Imaging_Control> control;
    std::size_t before = 0;

    // The model is set before device() so the control is made for it. The count is taken
    // afterwards, so setup requests are left out of sent().
    explicit Imaging(const char* model)
    {
        camera.is(model);
        control = camera.device()->imaging_control();
        before = camera.http.request_count();
    }

    std::vector<std::string> sent() const { return camera.targets(before); }
};

// The values read are not logged.
TEST(Samsung_Imaging, a_video_family_model_reads_brightness_and_contrast)
{
    Imaging imaging("SNB-2000");
    ASSERT_TRUE(imaging.control);
    // The capture starts after setup, so only the read itself is checked for logging.
    Log_Capture capture;
    const Imaging_Settings settings = imaging.control->imaging_settings(source0);
    EXPECT_FALSE(capture.contains("Imaging_Control::imaging_settings"));
    EXPECT_EQ(imaging.sent(), std::vector<std::string>{video_menu});
    ASSERT_TRUE(settings.brightness && settings.contrast);
    // The video family's values come back as fractions: brightness must be exactly 49/99 and
    // contrast 1.
    EXPECT_FLOAT_EQ(*settings.brightness, 49.0f / 99);
    EXPECT_FLOAT_EQ(*settings.contrast, 1);
    // Saturation and sharpness belong to the camera family, so they stay absent here.
    EXPECT_FALSE(settings.saturation || settings.sharpness);
}

TEST(Samsung_Imaging, a_camera_family_model_reads_brightness_saturation_and_sharpness)
{
    Imaging imaging("SNB-5000");
    const Imaging_Settings settings = imaging.control->imaging_settings(source0);
    EXPECT_EQ(imaging.sent(), std::vector<std::string>{camera_menu});
    ASSERT_TRUE(settings.brightness && settings.saturation && settings.sharpness);
    EXPECT_FLOAT_EQ(*settings.brightness, 0);
    EXPECT_FLOAT_EQ(*settings.saturation, 1);
    EXPECT_FLOAT_EQ(*settings.sharpness, 1);
    // Contrast belongs to the video family, so it stays absent here.
    EXPECT_FALSE(settings.contrast);
}

TEST(Samsung_Imaging, a_model_without_imaging_and_an_unknown_one_send_nothing)
{
    // SNB-1000 is a known model without imaging and XYZ is an unknown one. Both read every setting
    // as absent and write nothing, even when brightness is given.
    for (const char* model : {"SNB-1000", "XYZ"}) {
        Imaging imaging(model);
        const Imaging_Settings settings = imaging.control->imaging_settings(source0);
        EXPECT_FALSE(settings.brightness || settings.contrast || settings.saturation || settings.sharpness);
        Imaging_Settings all;
        all.brightness = boost::make_shared<float>(1);
        imaging.control->set_imaging_settings(source0, all);
        EXPECT_TRUE(imaging.sent().empty()) << model;
    }
}

struct Write_Case {
    const char* name;
    const char* model;
    float brightness, contrast, saturation, sharpness; // negative: absent
    const char* target;
};

class Samsung_Imaging_Writes : public testing::TestWithParam<Write_Case> {};

// A negative case value leaves the pointer empty, so that setting is absent from the write.
void put(boost::shared_ptr<float>& value, float x)
{
    if (x >= 0)
        value = boost::make_shared<float>(x);
}

TEST_P(Samsung_Imaging_Writes, one_request_with_the_familys_values)
{
    const Write_Case& c = GetParam();
    Imaging imaging(c.model);
    Imaging_Settings settings;
    put(settings.brightness, c.brightness);
    put(settings.contrast, c.contrast);
    put(settings.saturation, c.saturation);
    put(settings.sharpness, c.sharpness);
    imaging.control->set_imaging_settings(source0, settings);
    EXPECT_EQ(imaging.sent(), std::vector<std::string>{c.target});
}

// From the cases: on the video menu 0.5 is sent as 50 and 1 as 100. On the camera menu brightness
// 0 is sent as 1, saturation 1 as 100, sharpness 1 as 1 and sharpness 0.4 as 0, and contrast is
// never sent. With no values at all, the action and menu are still sent.
INSTANTIATE_TEST_SUITE_P(
    Samsung, Samsung_Imaging_Writes,
    testing::Values(
        Write_Case{"video_all", "SNB-2000", 0.5f, 1, 0.5f, 0.5f,
                   "/cgi-bin/basic.cgi?brightness=50&contrast=100&action=apply&msubmenu=video"},
        Write_Case{"video_nothing_still_sent", "SNB-2000", -1, -1, -1, -1,
                   "/cgi-bin/basic.cgi?action=apply&msubmenu=video"},
        Write_Case{
            "camera_all", "SNB-5000", 0, 0.3f, 1, 1,
            "/cgi-bin/system.cgi?brightness=1&saturation=100&sharpness=1&action=apply&msubmenu=camera"},
        Write_Case{"camera_sharpness_0_4_is_0", "SNB-5000", -1, -1, -1, 0.4f,
                   "/cgi-bin/system.cgi?sharpness=0&action=apply&msubmenu=camera"},
        Write_Case{"camera_contrast_only_sends_no_value", "SNB-5000", -1, 0.5f, -1, -1,
                   "/cgi-bin/system.cgi?action=apply&msubmenu=camera"}),
    [](const testing::TestParamInfo<Write_Case>& info) { return std::string(info.param.name); });

// Any other source fails the control's precondition, tagged samsung-imaging, and no request is
// sent.
TEST(Samsung_Imaging, another_source_fails_the_precondition_before_anything_is_sent)
{
    Imaging imaging("SNB-2000");
    test_support::expect_only_source_0(*imaging.control, "samsung-imaging");
    EXPECT_TRUE(imaging.sent().empty());
}

} // namespace

/*
 * Tests the TRENDnet imaging control, reached through the Control_Test fixture as the device's
 * imaging control, with sent() listing the targets requested. Settings are read from the
 * ImageSource.I0.Sensor group. They are written back as a single param.cgi update that holds only
 * the fields present. Any source other than source 0 fails a precondition before a request is
 * made.
 */
#include "trendnet_camera.h"

#include "log_capture.h"
#include "precondition_checks.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using namespace Orbisk;
using test_support::Answer;
using test_support::Log_Capture;
using trendnet_test::param_target;
using trendnet_test::TRENDnet_Camera;

const Video_Source source0("0", Video_Resolution(640, 480), 30);

class TRENDnet_Imaging : public cgi_test::Control_Test<TRENDnet_Camera, Orbisk::Imaging_Control> {
protected:
    TRENDnet_Imaging() : Control_Test(&Orbisk::Device::imaging_control, Answer::text("")) {}

    // A reference to the fixture's control, not a second pointer, so both names always refer to
    // the same control.
    boost::shared_ptr<Orbisk::Imaging_Control>& imaging = control;
};

// The values read are not logged.
TEST_F(TRENDnet_Imaging, reads_the_sensor_group_and_leaves_what_it_lacks_absent)
{
    Log_Capture capture;
    const Imaging_Settings settings = imaging->imaging_settings(source0);
    EXPECT_FALSE(capture.contains("Imaging_Control::imaging_settings"));
    EXPECT_EQ(sent(), std::vector<std::string>{param_target("ImageSource.I0.Sensor")});
    // Contrast and saturation go through the same 0..100 to 0..1 scaling: ColorLevel=100 reads as
    // 1. Sharpness and saturation are absent because the canned sensor answer lacks them.
    ASSERT_TRUE(settings.brightness && settings.contrast);
    EXPECT_FLOAT_EQ(*settings.brightness, 0.75f);
    EXPECT_FLOAT_EQ(*settings.contrast, 0.5f);
    EXPECT_FALSE(settings.saturation);
    EXPECT_FALSE(settings.sharpness);
}

TEST_F(TRENDnet_Imaging, reads_the_color_level_as_saturation_and_fails_on_a_value_that_is_no_number)
{
    camera.http.route(param_target("ImageSource.I0.Sensor"),
                      Answer::text("ImageSource.I0.Sensor.ColorLevel=100\n"));
    const Imaging_Settings settings = imaging->imaging_settings(source0);
    ASSERT_TRUE(settings.saturation);
    EXPECT_FLOAT_EQ(*settings.saturation, 1);
    camera.http.route(param_target("ImageSource.I0.Sensor"),
                      Answer::text("ImageSource.I0.Sensor.Contrast='high'\n"));
    // A quoted word where a number belongs raises SyntaxException; it is neither skipped nor left
    // absent.
    EXPECT_THROW(imaging->imaging_settings(source0), Poco::SyntaxException);
}

TEST_F(TRENDnet_Imaging, writes_the_present_values_in_one_update)
{
    Imaging_Settings settings;
    settings.contrast = boost::make_shared<float>(0.1f);
    settings.saturation = boost::make_shared<float>(0.5f);
    settings.brightness = boost::make_shared<float>(0.75f);
    imaging->set_imaging_settings(source0, settings);
    // The second call has no field present and sends nothing. Worked: 0.75, 0.5 and 0.1 become
    // Brightness=75, ColorLevel=50 and Contrast=10. They are sent in name order, not in the order
    // the fields were set.
    imaging->set_imaging_settings(source0, Imaging_Settings());
    EXPECT_EQ(sent(), std::vector<std::string>{
                          "/cgi/admin/param.cgi?action=update&ImageSource.I0.Sensor.Brightness=75&"
                          "ImageSource.I0.Sensor.ColorLevel=50&ImageSource.I0.Sensor.Contrast=10"});
}

TEST_F(TRENDnet_Imaging, another_source_fails_the_precondition)
{
    // The tag "trendnet-imaging" names the precondition's source. No request is sent when the
    // precondition fails.
    test_support::expect_only_source_0(*imaging, "trendnet-imaging");
    EXPECT_TRUE(sent().empty());
}

} // namespace

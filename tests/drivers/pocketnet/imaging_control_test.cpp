/*
 * Tests the PocketNet imaging control for video source 0. Reading settings fetches four sensor
 * groups and maps their 0 to 100 values onto a 0 to 1 scale. Writing clamps and scales the values
 * back and sends them in a single update. The fixture gets the control through
 * Device::imaging_control. Its sent() lists only the control's own requests, as the exact lists
 * compared here show.
 */
#include "pocketnet_camera.h"

#include "precondition_checks.h"

#include "log_capture.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using namespace Orbisk;
using pocketnet_test::param_target;
using pocketnet_test::PocketNet_Camera;
using test_support::Answer;

// Token "0" is the only source the control accepts.
const Video_Source source0("0", Video_Resolution(0, 0), 0);

class PocketNet_Imaging : public cgi_test::Control_Test<PocketNet_Camera, Orbisk::Imaging_Control> {
protected:
    PocketNet_Imaging() : Control_Test(&Orbisk::Device::imaging_control) {}

    // Reference alias to the fixture's control, so the tests can read as imaging.
    boost::shared_ptr<Orbisk::Imaging_Control>& imaging = control;
};

TEST_F(PocketNet_Imaging, reads_the_four_sensor_groups_onto_the_unit_scale)
{
    const Imaging_Settings settings = imaging->imaging_settings(source0);
    EXPECT_EQ(sent(), (std::vector<std::string>{param_target("ImageSource.I0.Sensor.Brightness"),
                                                param_target("ImageSource.I0.Sensor.Contrast"),
                                                param_target("ImageSource.I0.Sensor.Saturation"),
                                                param_target("ImageSource.I0.Sensor.Sharpness")}));
    ASSERT_TRUE(settings.brightness && settings.contrast && settings.saturation && settings.sharpness);
    // 62.9 is cut to 62 and divided by 100, giving 0.62. Contrast 100 maps to 1 and sharpness 50
    // to 0.5.
    EXPECT_FLOAT_EQ(*settings.brightness, 0.62f); // 62.9 is truncated first
    EXPECT_FLOAT_EQ(*settings.contrast, 1);
    EXPECT_FLOAT_EQ(*settings.saturation, 0);
    EXPECT_FLOAT_EQ(*settings.sharpness, 0.5f);
}

TEST_F(PocketNet_Imaging, a_missing_value_stays_absent_and_one_that_is_no_number_fails)
{
    // An empty answer for Contrast leaves that field null while the other groups are still read.
    camera.http.route(param_target("ImageSource.I0.Sensor.Contrast"), Answer::text(""));
    const Imaging_Settings settings = imaging->imaging_settings(source0);
    EXPECT_TRUE(settings.brightness);
    EXPECT_FALSE(settings.contrast);

    camera.http.route(param_target("ImageSource.I0.Sensor.Saturation"),
                      Answer::text("ImageSource.I0.Sensor.Saturation=\"high\"\n"));
    // A value that is not a number, such as "high", throws SyntaxException instead of being
    // skipped.
    EXPECT_THROW(imaging->imaging_settings(source0), Poco::SyntaxException);
}

TEST_F(PocketNet_Imaging, a_failing_group_fails_the_reading)
{
    camera.http.route(param_target("ImageSource.I0.Sensor.Saturation"), Answer::with_status(401));
    EXPECT_ANY_THROW(imaging->imaging_settings(source0));
}

TEST_F(PocketNet_Imaging, writes_the_present_values_in_one_update)
{
    Imaging_Settings settings;
    settings.contrast = boost::make_shared<float>(1.2f);
    settings.brightness = boost::make_shared<float>(0.5f);
    settings.sharpness = boost::make_shared<float>(0.333f);
    settings.saturation = boost::make_shared<float>(-1);
    imaging->set_imaging_settings(source0, settings);
    // Settings with no fields set send no request.
    imaging->set_imaging_settings(source0, Imaging_Settings());
    // The control fixes the order of the keys, not the order the fields were set. 0.5 becomes 50
    // and 0.333 becomes 33. 1.2 is clamped to 100 and -1 is clamped to 0.
    EXPECT_EQ(sent(),
              std::vector<std::string>{"/param.cgi?action=update&ImageSource.I0.Sensor.Brightness=50&"
                                       "ImageSource.I0.Sensor.Saturation=0&ImageSource.I0.Sensor.Sharpness="
                                       "33&ImageSource.I0.Sensor.Contrast=100"});
}

TEST_F(PocketNet_Imaging, another_source_fails_the_precondition)
{
    test_support::expect_only_source_0(*imaging, "pocketnet-imaging");
    // A rejected source sends no request.
    EXPECT_TRUE(sent().empty());
}

} // namespace

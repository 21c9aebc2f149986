/*
 * Tests the UIC imaging control against a fake camera. It reads the ImageSource.I0.Sensor group
 * with one request, maps brightness and saturation onto 0..1 (clamping saturation) and logs each
 * value as it is read. A refused group gives empty settings and one error line, while a
 * non-integer value throws. Writing puts the present values into one update, sends nothing when
 * none are present, and accepts only source "0".
 */
#include "uic_camera.h"

#include "precondition_checks.h"

#include "log_capture.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using namespace Orbisk;
using test_support::Answer;
using test_support::Log_Capture;
using uic_test::param_target;
using uic_test::UIC_Camera;

const Video_Source source0("0", Video_Resolution(0, 0), 0);

class Uic_Imaging : public cgi_test::Control_Test<UIC_Camera, Orbisk::Imaging_Control> {
protected:
    Uic_Imaging() : Control_Test(&Orbisk::Device::imaging_control) {}

    // `imaging` is another name for the fixture's control, which is taken through
    // Device::imaging_control.
    boost::shared_ptr<Orbisk::Imaging_Control>& imaging = control;
};

TEST_F(Uic_Imaging, reads_the_sensor_group_onto_the_unit_scale)
{
    Log_Capture capture;
    const Imaging_Settings settings = imaging->imaging_settings(source0);
    EXPECT_EQ(sent(), std::vector<std::string>{param_target("ImageSource.I0.Sensor")});
    ASSERT_TRUE(settings.brightness);
    EXPECT_FLOAT_EQ(*settings.brightness, 0.5f);
    ASSERT_TRUE(settings.saturation);
    EXPECT_FLOAT_EQ(*settings.saturation, 1.0f); // 150 lies above the range
    // Contrast is absent from the canned sensor group, and sharpness is not read, so both stay
    // empty.
    EXPECT_FALSE(settings.contrast);
    EXPECT_FALSE(settings.sharpness);
    // Each value that is read is logged under the method's name, with its value already scaled.
    EXPECT_TRUE(capture.contains("Orbisk::UIC::Imaging_Control::imaging_settings: Brightness 0.5"));
    EXPECT_TRUE(capture.contains("Orbisk::UIC::Imaging_Control::imaging_settings: Color saturation 1"));
}

TEST_F(Uic_Imaging, a_refused_sensor_group_gives_no_values_and_one_error_line)
{
    // The 401 does not throw. The settings come back empty, and exactly one error line is logged
    // from source "UIC".
    camera.http.route(param_target("ImageSource.I0.Sensor"), Answer::with_status(401));
    Log_Capture capture;
    const Imaging_Settings settings = imaging->imaging_settings(source0);
    EXPECT_FALSE(settings.brightness || settings.saturation || settings.contrast || settings.sharpness);
    std::size_t errors = 0;
    for (const Log_Message& message : capture.messages()) {
        if (message.level != Log_Level::error)
            continue;
        ++errors;
        EXPECT_EQ(message.source, "UIC");
        // The error text must start with this prefix; the camera's message follows the opening
        // quote.
        EXPECT_EQ(message.text.rfind("Not authenticated to access sensor parameters, error message \"", 0),
                  0u)
            << message.text;
    }
    EXPECT_EQ(errors, 1u);
}

// Each value is logged as it is read, so those before a value that is no integer are in the log.
TEST_F(Uic_Imaging, a_value_that_is_no_integer_fails)
{
    // Brightness "50" is read and logged as 0.5, on a 0..100 scale. Contrast "high" then throws
    // SyntaxException.
    camera.http.route(param_target("ImageSource.I0.Sensor"),
                      Answer::text("root.ImageSource.I0.Sensor.Brightness=\"50\"\n"
                                   "root.ImageSource.I0.Sensor.Contrast=\"high\"\n"));
    Log_Capture capture;
    EXPECT_THROW(imaging->imaging_settings(source0), Poco::SyntaxException);
    EXPECT_TRUE(capture.contains("Orbisk::UIC::Imaging_Control::imaging_settings: Brightness 0.5"));
}

TEST_F(Uic_Imaging, writes_the_present_values_in_one_update)
{
    Imaging_Settings settings;
    settings.contrast = boost::make_shared<float>(1.2f);
    settings.brightness = boost::make_shared<float>(0.5f);
    settings.sharpness = boost::make_shared<float>(0.3f);
    // Brightness 0.5 becomes 50, and contrast 1.2 is capped at 100. Sharpness has no parameter and
    // is dropped, and brightness comes before contrast.
    imaging->set_imaging_settings(source0, settings);
    EXPECT_EQ(sent(), std::vector<std::string>{"/param.cgi?action=update&ImageSource.I0.Sensor.Brightness=50&"
                                               "ImageSource.I0.Sensor.Contrast=100"});
}

TEST_F(Uic_Imaging, nothing_present_sends_nothing)
{
    // With no value present, no update request is built.
    imaging->set_imaging_settings(source0, Imaging_Settings());
    EXPECT_TRUE(sent().empty());
}

TEST_F(Uic_Imaging, another_source_fails_the_precondition)
{
    // Source "0" is the only source accepted, and the failure is tagged "uic-imaging".
    test_support::expect_only_source_0(*imaging, "uic-imaging");
    EXPECT_TRUE(sent().empty());
}

} // namespace

/*
 * Tests the Truen imaging control against a fake camera. Reading sends one parameter request and
 * scales brightness, contrast and saturation onto 0..1, and it fails when a value is absent or not
 * a number. Writing puts only the values that are present into a single WriteParam request, and
 * any source other than "0" is rejected. The fixture takes the control from the device, and sent()
 * lists the targets the fake received.
 */
#include "truen_camera.h"

#include "log_capture.h"
#include "precondition_checks.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using namespace Orbisk;
using test_support::Answer;
using test_support::Log_Capture;
using truen_test::read_target;
using truen_test::Truen_Camera;

const Video_Source source0("0", Video_Resolution(0, 0), 30);
// The read request the control is expected to send. Its answer comes from the fake camera's canned
// routes unless a test re-routes it.
const std::string imaging_target = read_target("VID_BRIGHTNESS=0&VID_CONTRAST=0&VID_SATURATION=0");

// The fixture fetches the control through Device::imaging_control; `imaging` is only another name
// for the fixture's `control`.
class Truen_Imaging : public cgi_test::Control_Test<Truen_Camera, Orbisk::Imaging_Control> {
protected:
    Truen_Imaging() : Control_Test(&Orbisk::Device::imaging_control) {}

    boost::shared_ptr<Orbisk::Imaging_Control>& imaging = control;
};

// The values read are not logged.
TEST_F(Truen_Imaging, reads_the_three_values_onto_the_unit_scale)
{
    Log_Capture capture;
    const Imaging_Settings settings = imaging->imaging_settings(source0);
    // Nothing is logged under the method's name, and exactly one request goes out for all three
    // values.
    EXPECT_FALSE(capture.contains("Imaging_Control::imaging_settings"));
    EXPECT_EQ(sent(), std::vector<std::string>{imaging_target});
    ASSERT_TRUE(settings.brightness && settings.contrast && settings.saturation);
    // The canned answer scales to brightness 0, contrast 1 and saturation 0.5. Sharpness is never
    // read, so it stays empty.
    EXPECT_FLOAT_EQ(*settings.brightness, 0);
    EXPECT_FLOAT_EQ(*settings.contrast, 1);
    EXPECT_FLOAT_EQ(*settings.saturation, 0.5f);
    EXPECT_FALSE(settings.sharpness);
}

TEST_F(Truen_Imaging, an_answer_without_a_value_or_with_one_that_is_no_number_fails)
{
    camera.http.route(imaging_target, Answer::text("VID_BRIGHTNESS=10\nVID_CONTRAST=20\n"));
    // With VID_SATURATION missing from the answer, the lookup throws NotFoundException. A value
    // such as "high" throws SyntaxException instead.
    EXPECT_THROW(imaging->imaging_settings(source0), Poco::NotFoundException);
    camera.http.route(imaging_target,
                      Answer::text("VID_BRIGHTNESS=10\nVID_CONTRAST=20\nVID_SATURATION=high\n"));
    EXPECT_THROW(imaging->imaging_settings(source0), Poco::SyntaxException);
    // Values are read in turn, brightness first: its failure is the one reported.
    camera.http.route(imaging_target, Answer::text("VID_BRIGHTNESS=high\nVID_CONTRAST=20\n"));
    EXPECT_THROW(imaging->imaging_settings(source0), Poco::SyntaxException);
}

TEST_F(Truen_Imaging, writes_the_present_values_in_one_request)
{
    Imaging_Settings settings;
    settings.contrast = boost::make_shared<float>(0.75f);
    settings.saturation = boost::make_shared<float>(2);
    settings.brightness = boost::make_shared<float>(0.5f);
    settings.sharpness = boost::make_shared<float>(0.3f);
    // Worked through the expected target: brightness 0.5 becomes 50, saturation 2 becomes 100 and
    // contrast 0.75 becomes 75. Sharpness has no parameter and is left out, and the order is
    // brightness, saturation, contrast whatever order the fields were set in.
    imaging->set_imaging_settings(source0, settings);
    // An Imaging_Settings with nothing present adds no request, so sent() holds only the first
    // write.
    imaging->set_imaging_settings(source0, Imaging_Settings());
    EXPECT_EQ(sent(), std::vector<std::string>{"/httpapi/WriteParam?action=writeparam&VID_BRIGHTNESS=50&"
                                               "VID_SATURATION=100&VID_CONTRAST=75"});
}

TEST_F(Truen_Imaging, another_source_fails_the_precondition)
{
    // Checks that a source other than "0" fails the precondition tagged "truen-imaging". The next
    // line checks that no request was sent for it.
    test_support::expect_only_source_0(*imaging, "truen-imaging");
    EXPECT_TRUE(sent().empty());
}

} // namespace

/*
 * Checks the MOBOTIX imaging control. It reads the imagecontrol section and maps each value onto
 * 0..1 using the range written after its '#', and it writes values back one set request at a time.
 * brightness, color and sharpen carry brightness, saturation and sharpness, while contrast is
 * neither read nor written. Writes go in that fixed order and stop at the first failure, and a
 * source other than 0 fails a precondition before any request.
 */
#include "mobotix_camera.h"

#include "log_capture.h"
#include "precondition_checks.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using namespace Orbisk;
using mobotix_test::list_target;
using mobotix_test::MOBOTIX_Camera;
using mobotix_test::set_target;
using test_support::Answer;
using test_support::Log_Capture;

const Video_Source source0("0", Video_Resolution(640, 480), 0);

class Mobotix_Imaging : public cgi_test::Control_Test<MOBOTIX_Camera, Orbisk::Imaging_Control> {
protected:
    // The fixture's control comes from Device::imaging_control, with an empty answer as the
    // fallback for unrouted requests.
    Mobotix_Imaging() : Control_Test(&Orbisk::Device::imaging_control, Answer::text("")) {}

    boost::shared_ptr<Orbisk::Imaging_Control>& imaging = control;
};

// The values read are not logged.
TEST_F(Mobotix_Imaging, reads_the_imagecontrol_section_onto_the_unit_scale)
{
    Log_Capture capture;
    // A single read of the section serves all four settings.
    const Imaging_Settings settings = imaging->imaging_settings(source0);
    EXPECT_FALSE(capture.contains("Imaging_Control::imaging_settings"));
    EXPECT_EQ(sent(), std::vector<std::string>{list_target("imagecontrol")});
    ASSERT_TRUE(settings.brightness);
    EXPECT_FLOAT_EQ(*settings.brightness, 0.5f);
    EXPECT_FALSE(settings.saturation);
    EXPECT_FALSE(settings.sharpness);
    EXPECT_FALSE(settings.contrast);
}

TEST_F(Mobotix_Imaging, each_value_has_its_own_range)
{
    // brightness uses -10..10, so -10 reads as 0. color has no range written and is read on
    // -10..10, so 5 gives (5+10)/20 = 0.75. sharpen uses 0..10, so 2 gives 0.2. contrast is
    // present but stays unset.
    camera.http.route(
        list_target("imagecontrol"),
        Answer::text("brightness=-10 # -10,-9,...,10\ncolor=5\nsharpen=2 # 0,...,10\ncontrast=3\n"));
    const Imaging_Settings settings = imaging->imaging_settings(source0);
    ASSERT_TRUE(settings.brightness && settings.saturation && settings.sharpness);
    EXPECT_FLOAT_EQ(*settings.brightness, 0);
    EXPECT_FLOAT_EQ(*settings.saturation, 0.75f);
    EXPECT_FLOAT_EQ(*settings.sharpness, 0.2f);
    EXPECT_FALSE(settings.contrast);
}

struct Write_Case {
    const char* name;
    Imaging_Settings settings;
    std::vector<std::string> targets;
};

// Copies the given settings and sets one member to a new float, so nesting the calls sets several
// members.
Imaging_Settings with(boost::shared_ptr<float> Imaging_Settings::*value, float x,
                      Imaging_Settings settings = Imaging_Settings())
{
    settings.*value = boost::make_shared<float>(x);
    return settings;
}

class Mobotix_Imaging_Writes : public Mobotix_Imaging, public testing::WithParamInterface<Write_Case> {};

TEST_P(Mobotix_Imaging_Writes, one_request_per_value_in_order)
{
    imaging->set_imaging_settings(source0, GetParam().settings);
    EXPECT_EQ(sent(), GetParam().targets);
}

// Writes apply the ranges in reverse: brightness 0.75 gives -10 + 0.75×20 = 5, saturation 0 gives
// color -10, and sharpness 1 gives 10 while 0.5 gives 5. An unset value, or contrast, sends
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Mobotix, Mobotix_Imaging_Writes,
    testing::Values(
        Write_Case{"brightness",
                   with(&Imaging_Settings::brightness, 0.75f),
                   {set_target("imagecontrol", "brightness=5")}},
        Write_Case{"saturation_0",
                   with(&Imaging_Settings::saturation, 0),
                   {set_target("imagecontrol", "color=-10")}},
        Write_Case{
            "sharpness_1", with(&Imaging_Settings::sharpness, 1), {set_target("imagecontrol", "sharpen=10")}},
        Write_Case{"contrast_is_not_used", with(&Imaging_Settings::contrast, 1), {}},
        Write_Case{"nothing", Imaging_Settings(), {}},
        Write_Case{"all_in_order",
                   with(&Imaging_Settings::sharpness, 0.5f,
                        with(&Imaging_Settings::saturation, 1, with(&Imaging_Settings::brightness, 0))),
                   {set_target("imagecontrol", "brightness=-10"), set_target("imagecontrol", "color=10"),
                    set_target("imagecontrol", "sharpen=5")}}),
    [](const testing::TestParamInfo<Write_Case>& info) { return std::string(info.param.name); });

TEST_F(Mobotix_Imaging, a_failed_write_leaves_the_later_values_unsent)
{
    // Brightness 0.5 maps to 0, the first write, which is answered with a 500.
    camera.http.route(set_target("imagecontrol", "brightness=0"), Answer::with_status(500));
    EXPECT_THROW(imaging->set_imaging_settings(source0, with(&Imaging_Settings::saturation, 1,
                                                             with(&Imaging_Settings::brightness, 0.5f))),
                 Poco::Exception);
    // The exception from the brightness write stops the loop, so color is never sent.
    EXPECT_EQ(sent(), std::vector<std::string>{set_target("imagecontrol", "brightness=0")});
}

TEST_F(Mobotix_Imaging, another_source_fails_the_precondition)
{
    // The helper uses a source other than 0 and expects a report that names "mobotix-imaging".
    test_support::expect_only_source_0(*imaging, "mobotix-imaging", with(&Imaging_Settings::brightness, 1));
    EXPECT_TRUE(sent().empty());
}

} // namespace

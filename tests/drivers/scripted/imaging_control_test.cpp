// Imaging settings through a script's entry points.
#include "drivers/scripted/imaging_control.h"

#include "recording_script.h"

#include <gmock/gmock.h>

#include <Poco/Exception.h>

using namespace Orbisk;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Scripted_Imaging : public test_support::Recording_Script {
protected:
    // calls() takes the calls made while the control was built, so later checks list only the
    // test's own calls.
    Scripted_Imaging() : control(client, interpreter) { calls(); }

    Scripting::Imaging_Control control;
    const Video_Source source{"0", Video_Resolution(640, 480), 25};
    // How the source reaches the script, as the recorded calls write it.
    const std::string source_table = "{frame_rate=25,id=0,resolution={1=640,2=480}}";
};

TEST_F(Scripted_Imaging, settings_are_read_clamped_and_written_as_far_as_present)
{
    // A brightness of 2 is expected to come back clamped to 1.0; contrast 0.25 is in range and
    // stays as it is.
    run("answers.imaging_settings = {brightness = 2, contrast = 0.25}");
    const Imaging_Settings settings = control.imaging_settings(source);
    ASSERT_TRUE(settings.brightness);
    EXPECT_EQ(*settings.brightness, 1.0f);
    ASSERT_TRUE(settings.contrast);
    EXPECT_EQ(*settings.contrast, 0.25f);
    EXPECT_FALSE(settings.saturation);
    EXPECT_FALSE(settings.sharpness);

    Imaging_Settings changed;
    changed.saturation.reset(new float(0.5f));
    changed.sharpness.reset(new float(1.5f));
    // Sharpness 1.5 is written as 1, and the unset brightness and contrast are left out of the
    // table.
    control.set_imaging_settings(source, changed);
    EXPECT_THAT(calls(),
                ElementsAre("imaging_settings(" + source_table + ")",
                            "set_imaging_settings(" + source_table + ", {saturation=0.5,sharpness=1})"));
    // Log lines name the control and the script function being called.
    EXPECT_TRUE(capture.contains("Imaging_Control["));
    EXPECT_TRUE(capture.contains("] Orbisk::Scripting::Imaging_Control::set_imaging_settings: Calling "
                                 "\"set_imaging_settings\""));
}

// A forgotten getter gives no values; a setter raising an error is logged at error level but does
// not throw.
TEST_F(Scripted_Imaging, a_missing_or_failing_function_gives_no_values_and_throws_nothing)
{
    run("forget('imaging_settings') "
        "answers.set_imaging_settings = function() error('cannot set') end");
    const Imaging_Settings settings = control.imaging_settings(source);
    EXPECT_FALSE(settings.brightness || settings.contrast || settings.saturation || settings.sharpness);
    EXPECT_NO_THROW(control.set_imaging_settings(source, Imaging_Settings()));
    EXPECT_TRUE(logged(Log_Level::error, "cannot set"));
    EXPECT_THAT(calls(), ElementsAre("set_imaging_settings(" + source_table + ", {})"));
    // The Lua stack is left empty even after the failed call.
    EXPECT_EQ(lua_gettop(interpreter->state()), 0);
}

// supports_imaging answering false makes the constructor throw, and leaves the Lua stack balanced.
TEST_F(Scripted_Imaging, only_the_boolean_true_makes_the_control)
{
    run("answers.supports_imaging = false");
    try {
        Scripting::Imaging_Control refused(client, interpreter);
        FAIL();
    } catch (const Poco::RuntimeException& e) {
        EXPECT_EQ(e.message(), "Device has no imaging control");
    }
    EXPECT_EQ(lua_gettop(interpreter->state()), 0);
}

} // namespace

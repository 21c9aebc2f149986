// The device model's values as the tables that scripts take and give.
#include "drivers/scripted/table_forms.h"

#include "scripting/interpreter.h"

#include "log_capture.h"
#include "lua_evaluation.h"

#include <gmock/gmock.h>

#include <climits>

using namespace Orbisk;
using namespace Orbisk::Scripting;
using test_support::evaluate;
using test_support::Log_Capture;
using testing::Contains;
using testing::ElementsAre;

namespace {

// Each test has its own interpreter with the recording script loaded and no device registered in
// it.
class Table_Forms : public testing::Test {
protected:
    Table_Forms() { interpreter.load_file(OBK_SOURCE_DIR "/tests/data/scripts/recording.lua"); }

    // Leaves the value of the Lua expression on the stack.
    void push(const std::string& expression)
    {
        // Assigning to a global lets any expression, setmetatable calls included, be evaluated. It
        // then leaves exactly one value on the stack for the pop function under test.
        interpreter.load_text("pushed = " + expression);
        lua_getglobal(state(), "pushed");
    }

    // The table that a push function left on the stack, written out.
    std::string pushed()
    {
        // lua_setglobal pops the top value, so after pushed() the stack is back where it was. The
        // text comes with keys sorted and strings quoted.
        lua_setglobal(state(), "pushed");
        return evaluate(interpreter, "describe(pushed)");
    }

    lua_State* state() const { return interpreter.state(); }

    // Every push and pop must leave the stack empty, whether or not the pop succeeded.
    void expect_balanced() { EXPECT_EQ(lua_gettop(state()), 0); }

    Interpreter interpreter;
    Log_Capture capture;
};

// A pop overwrites any member the table leaves out with its default, so frame_rate 5 becomes 0.
TEST_F(Table_Forms, records_pop_with_their_required_members_and_defaults)
{
    Video_Source source("old", Video_Resolution(1, 1), 5);
    push("{id = 2, resolution = {640, 480}}");
    EXPECT_TRUE(pop_video_source(state(), source));
    EXPECT_EQ(source.token, "2");
    EXPECT_EQ(source.resolution, Video_Resolution(640, 480));
    EXPECT_EQ(source.frame_rate, 0);

    Audio_Encoder_Config audio("old", AAC, 1, 1);
    push("{id = 'a'}");
    // The pop fails for the missing rates, yet the token and the default encoding have already
    // been written.
    EXPECT_FALSE(pop_audio_encoder_config(state(), audio)) << "bit rate and sample rate are required";
    EXPECT_EQ(audio.token, "a");
    EXPECT_EQ(audio.encoding, Audio_Encoding(0));

    Video_Encoder_Config video("old", MJPEG, Video_Resolution(1, 1), 0.5f, Rate_Control(9, 9, cbr));
    push("{id = 3, encoding = 1, resolution = {1280, 720}}");
    EXPECT_TRUE(pop_video_encoder_config(state(), video));
    EXPECT_EQ(video.token, "3");
    // The number 1 reads as H264. The rate control members reset to 0 and the mode to vbr, while
    // quality keeps the target's 0.5.
    EXPECT_EQ(video.encoding, H264);
    EXPECT_EQ(video.resolution, Video_Resolution(1280, 720));
    EXPECT_EQ(video.quality, 0.5f) << "the quality is the target's own";
    EXPECT_EQ(video.rate_control.frame_rate, 0);
    EXPECT_EQ(video.rate_control.bit_rate, 0);
    EXPECT_EQ(video.rate_control.bit_rate_mode, vbr);

    PTZ_Preset preset("old", "old", PTZ_Vector(1, 1, 1));
    push("{id = 'p'}");
    EXPECT_TRUE(pop_ptz_preset(state(), preset));
    EXPECT_EQ(preset.name, "");
    EXPECT_EQ(preset.position.pan, 0);
    expect_balanced();
}

TEST_F(Table_Forms, a_value_of_the_wrong_type_is_logged_popped_and_fails)
{
    Audio_Source source("kept", 2);
    push("5");
    // A number stands where a table is wanted. The pop fails, leaves the token alone, and logs at
    // trace level under the Scripting source, with text that starts with the function's qualified
    // name.
    EXPECT_FALSE(pop_audio_source(state(), source));
    EXPECT_EQ(source.token, "kept");
    const Log_Message last = capture.messages().back();
    EXPECT_EQ(last.level, Log_Level::trace);
    EXPECT_EQ(last.source, "Scripting");
    EXPECT_EQ(last.text, "Orbisk::Scripting::pop_audio_source: Couldn't pop number value");

    bool flag = true;
    push("nil");
    // nil is not converted to false, and the flag keeps its value.
    EXPECT_FALSE(pop_bool(state(), flag)) << "only a boolean is one";
    EXPECT_TRUE(flag);
    expect_balanced();
}

TEST_F(Table_Forms, scalars_convert_as_lua_does_and_integers_round_halves_to_even)
{
    struct Case {
        const char* expression;
        bool popped;
        int value;
    };
    // Halves round to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. A numeric string with spaces
    // converts as Lua converts it, and values outside int clamp to INT_MAX or INT_MIN. NaN from
    // 0/0 pops as 0, while a non-numeric string or a boolean fails and leaves -1 in place.
    for (const Case& c : std::vector<Case>{{"2.5", true, 2},
                                           {"3.5", true, 4},
                                           {"-2.5", true, -2},
                                           {"' 7 '", true, 7},
                                           {"1e10", true, INT_MAX},
                                           {"-1e10", true, INT_MIN},
                                           {"0/0", true, 0},
                                           {"'seven'", false, -1},
                                           {"true", false, -1}}) {
        int value = -1;
        push(c.expression);
        EXPECT_EQ(pop_int(state(), value), c.popped) << c.expression;
        EXPECT_EQ(value, c.value) << c.expression;
    }
    float number = 0;
    // 1e300 is beyond float's range and pops as infinity rather than failing.
    push("1e300");
    EXPECT_TRUE(pop_float(state(), number));
    EXPECT_TRUE(std::isinf(number));
    std::string text;
    // A number pops as its Lua string form.
    push("12");
    EXPECT_TRUE(pop_string(state(), text));
    EXPECT_EQ(text, "12");
    // The Lua string holds a zero byte after "a", and the popped text stops there.
    push("'a\\0b'");
    EXPECT_TRUE(pop_string(state(), text));
    EXPECT_EQ(text, "a");
    expect_balanced();
}

TEST_F(Table_Forms, imaging_settings_take_numbers_clamped_to_the_unit_interval)
{
    Imaging_Settings settings;
    // Brightness 1.7 is clamped to 1 and the string '0.5' converts. The boolean sharpness and the
    // NaN saturation leave their members unset, and the pop still succeeds.
    push("{brightness = 1.7, contrast = '0.5', sharpness = true, saturation = 0/0, hue = 0.3}");
    EXPECT_TRUE(pop_imaging_settings(state(), settings));
    ASSERT_TRUE(settings.brightness);
    EXPECT_EQ(*settings.brightness, 1.0f);
    ASSERT_TRUE(settings.contrast);
    EXPECT_EQ(*settings.contrast, 0.5f);
    EXPECT_FALSE(settings.saturation);
    EXPECT_FALSE(settings.sharpness);

    Imaging_Settings sent;
    sent.brightness.reset(new float(-0.5f));
    sent.sharpness.reset(new float(0.25f));
    // On the way out -0.5 is clamped to 0, and only the members that are set appear.
    push_imaging_settings(state(), sent);
    EXPECT_EQ(pushed(), "{brightness=0,sharpness=0.25}");
}

TEST_F(Table_Forms, an_array_keeps_the_elements_that_pop_and_reports_the_others)
{
    std::vector<Video_Source> sources;
    push("{{id = 1}, {frame_rate = 5}, {id = 'c', frame_rate = 30}}");
    // Clearing the capture makes pop_array's size message the first one logged.
    capture.clear();
    // The element without id is dropped and the pop reports failure. The two elements that popped
    // keep their order.
    EXPECT_FALSE(pop_array(state(), pop_video_source, sources));
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].token, "1");
    EXPECT_EQ(sources[1].token, "c");
    EXPECT_EQ(sources[1].frame_rate, 30);
    const std::vector<Log_Message> messages = capture.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].text, "Orbisk::Scripting::pop_array: Table size 3");
    EXPECT_EQ(messages[0].level, Log_Level::debug);

    std::vector<Audio_Source> audio;
    push("{{id = 'mic'}}");
    EXPECT_TRUE(pop_array(state(), pop_audio_source, audio));
    ASSERT_EQ(audio.size(), 1u);
    // Each element starts from a newly made Audio_Source, so n_channels takes its default of 1.
    EXPECT_EQ(audio[0].n_channels, 1) << "the default of a new element";
    expect_balanced();
}

TEST_F(Table_Forms, tokens_travel_as_integers_only_when_they_read_back_the_same)
{
    // A token goes as an integer only when the number, written back, gives the same text. "7" and
    // "-3" do; "007" and "1,000" would not and stay strings, as does "main".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"7", "{has_home=false,id=7,name=\"\"}"},
        {"-3", "{has_home=false,id=-3,name=\"\"}"},
        {"main", "{has_home=false,id=\"main\",name=\"\"}"},
        {"007", "{has_home=false,id=\"007\",name=\"\"}"},
        {"1,000", "{has_home=false,id=\"1,000\",name=\"\"}"},
    };
    for (const auto& c : cases) {
        // max_presets 4 is not part of the table.
        push_ptz_node(state(), PTZ_Node(c.first, "", 4, false));
        EXPECT_EQ(pushed(), c.second) << c.first;
    }
    // Enums go as numbers (MJPEG as 2, cbr as 1), and the resolution goes as a two-element array
    // shown as {1=320,2=240}.
    push_video_encoder_config(state(), Video_Encoder_Config("5", MJPEG, Video_Resolution(320, 240), 0.5f,
                                                            Rate_Control(10, 512, cbr)));
    EXPECT_EQ(pushed(), "{bit_rate=512,bit_rate_mode=1,encoding=2,frame_rate=10,id=5,quality=0.5,"
                        "resolution={1=320,2=240}}");
}

TEST_F(Table_Forms, moves_leave_out_the_default_speed_and_durations_below_a_second)
{
    using boost::posix_time::milliseconds;
    push_ptz_move(state(), Absolute_PTZ_Move(PTZ_Vector(0.5f, -0.5f, 1), 0));
    EXPECT_EQ(pushed(), "{pan=0.5,tilt=-0.5,zoom=1}");
    push_ptz_move(state(), Relative_PTZ_Move(PTZ_Vector(0, 0, 0.25f), 0.5f));
    EXPECT_EQ(pushed(), "{pan=0,speed=0.5,tilt=0,zoom=0.25}");
    // Durations go in whole seconds, truncated: 1900 ms gives 1. 500 ms gives 0, which is left out
    // like the absolute move's zero speed.
    push_continuous_ptz_move(state(), Continuous_PTZ_Move(PTZ_Vector(1, 0, 0), milliseconds(1900)));
    EXPECT_EQ(pushed(), "{duration=1,pan=1,tilt=0,zoom=0}");
    push_continuous_ptz_move(state(), Continuous_PTZ_Move(PTZ_Vector(1, 0, 0), milliseconds(500)));
    EXPECT_EQ(pushed(), "{pan=1,tilt=0,zoom=0}");
}

TEST_F(Table_Forms, move_options_hold_the_modes_whose_tables_pop)
{
    PTZ_Move_Options options;
    // Each mode is set only when its table pops. Absolute holds pan bounds with the rest at 0,
    // relative's string fails, and the missing continuous member logs "Couldn't pop nil value".
    // The whole pop still succeeds.
    push("{absolute = {pan = {min = -1, max = 1}}, relative = 'no'}");
    EXPECT_TRUE(pop_ptz_move_options(state(), options));
    ASSERT_TRUE(options.absolute);
    EXPECT_EQ(options.absolute->position.min.pan, -1);
    EXPECT_EQ(options.absolute->position.max.pan, 1);
    EXPECT_EQ(options.absolute->position.max.tilt, 0);
    EXPECT_EQ(options.absolute->position.max.zoom, 0);
    EXPECT_EQ(options.absolute->speed.max, 0);
    EXPECT_FALSE(options.continuous);
    EXPECT_FALSE(options.relative);
    EXPECT_THAT(capture.texts(),
                Contains("Orbisk::Scripting::pop_continuous_ptz_move_options: Couldn't pop nil value"));
    expect_balanced();
}

TEST_F(Table_Forms, a_failing_metamethod_reads_as_a_missing_member_and_a_working_one_is_used)
{
    Device_Information information;
    // model is a raw field and reads directly. The members the table lacks are looked up through
    // the raising __index, which logs the error text and makes the pop fail.
    push("setmetatable({model = 'M'}, {__index = function() error('no such member') end})");
    EXPECT_FALSE(pop_device_information(state(), information));
    EXPECT_EQ(information.model, "M");
    EXPECT_TRUE(capture.contains("no such member"));

    Audio_Source source;
    // A table __index supplies members just as raw fields do.
    push("setmetatable({}, {__index = {id = 4, n_channels = 2}})");
    EXPECT_TRUE(pop_audio_source(state(), source));
    EXPECT_EQ(source.token, "4");
    EXPECT_EQ(source.n_channels, 2);
    expect_balanced();
    // Evaluating 1 + 1 after the errors shows the state still works.
    EXPECT_EQ(evaluate(interpreter, "1 + 1"), "2") << "the state stays usable";
}

} // namespace

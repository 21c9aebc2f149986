// Sources, encoder configurations and their selection through a script's
// entry points.
#include "drivers/scripted/media_control.h"

#include "recording_listener.h"
#include "recording_script.h"

#include <gmock/gmock.h>

#include <Poco/Exception.h>

using namespace Orbisk;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Scripted_Media : public test_support::Recording_Script {
protected:
    // calls() takes the calls made while the control was built, so each test's list starts empty.
    Scripted_Media() : control(client, interpreter) { calls(); }

    Scripting::Media_Control control;
};

// A failing call gives an empty list and is asked again; once a list holds an element it is kept,
// so the later empty answer is never read.
TEST_F(Scripted_Media, lists_are_kept_once_the_script_names_an_element)
{
    run("answers.video_sources = function() error('not ready') end");
    EXPECT_THAT(control.video_sources(), IsEmpty());
    EXPECT_TRUE(logged(Log_Level::error, "not ready"));
    run("answers.video_sources = {{id = 0, resolution = {640, 480}, frame_rate = 25}}");
    ASSERT_EQ(control.video_sources().size(), 1u);
    run("answers.video_sources = {}");
    EXPECT_EQ(control.video_sources()[0].resolution, Video_Resolution(640, 480));

    run("answers.video_encoder_configs = {{id = 'main', encoding = obk.h_264, resolution = {1920, 1080}}} "
        "answers.secondary_video_encoder_configs = {{id = 'sub', encoding = obk.m_jpeg, resolution = {320, "
        "240}}} "
        "answers.audio_sources = {{id = 'mic'}} "
        "answers.audio_encoder_configs = {{id = 'g711', encoding = obk.g_711_mu, bit_rate = 64000, "
        "sample_rate = 8000}}");
    EXPECT_EQ(control.video_encoder_configs()[0].token, "main");
    EXPECT_EQ(control.secondary_video_encoder_configs()[0].token, "sub");
    // An audio source given only an id is expected to have one channel.
    EXPECT_EQ(control.audio_sources()[0].n_channels, 1);
    EXPECT_EQ(control.audio_encoder_configs()[0].encoding, G711_u);
    // video_sources is called twice, once for the failure and once for the kept list; every other
    // list is called once.
    EXPECT_THAT(calls(), ElementsAre("video_sources()", "video_sources()", "video_encoder_configs()",
                                     "secondary_video_encoder_configs()", "audio_sources()",
                                     "audio_encoder_configs()"));
}

// Active values are not kept: two calls make two script calls.
TEST_F(Scripted_Media, an_active_value_is_asked_for_each_time_and_missing_when_it_does_not_pop)
{
    run("answers.active_video_source = {id = 1, resolution = {640, 480}}");
    EXPECT_EQ(control.active_video_source().token, "1");
    EXPECT_EQ(control.active_video_source().token, "1");
    EXPECT_EQ(calls().size(), 2u);

    // The test expects NotFoundException for a missing function, for a function raising an error,
    // and for a table holding only an id.
    run("answers.active_audio_encoder_config = {id = 'a'} "
        "answers.active_secondary_video_encoder_config = function() error('none') end "
        "forget('active_audio_source') forget('active_video_encoder_config')");
    struct Case {
        std::function<void()> ask;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {[&] { control.active_audio_source(); }, "No active audio source"},
             {[&] { control.active_audio_encoder_config(); }, "No active audio encoder configuration"},
             {[&] { control.active_video_encoder_config(); }, "No active video encoder configuration"},
             {[&] { control.active_secondary_video_encoder_config(); },
              "No active video encoder configuration"},
         }) {
        try {
            c.ask();
            ADD_FAILURE() << c.text;
        } catch (const Poco::NotFoundException& e) {
            EXPECT_EQ(e.message(), c.text);
        }
    }
    EXPECT_EQ(lua_gettop(interpreter->state()), 0);
}

// A selection passes the whole value as a table, and the call returns normally unless the script
// raises an error.
TEST_F(Scripted_Media, a_script_refuses_a_selection_by_raising_an_error)
{
    const Video_Encoder_Config config("main", H264, Video_Resolution(1280, 720), 0.75f,
                                      Rate_Control(25, 2048, cbr));
    control.select_video_encoder_config(config);
    control.select_audio_source(Audio_Source("mic", 2));
    EXPECT_THAT(calls(), ElementsAre("select_video_encoder_config({bit_rate=2048,bit_rate_mode=1,encoding=1,"
                                     "frame_rate=25,id=\"main\",quality=0.75,resolution={1=1280,2=720}})",
                                     "select_audio_source({id=\"mic\",n_channels=2})"));

    // Level 0 makes Lua leave the position out of the message, so the exception text is just
    // "source is busy".
    run("answers.select_video_source = function() error('source is busy', 0) end "
        "forget('select_audio_encoder_config')");
    try {
        control.select_video_source(Video_Source("0", Video_Resolution(640, 480), 25));
        FAIL();
    } catch (const Poco::RuntimeException& e) {
        EXPECT_EQ(e.message(), "source is busy");
    }
    EXPECT_TRUE(logged(Log_Level::error, "source is busy"));
    // A missing selection function does not throw.
    EXPECT_NO_THROW(control.select_audio_encoder_config(Audio_Encoder_Config()));
    EXPECT_EQ(lua_gettop(interpreter->state()), 0);
}

// Only some schemes make a stream: "ftp" and "file" give no session and nothing reaches the
// listener.
TEST_F(Scripted_Media, a_stream_of_another_scheme_is_no_stream)
{
    run("answers.video_stream_uri = {scheme = 'ftp', path = '/video'} answers.audio_stream_uri = {scheme = "
        "'file'}");
    test_support::Recording_Listener listener;
    EXPECT_FALSE(control.start_video_stream(listener, tcp));
    EXPECT_FALSE(control.start_audio_stream(listener, udp));
    // The transport reaches the script as a number: tcp as 1, udp as 2.
    EXPECT_THAT(calls(), ElementsAre("video_stream_uri(1)", "audio_stream_uri(2)"));
    EXPECT_EQ(listener.calls(), 0u);
}

} // namespace

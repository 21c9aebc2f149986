// Pan, tilt and zoom through a script's entry points.
#include "drivers/scripted/ptz_control.h"

#include "recording_script.h"

#include <gmock/gmock.h>

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <sstream>

using namespace Orbisk;
using test_support::Answer;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Each test drives a PTZ_Control built on the recording script: run() sets the script's answers,
// and calls() reads back the calls it recorded.
class Scripted_PTZ : public test_support::Recording_Script {
protected:
    // The base class builds client and interpreter before this member, so the control can be made
    // in the initializer list. calls() then discards whatever the construction itself recorded, so
    // each test sees only its own calls.
    Scripted_PTZ() : control(client, interpreter) { calls(); }

    Scripting::PTZ_Control control;
    // The script receives this node as node_table: the token "1" goes as an integer, the keys come
    // sorted, and the third constructor argument does not appear.
    const PTZ_Node node{"1", "Main", 0, true};
    const std::string node_table = "{has_home=true,id=1,name=\"Main\"}";
};

// An empty answer is not kept, so the second nodes() asks the script again. Once a node comes back
// the list is kept, and the third nodes() returns "1" without calling the script; the two recorded
// ptz_nodes() calls show this.
TEST_F(Scripted_PTZ, nodes_are_kept_once_the_script_names_one)
{
    run("answers.ptz_nodes = {}");
    EXPECT_THAT(control.nodes(), IsEmpty());
    run("answers.ptz_nodes = {{id = 1, name = 'Main'}}");
    const std::vector<PTZ_Node> nodes = control.nodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].token, "1");
    EXPECT_EQ(nodes[0].name, "Main");
    // Members the script leaves out take their defaults: has_home is false and max_presets is 0.
    EXPECT_FALSE(nodes[0].has_home);
    EXPECT_EQ(nodes[0].max_presets, 0);
    EXPECT_TRUE(logged(Log_Level::debug, "Orbisk::Scripting::pop_array: Table size 1"));
    run("answers.ptz_nodes = {{id = 2}}");
    EXPECT_EQ(control.nodes()[0].token, "1");
    EXPECT_THAT(calls(), ElementsAre("ptz_nodes()", "ptz_nodes()"));
}

TEST_F(Scripted_PTZ, each_operation_calls_its_function_with_the_node_and_its_argument)
{
    using boost::posix_time::seconds;
    const PTZ_Preset preset("p1", "Door", PTZ_Vector(0.5f, 0, 1));
    control.goto_preset(node, preset);
    control.update_preset(node, preset);
    control.goto_home_position(node);
    control.update_home_position(node);
    control.move(node, Absolute_PTZ_Move(PTZ_Vector(0.5f, 0.25f, 0), 0));
    control.move(node, Relative_PTZ_Move(PTZ_Vector(0, 0, -0.5f), 0.5f));
    // A zero duration is left out of the table and three seconds is sent as duration=3. Likewise
    // the absolute move's zero speed is absent, while the relative move's 0.5 is sent.
    control.move(node, Continuous_PTZ_Move(PTZ_Vector(1, 0, 0), seconds(0)));
    control.move(node, Continuous_PTZ_Move(PTZ_Vector(-1, 0, 0), seconds(3)));
    control.stop(node);
    // Keys are written sorted, and the non-numeric token "p1" stays a string.
    const std::string preset_table = "{id=\"p1\",name=\"Door\",position={pan=0.5,tilt=0,zoom=1}}";
    EXPECT_THAT(calls(),
                ElementsAre("goto_ptz_preset(" + node_table + ", " + preset_table + ")",
                            "update_ptz_preset(" + node_table + ", " + preset_table + ")",
                            "goto_ptz_home_position(" + node_table + ")",
                            "update_ptz_home_position(" + node_table + ")",
                            "absolute_ptz_move(" + node_table + ", {pan=0.5,tilt=0.25,zoom=0})",
                            "relative_ptz_move(" + node_table + ", {pan=0,speed=0.5,tilt=0,zoom=-0.5})",
                            "continuous_ptz_move(" + node_table + ", {pan=1,tilt=0,zoom=0})",
                            "continuous_ptz_move(" + node_table + ", {duration=3,pan=-1,tilt=0,zoom=0})",
                            "stop_ptz(" + node_table + ")"));
}

TEST_F(Scripted_PTZ, update_preset_reads_the_returned_preset_into_the_callers)
{
    struct Update_Case {
        const char* answer;
        const char* preset; // token, name and pan after the update
    };
    // Each answer is applied to a fresh copy of the same preset. A full table replaces token, name
    // and pan, and the number id 9 becomes "9". A table without id still sets the name and resets
    // pan to 0 but keeps "p1". A non-table, or a function that raises, leaves the preset as it
    // was.
    for (const Update_Case& update :
         {Update_Case{"{id = 9, name = 'Gate', position = {pan = 0.25}}", "9 Gate 0.25"},
          // Name and position take their defaults; the token is required.
          Update_Case{"{name = 'no id'}", "p1 no id 0"}, Update_Case{"'not a preset'", "p1 Door 0.5"},
          Update_Case{"function() error('refused') end", "p1 Door 0.5"}}) {
        run(std::string("answers.update_ptz_preset = ") + update.answer);
        PTZ_Preset preset("p1", "Door", PTZ_Vector(0.5f, 0, 1));
        control.update_preset(node, preset);
        std::ostringstream text;
        text << preset.token << ' ' << preset.name << ' ' << preset.position.pan;
        EXPECT_EQ(text.str(), update.preset) << update.answer;
    }
}

TEST_F(Scripted_PTZ, presets_and_move_options_come_from_the_script_and_nothing_from_a_failing_one)
{
    // The second element has no id, so it is dropped and only "a" remains.
    run("answers.ptz_presets = {{id = 'a', name = 'Door', position = {pan = 1}}, {name = 'no id'}}");
    const std::vector<PTZ_Preset> presets = control.presets(node);
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].token, "a");
    EXPECT_EQ(presets[0].position.pan, 1);

    // Only the relative mode is given, so absolute and continuous stay unset. The members the
    // table leaves out, the zoom bounds and the speed, read as 0.
    run("answers.ptz_move_options = {relative = {pan = {min = -1, max = 1}, tilt = {min = -1, max = 1}}}");
    const PTZ_Move_Options options = control.move_options(node);
    EXPECT_FALSE(options.absolute);
    EXPECT_FALSE(options.continuous);
    ASSERT_TRUE(options.relative);
    EXPECT_EQ(options.relative->translation.min.tilt, -1);
    EXPECT_EQ(options.relative->translation.max.zoom, 0);
    EXPECT_EQ(options.relative->speed.max, 0);

    // Both functions raise. presets() then yields an empty list and move_options() no modes, each
    // logging the script's error text at error level, and lua_gettop shows the stack is left
    // empty.
    run("answers.ptz_presets = function() error('presets are broken') end "
        "answers.ptz_move_options = function() error('options are broken') end");
    EXPECT_THAT(control.presets(node), IsEmpty());
    EXPECT_TRUE(logged(Log_Level::error, "presets are broken"));
    const PTZ_Move_Options none = control.move_options(node);
    EXPECT_FALSE(none.absolute || none.continuous || none.relative);
    EXPECT_TRUE(logged(Log_Level::error, "options are broken"));
    EXPECT_EQ(lua_gettop(interpreter->state()), 0);
}

TEST_F(Scripted_PTZ, a_missing_function_is_not_called)
{
    // With the functions removed, neither stop nor presets reaches the script: nothing is recorded
    // and no "Calling" line is logged for stop_ptz.
    run("forget('stop_ptz') forget('ptz_presets')");
    control.stop(node);
    EXPECT_THAT(control.presets(node), IsEmpty());
    EXPECT_THAT(calls(), IsEmpty());
    EXPECT_FALSE(capture.contains("Calling \"stop_ptz\""));
}

TEST_F(Scripted_PTZ, an_authentication_failure_of_the_script_reaches_the_caller)
{
    // The fake camera asks for a password other than the client's "s3cret", so the script's
    // request fails authentication.
    test_support::Auth_Config auth;
    auth.username = "admin";
    auth.password = "other";
    camera.require_auth(auth);
    // The script catches the request error with pcall, yet stop() still throws
    // NotAuthenticatedException, so the failure reaches the caller whatever the script does with
    // it.
    run("answers.stop_ptz = function() local ok = pcall(obk.perform_request, {uri = '/stop'}) end");
    EXPECT_THROW(control.stop(node), Poco::Net::NotAuthenticatedException);
    EXPECT_EQ(lua_gettop(interpreter->state()), 0);
    run("answers.stop_ptz = nil");
    control.stop(node);
    // Two recorded calls, the one that threw and the one after it, show the interpreter stays
    // usable after the exception.
    EXPECT_EQ(calls().size(), 2u) << "the state goes on working";
}

TEST_F(Scripted_PTZ, only_the_boolean_true_makes_the_control)
{
    // nil, the number 1, the string 'true' and a raising function each make the constructor throw
    // with the same message. ADD_FAILURE fires only if construction returns.
    for (const char* answer : {"nil", "1", "'true'", "function() error('no') end"}) {
        run(std::string("answers.supports_ptz = ") + answer);
        try {
            Scripting::PTZ_Control refused(client, interpreter);
            ADD_FAILURE() << answer;
        } catch (const Poco::RuntimeException& e) {
            EXPECT_EQ(e.message(), "Device has no PTZ control") << answer;
        }
    }
    EXPECT_EQ(lua_gettop(interpreter->state()), 0);
}

} // namespace

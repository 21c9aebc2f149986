/*
 * Tests the PocketNet PTZ control through a fixture that fetches it from the test camera's device.
 * A table of request cases runs one call each and compares the sent targets exactly. These cover
 * preset tokens and their encoding, clamping of absolute moves and speeds, and the mapping from a
 * relative move's direction to a move word. Other tests check the fixed node, presets and move
 * options, the logging of answers, the rule that only node "0" is accepted, and the operations
 * that stay unimplemented.
 */
#include "pocketnet_camera.h"

#include "precondition_checks.h"

#include "log_capture.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orbisk;
using pocketnet_test::PocketNet_Camera;
using test_support::Answer;
using test_support::Log_Capture;

// Token "0" is the only one that passes the node precondition; the node has 32 presets and a home
// position.
const PTZ_Node node0("0", "", 32, true);

class PocketNet_PTZ : public cgi_test::Control_Test<PocketNet_Camera, Orbisk::PTZ_Control> {
protected:
    // The fixture gets the control by calling this member function on the camera's device.
    PocketNet_PTZ() : Control_Test(&Orbisk::Device::ptz_control) {}

    // A second name for the fixture's control, bound to the base class member, which is already
    // built.
    boost::shared_ptr<Orbisk::PTZ_Control>& ptz = control;
};

using Move_Case = cgi_test::Request_Case<Orbisk::PTZ_Control>;

class PocketNet_PTZ_Requests : public cgi_test::Request_Table<PocketNet_PTZ> {};

// Runs the case's call and checks that the targets it sent are exactly the listed ones, in order.
TEST_P(PocketNet_PTZ_Requests, send_exactly_these_targets)
{
    expect_exact_targets();
}

// Zoom is fixed at 0.5; none of the expected targets carries a zoom value.
Relative_PTZ_Move relative(float pan, float tilt, float speed)
{
    return Relative_PTZ_Move(PTZ_Vector(pan, tilt, 0.5f), speed);
}

// Each relative case uses speed 5, so every target ends in "&speed=5".
Move_Case relative_case(const char* name, float pan, float tilt, const char* word)
{
    return Move_Case{name,
                     [=](Orbisk::PTZ_Control& p) { p.move(node0, relative(pan, tilt, 5)); },
                     {std::string("/ptz.cgi?move=") + word + "&speed=5"}};
}

// Absolute: pan -90.5 and tilt 45 go out unchanged, speed 20.9 becomes 20, and zoom 3 is dropped.
// Pan 200 and tilt -200 are clamped to 180 and -180, and speed 0 rises to 1. A relative move of
// 0,0 at speed 250 sends no move word and speed=100. The direction word comes only from the signs
// of pan and tilt: 0.3,-0.7 is downright, and 0,-0.2 is down.
INSTANTIATE_TEST_SUITE_P(
    PocketNet, PocketNet_PTZ_Requests,
    testing::Values(
        Move_Case{"goto_preset",
                  [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("31", "", {})); },
                  {"/ptz.cgi?gotoserverpresetname=31"}},
        Move_Case{"update_preset",
                  [](Orbisk::PTZ_Control& p) { p.update_preset(node0, PTZ_Preset("7", "", {})); },
                  {"/ptzconfig.cgi?serverpresetname=7"}},
        // A caller's token cannot add a parameter.
        Move_Case{"preset_token_is_encoded",
                  [](Orbisk::PTZ_Control& p) { p.update_preset(node0, PTZ_Preset("a&move=home", "", {})); },
                  {"/ptzconfig.cgi?serverpresetname=a%26move%3Dhome"}},
        Move_Case{
            "home", [](Orbisk::PTZ_Control& p) { p.goto_home_position(node0); }, {"/ptz.cgi?move=home"}},
        Move_Case{"absolute",
                  [](Orbisk::PTZ_Control& p) {
                      p.move(node0, Absolute_PTZ_Move(PTZ_Vector(-90.5f, 45, 3), 20.9f));
                  },
                  {"/ptz.cgi?pan=-90.5&tilt=45&speed=20"}},
        Move_Case{
            "absolute_clamped",
            [](Orbisk::PTZ_Control& p) { p.move(node0, Absolute_PTZ_Move(PTZ_Vector(200, -200, 0), 0)); },
            {"/ptz.cgi?pan=180&tilt=-180&speed=1"}},
        Move_Case{"speed_above_the_range",
                  [](Orbisk::PTZ_Control& p) { p.move(node0, relative(0, 0, 250)); },
                  {"/ptz.cgi?speed=100"}},
        relative_case("left", -0.5f, 0, "left"), relative_case("upright", 0.5f, 0.5f, "upright"),
        relative_case("downleft", -1, -1, "downleft"), relative_case("down", 0, -0.2f, "down"),
        relative_case("downright", 0.3f, -0.7f, "downright"), relative_case("right", 1, 0, "right"),
        relative_case("upleft", -1, 1, "upleft"), relative_case("up", 0, 1, "up")),
    cgi_test::Case_Name());

// Even for an unknown node "9", the presets are the fixed list "0" to "31" with empty names, and
// reading them sends nothing.
TEST_F(PocketNet_PTZ, one_node_with_32_presets_for_any_node)
{
    const std::vector<PTZ_Node> nodes = ptz->nodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].token, "0");
    EXPECT_EQ(nodes[0].name, "");
    EXPECT_EQ(nodes[0].max_presets, 32);
    EXPECT_TRUE(nodes[0].has_home);
    const std::vector<PTZ_Preset> presets = ptz->presets(PTZ_Node("9", "", 0, false));
    ASSERT_EQ(presets.size(), 32u);
    EXPECT_EQ(presets[31].token, "31");
    EXPECT_EQ(presets[31].name, "");
    EXPECT_TRUE(sent().empty());
}

// The options are the same for any node: absolute pan and tilt within ±180, relative within ±1,
// zoom at most 0, speed from 1 to 100, and no continuous move.
TEST_F(PocketNet_PTZ, move_options_are_absolute_and_relative_for_any_node)
{
    const PTZ_Move_Options options = ptz->move_options(PTZ_Node("9", "", 0, false));
    ASSERT_TRUE(options.absolute && options.relative);
    EXPECT_FALSE(options.continuous);
    EXPECT_EQ(options.absolute->position.min.pan, -180);
    EXPECT_EQ(options.absolute->position.max.tilt, 180);
    EXPECT_EQ(options.absolute->position.max.zoom, 0);
    EXPECT_EQ(options.absolute->speed.min, 1);
    EXPECT_EQ(options.absolute->speed.max, 100);
    EXPECT_EQ(options.relative->translation.min.pan, -1);
    EXPECT_EQ(options.relative->translation.max.tilt, 1);
    EXPECT_EQ(options.relative->translation.max.zoom, 0);
    EXPECT_EQ(options.relative->speed.max, 100);
}

// Every answer is "ptz ok"; each of the two calls leaves one response line from Client::call.
TEST_F(PocketNet_PTZ, the_cameras_answers_are_logged)
{
    camera.http.set_fallback(Answer::text("ptz ok"));
    Log_Capture capture;
    ptz->goto_home_position(node0);
    ptz->update_preset(node0, PTZ_Preset("1", "", {}));
    std::size_t responses = 0;
    for (const Log_Message& message : capture.messages())
        if (message.text.find("Orbisk::PocketNet::Client::call: Response \"ptz ok\"") != std::string::npos)
            ++responses;
    EXPECT_EQ(responses, 2u);
}

// Each of the five node-taking operations fails the precondition on node "1", and none of them
// sends a request.
TEST_F(PocketNet_PTZ, another_node_fails_the_precondition_before_anything_is_sent)
{
    const PTZ_Node other("1", "", 32, true);
    test_support::expect_precondition_failures(
        {[&] { ptz->goto_preset(other, PTZ_Preset("0", "", {})); },
         [&] { ptz->update_preset(other, PTZ_Preset("0", "", {})); }, [&] { ptz->goto_home_position(other); },
         [&] { ptz->move(other, relative(1, 0, 1)); },
         [&] { ptz->move(other, Absolute_PTZ_Move(PTZ_Vector(), 1)); }},
        "node.token == \"0\"", "pocketnet-ptz");
    EXPECT_TRUE(sent().empty());
}

// These three throw NotImplementedException, whatever the node.
TEST_F(PocketNet_PTZ, unsupported_operations_keep_their_defaults)
{
    EXPECT_THROW(ptz->update_home_position(node0), Poco::NotImplementedException);
    EXPECT_THROW(ptz->stop(node0), Poco::NotImplementedException);
    EXPECT_THROW(ptz->move(node0, Continuous_PTZ_Move()), Poco::NotImplementedException);
}

} // namespace

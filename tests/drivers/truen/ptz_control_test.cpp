/*
 * Tests the Truen PTZ control against a fake camera. A table maps each operation to the exact
 * SendPTZ targets it sends. In that table, continuous velocities become direction words with
 * truncated, clamped speeds, and relative moves become a comma list. Further tests cover a failed
 * command, node naming from SER_PTZTYPE, the fixed presets and move options, the node-"0"
 * precondition, and the operations that are not supported.
 */
#include "truen_camera.h"

#include "precondition_checks.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using namespace Orbisk;
using test_support::Answer;
using truen_test::read_target;
using truen_test::Truen_Camera;

// The one node the driver accepts: token "0", 15 presets and a home position.
const PTZ_Node node0("0", "Pelco-D", 15, true);
const std::string send_ptz = "/httpapi/SendPTZ?action=sendptz&";

class Truen_PTZ : public cgi_test::Control_Test<Truen_Camera, Orbisk::PTZ_Control> {
protected:
    Truen_PTZ() : Control_Test(&Orbisk::Device::ptz_control) {}

    // `ptz` is another name for the fixture's control, which is taken through Device::ptz_control.
    boost::shared_ptr<Orbisk::PTZ_Control>& ptz = control;
};

using Move_Case = cgi_test::Request_Case<Orbisk::PTZ_Control>;

class Truen_PTZ_Requests : public cgi_test::Request_Table<Truen_PTZ> {};

TEST_P(Truen_PTZ_Requests, send_exactly_these_targets)
{
    expect_exact_targets();
}

// Every command gets PTZ_TIMEOUT=5000. The move's 1 s duration does not show up in the target, and
// the failure test below uses 0 s and expects the same timeout.
Move_Case continuous(const char* name, float pan, float tilt, float zoom, std::vector<std::string> commands)
{
    std::vector<std::string> targets;
    for (const std::string& command : commands)
        targets.push_back(send_ptz + "PTZ_MOVE=" + command + "&PTZ_TIMEOUT=5000");
    return Move_Case{
        name,
        [=](Orbisk::PTZ_Control& p) {
            p.move(node0, Continuous_PTZ_Move(PTZ_Vector(pan, tilt, zoom), boost::posix_time::seconds(1)));
        },
        targets};
}

// The speed 7 passed to the move does not appear in the target, and the fourth field is always 0.
Move_Case relative(const char* name, float pan, float tilt, float zoom, const char* position)
{
    return Move_Case{
        name,
        [=](Orbisk::PTZ_Control& p) { p.move(node0, Relative_PTZ_Move(PTZ_Vector(pan, tilt, zoom), 7)); },
        {send_ptz + "PTZ_RELATIVEPOSITION=" + position}};
}

const float nan = std::numeric_limits<float>::quiet_NaN();

// Worked cases: relative 1.9 and -1.9 truncate to 1 and -1, zoom 3.5 becomes 3, and NaN becomes 0.
// In continuous moves, the signs pick the word (negative pan is left, negative tilt is down) and
// the speeds are magnitudes truncated and capped at 10. So 20 becomes 10, -0.5 still moves left at
// speed 0, and zoom follows as its own command. All zero or NaN sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Truen, Truen_PTZ_Requests,
    testing::Values(
        Move_Case{"goto_preset",
                  [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("7", "", {})); },
                  {send_ptz + "PTZ_PRESETGOTO=7"}},
        Move_Case{"update_preset",
                  [](Orbisk::PTZ_Control& p) { p.update_preset(node0, PTZ_Preset("14", "", {})); },
                  {send_ptz + "PTZ_PRESETSET=14"}},
        Move_Case{"preset_token_is_encoded",
                  [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("1&PTZ_MOVE=home", "", {})); },
                  {send_ptz + "PTZ_PRESETGOTO=1%26PTZ_MOVE%3Dhome"}},
        Move_Case{"home",
                  [](Orbisk::PTZ_Control& p) { p.goto_home_position(node0); },
                  {send_ptz + "PTZ_MOVE=home"}},
        Move_Case{"stop", [](Orbisk::PTZ_Control& p) { p.stop(node0); }, {send_ptz + "PTZ_MOVE=stop"}},
        relative("relative_truncates_toward_zero", 1.9f, -1.9f, 0, "1,-1,0,0"),
        relative("relative_zoom", -5, 10, 3.5f, "-5,10,3,0"),
        relative("relative_nan_is_zero", nan, 0, 0, "0,0,0,0"),
        continuous("left_at_speed_zero", -0.5f, 0, 0, {"left,0"}),
        continuous("rightdown_clamped", 20, -20, 0, {"rightdown,10,10"}),
        continuous("leftdown", -1, -2, 0, {"leftdown,1,2"}), continuous("leftup", -3, 4, 0, {"leftup,3,4"}),
        continuous("rightup_then_zoom_in", 5, 3, 2, {"rightup,5,3", "zoomin,2"}),
        continuous("right", 6, 0, 0, {"right,6"}), continuous("down", 0, -7, 0, {"down,7"}),
        continuous("up", 0, 8.9f, 0, {"up,8"}), continuous("zoom_out_only", 0, 0, -11, {"zoomout,10"}),
        continuous("still", 0, 0, 0, {}), continuous("nan_is_still", nan, nan, nan, {})),
    cgi_test::Case_Name());

TEST_F(Truen_PTZ, a_failed_pan_and_tilt_command_leaves_the_zoom_unsent)
{
    // The pan-and-tilt command gets a 500.
    camera.http.route(send_ptz + "PTZ_MOVE=right,1&PTZ_TIMEOUT=5000", Answer::with_status(500));
    EXPECT_ANY_THROW(
        ptz->move(node0, Continuous_PTZ_Move(PTZ_Vector(1, 0, 1), boost::posix_time::seconds(0))));
    // The error stops the move before the zoomin command, so only one target was sent.
    EXPECT_EQ(sent().size(), 1u);
}

TEST(Truen_PTZ_Nodes, the_node_is_named_after_the_heads_protocol)
{
    struct Case {
        const char* type;
        const char* name;
    };
    // The listed type numbers each give their protocol's name. Type 38 and the negative type -2
    // both read "Unknown".
    for (const Case& c : {Case{"3", "Pelco-D"}, Case{"1", "Sungjin"}, Case{"14", "Samsung-Techwin"},
                          Case{"37", "Forward Vision"}, Case{"38", "Unknown"}, Case{"-2", "Unknown"}}) {
        Truen_Camera camera;
        camera.http.route(read_target("SER_PTZTYPE=0"),
                          Answer::text(std::string("SER_PTZTYPE=") + c.type + "\n"));
        // A fresh camera per case makes the device read SER_PTZTYPE again with the case's answer.
        auto ptz = camera.device()->ptz_control();
        ASSERT_TRUE(ptz);
        const std::vector<PTZ_Node> nodes = ptz->nodes();
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0].token, "0");
        EXPECT_EQ(nodes[0].name, c.name) << c.type;
        EXPECT_EQ(nodes[0].max_presets, 15);
        EXPECT_TRUE(nodes[0].has_home);
    }
}

TEST_F(Truen_PTZ, fifteen_numbered_presets)
{
    // The presets are numbered "0" to "14" and are made without asking the camera.
    const std::vector<PTZ_Preset> presets = ptz->presets(node0);
    ASSERT_EQ(presets.size(), 15u);
    EXPECT_EQ(presets.front().token, "0");
    EXPECT_EQ(presets.back().token, "14");
    EXPECT_TRUE(sent().empty());
}

TEST_F(Truen_PTZ, move_options_are_continuous_and_relative)
{
    // The ranges are fixed: velocity -10..10, duration 10 ms..5 s and translation -100..100. The
    // relative speed maximum is 0, so no speed is offered.
    const PTZ_Move_Options options = ptz->move_options(node0);
    EXPECT_FALSE(options.absolute);
    ASSERT_TRUE(options.continuous);
    ASSERT_TRUE(options.relative);
    EXPECT_EQ(options.continuous->velocity.min.pan, -10);
    EXPECT_EQ(options.continuous->velocity.max.zoom, 10);
    EXPECT_EQ(options.continuous->duration.min, boost::posix_time::milliseconds(10));
    EXPECT_EQ(options.continuous->duration.max, boost::posix_time::seconds(5));
    EXPECT_EQ(options.relative->translation.min.tilt, -100);
    EXPECT_EQ(options.relative->translation.max.zoom, 100);
    EXPECT_EQ(options.relative->speed.max, 0);
}

TEST_F(Truen_PTZ, another_node_fails_the_precondition_before_anything_is_sent)
{
    const PTZ_Node other("1", "", 15, true);
    const std::vector<std::function<void()>> operations{
        [&] { ptz->presets(other); },
        [&] { ptz->goto_preset(other, PTZ_Preset("0", "", {})); },
        [&] { ptz->update_preset(other, PTZ_Preset("0", "", {})); },
        [&] { ptz->goto_home_position(other); },
        [&] { ptz->move(other, Relative_PTZ_Move(PTZ_Vector(1, 0, 0), 1)); },
        [&] { ptz->move(other, Continuous_PTZ_Move(PTZ_Vector(1, 0, 0), boost::posix_time::seconds(1))); },
        [&] { ptz->move(other, Absolute_PTZ_Move(PTZ_Vector(), 1)); },
        [&] { ptz->stop(other); },
        [&] { ptz->move_options(other); }};
    // Each operation, move_options included, checks the node token before building a request.
    test_support::expect_precondition_failures(operations, "node.token == \"0\"", "truen-ptz");
    EXPECT_TRUE(sent().empty());
}

TEST_F(Truen_PTZ, absolute_moves_and_the_home_update_are_not_supported)
{
    try {
        ptz->move(node0, Absolute_PTZ_Move(PTZ_Vector(), 1));
        ADD_FAILURE() << "no exception";
    } catch (const Poco::NotImplementedException& e) {
        // The absolute move throws NotImplementedException with this exact message. The home
        // update throws the same type, and neither sends anything.
        EXPECT_EQ(e.message(), "Absolute PTZ control is not supported");
    }
    EXPECT_THROW(ptz->update_home_position(node0), Poco::NotImplementedException);
    EXPECT_TRUE(sent().empty());
}

} // namespace

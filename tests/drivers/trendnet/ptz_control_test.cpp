/*
 * Tests the TRENDnet PTZ control, which turns operations on node 0 into ptctrl.cgi requests.
 * Presets, home and stop become action=move with a Cmd value. A relative move becomes one
 * action=movedegree request per nonzero axis, pan before tilt. A table of cases checks the exact
 * targets. Further tests cover a failed pan, the fixed node and preset list, the move limits, the
 * node precondition, and operations that still throw NotImplementedException.
 */
#include "trendnet_camera.h"

#include "precondition_checks.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orbisk;
using test_support::Answer;
using trendnet_test::TRENDnet_Camera;

// Equals the one node the control reports: token "0", name "PTZ", 8 presets, no home.
const PTZ_Node node0("0", "PTZ", 8, false);
const std::string ptctrl = "/cgi/admin/ptctrl.cgi?";

class TRENDnet_PTZ : public cgi_test::Control_Test<TRENDnet_Camera, Orbisk::PTZ_Control> {
protected:
    TRENDnet_PTZ() : Control_Test(&Orbisk::Device::ptz_control, Answer::text("")) {}

    // A reference to the fixture's control, so ptz and control are the same pointer.
    boost::shared_ptr<Orbisk::PTZ_Control>& ptz = control;
};

using Move_Case = cgi_test::Request_Case<Orbisk::PTZ_Control>;

class TRENDnet_PTZ_Requests : public cgi_test::Request_Table<TRENDnet_PTZ> {};

TEST_P(TRENDnet_PTZ_Requests, send_exactly_these_targets)
{
    expect_exact_targets();
}

// Builds a relative-move case whose expected targets are each query behind the movedegree prefix.
// The speed 3 appears in no expected target.
Move_Case relative(const char* name, float pan, float tilt, float zoom, std::vector<std::string> queries)
{
    std::vector<std::string> targets;
    for (const std::string& query : queries)
        targets.push_back(ptctrl + "action=movedegree&" + query);
    return Move_Case{
        name,
        [=](Orbisk::PTZ_Control& p) { p.move(node0, Relative_PTZ_Move(PTZ_Vector(pan, tilt, zoom), 3)); },
        targets};
}

INSTANTIATE_TEST_SUITE_P(
    TRENDnet, TRENDnet_PTZ_Requests,
    testing::Values(
        Move_Case{"goto_preset",
                  [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("Position8", "", {})); },
                  {ptctrl + "action=move&Cmd=Position8"}},
        Move_Case{"preset_token_is_encoded",
                  [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("home&x=1", "", {})); },
                  {ptctrl + "action=move&Cmd=home%26x%3D1"}},
        Move_Case{"home",
                  [](Orbisk::PTZ_Control& p) { p.goto_home_position(node0); },
                  {ptctrl + "action=move&Cmd=home"}},
        Move_Case{"stop", [](Orbisk::PTZ_Control& p) { p.stop(node0); }, {ptctrl + "action=move&Cmd=stop"}},
        relative("left_then_up_zoom_ignored", -10.7f, 5.2f, 3, {"Cmd=left&Degree=10", "Cmd=up&Degree=5"}),
        relative("right_below_one_degree", 0.4f, 0, 0, {"Cmd=right&Degree=0"}),
        relative("down_only", 0, -40, 0, {"Cmd=down&Degree=40"}), relative("still", 0, 0, 0, {})),
    cgi_test::Case_Name());

TEST_F(TRENDnet_PTZ, a_failed_pan_request_leaves_the_tilt_unsent)
{
    // Only the pan request is routed to fail. The move throws after it, and one target proves the
    // tilt was never attempted.
    camera.http.route(ptctrl + "action=movedegree&Cmd=right&Degree=1", Answer::with_status(500));
    EXPECT_ANY_THROW(ptz->move(node0, Relative_PTZ_Move(PTZ_Vector(1, 1, 0), 0)));
    EXPECT_EQ(sent().size(), 1u);
}

TEST_F(TRENDnet_PTZ, one_node_without_home_and_eight_named_positions)
{
    const std::vector<PTZ_Node> nodes = ptz->nodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].token, "0");
    EXPECT_EQ(nodes[0].name, "PTZ");
    EXPECT_EQ(nodes[0].max_presets, 8);
    EXPECT_FALSE(nodes[0].has_home);
    const std::vector<PTZ_Preset> presets = ptz->presets(nodes[0]);
    ASSERT_EQ(presets.size(), 8u);
    // The presets are Position1 to Position8 with empty names. They come without any request, as
    // do the nodes.
    for (std::size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(presets[i].token, "Position" + std::to_string(i + 1));
        EXPECT_EQ(presets[i].name, "");
    }
    EXPECT_TRUE(sent().empty());
}

TEST_F(TRENDnet_PTZ, move_options_are_relative_only)
{
    const PTZ_Move_Options options = ptz->move_options(node0);
    // Only relative moves are offered. Pan and tilt range to ±40, while zoom and speed have a
    // maximum of 0.
    EXPECT_FALSE(options.absolute);
    EXPECT_FALSE(options.continuous);
    ASSERT_TRUE(options.relative);
    EXPECT_EQ(options.relative->translation.min.pan, -40);
    EXPECT_EQ(options.relative->translation.max.tilt, 40);
    EXPECT_EQ(options.relative->translation.max.zoom, 0);
    EXPECT_EQ(options.relative->speed.max, 0);
}

TEST_F(TRENDnet_PTZ, another_node_fails_the_precondition_before_anything_is_sent)
{
    const PTZ_Node other("1", "", 8, false);
    const std::vector<std::function<void()>> operations{
        [&] { ptz->presets(other); },
        [&] { ptz->goto_preset(other, PTZ_Preset("Position1", "", {})); },
        [&] { ptz->goto_home_position(other); },
        [&] { ptz->move(other, Relative_PTZ_Move(PTZ_Vector(1, 0, 0), 1)); },
        [&] { ptz->stop(other); },
        [&] { ptz->move_options(other); }};
    // Every operation that takes a node checks node.token == "0" before sending, including the
    // read-only ones.
    test_support::expect_precondition_failures(operations, "node.token == \"0\"", "trendnet-ptz");
    EXPECT_TRUE(sent().empty());
}

TEST_F(TRENDnet_PTZ, other_operations_keep_their_defaults)
{
    // These operations are not provided by the driver. Each throws NotImplementedException and
    // sends nothing.
    EXPECT_THROW(ptz->update_preset(node0, PTZ_Preset("Position1", "", {})), Poco::NotImplementedException);
    EXPECT_THROW(ptz->update_home_position(node0), Poco::NotImplementedException);
    EXPECT_THROW(ptz->move(node0, Continuous_PTZ_Move()), Poco::NotImplementedException);
    EXPECT_THROW(ptz->move(node0, Absolute_PTZ_Move(PTZ_Vector(), 1)), Poco::NotImplementedException);
    EXPECT_TRUE(sent().empty());
}

} // namespace

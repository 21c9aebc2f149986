/*
 * Checks the LG PTZ control against a canned camera. Building the control reads the PTZ protocol,
 * its command list and its protocol information, and those answers give the single node, the
 * preset count and the per-axis speed ranges. A continuous move becomes one ControlPTZ request
 * whose speeds are clamped into each axis range. Stop, preset, home and preset update become fixed
 * commands. LG_PTZ builds the control after any replacement answer is installed and saves the
 * request count, so sent() holds only what the operation under test asked for.
 */
#include "lg_camera.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using namespace Orbisk;
using cgi_test::Case_Name;
using lg_test::command_target;
using lg_test::LG_Camera;
using test_support::Answer;

// The node passed to every call; its token "0" matches the one node the camera reports.
const PTZ_Node node0("0", "LG-PTZ", 254, true);

// The PTZ control of the canned camera, its protocol information replaced when given.
struct LG_PTZ {
    // A null protocol_info keeps the canned protocol information. A replacement has to be
    // installed before ptz_control(), because the information is read there.
    explicit LG_PTZ(const char* protocol_info = nullptr)
    {
        camera.http.set_fallback(Answer::text("OK\n"));
        if (protocol_info)
            camera.answer("GetPTZProtocolInfo&protocolName=LG-PTZ", protocol_info);
        ptz = camera.device()->ptz_control();
        before = camera.http.request_count();
    }

    std::vector<std::string> sent() const { return camera.targets(before); }

    LG_Camera camera;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz;
    std::size_t before = 0;
};

TEST(LG_PTZ, reads_the_protocol_once_and_lists_one_node_and_the_cameras_presets)
{
    LG_PTZ lg;
    ASSERT_TRUE(lg.ptz);
    const std::vector<std::string> targets = lg.camera.targets();
    // Only the last three targets are compared, since earlier ones belong to building the device.
    // The three protocol reads come in this order, once each.
    EXPECT_EQ(std::vector<std::string>(targets.end() - 3, targets.end()),
              (std::vector<std::string>{command_target("GetPTZProtocol&channel=0"),
                                        command_target("GetPTZCommandList&protocolName=LG-PTZ"),
                                        command_target("GetPTZProtocolInfo&protocolName=LG-PTZ")}));
    const std::vector<PTZ_Node> nodes = lg.ptz->nodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].token, "0");
    EXPECT_EQ(nodes[0].name, "LG-PTZ");
    // The maximum minus the minimum of 1:255.
    EXPECT_EQ(nodes[0].max_presets, 254);
    EXPECT_TRUE(nodes[0].has_home);
    // The presets come from the canned camera, numbered "1" and "2" with empty names.
    const std::vector<PTZ_Preset> presets = lg.ptz->presets(node0);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].token, "1");
    EXPECT_EQ(presets[0].name, "");
    EXPECT_EQ(presets[1].token, "2");
}

TEST(LG_PTZ, the_preset_count_is_the_cameras_range_as_far_as_an_int_holds_it)
{
    // max_presets is the maximum minus the minimum, clamped to int. So 1:2048 gives 2047, and
    // -1:2147483647 would be 2147483648, which becomes INT_MAX. The reversed full range gives
    // INT_MIN, and 10:1 gives -9 unchanged.
    const std::vector<std::pair<const char*, int>> cases{
        {"presetIDRange:1:2048\n", 2047},
        {"presetIDRange:0:1001\n", 1001},
        // The difference does not fit an int.
        {"presetIDRange:-2147483648:2147483647\n", std::numeric_limits<int>::max()},
        {"presetIDRange:2147483647:-2147483648\n", std::numeric_limits<int>::min()},
        {"presetIDRange:-1:2147483647\n", std::numeric_limits<int>::max()},
        {"presetIDRange:0:2147483647\n", std::numeric_limits<int>::max()},
        {"presetIDRange:10:1\n", -9}};
    for (const auto& c : cases) {
        LG_PTZ lg(c.first);
        const std::vector<PTZ_Node> nodes = lg.ptz->nodes();
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0].max_presets, c.second) << c.first;
    }
}

TEST(LG_PTZ, without_a_protocol_there_is_no_node_and_no_move)
{
    LG_Camera camera;
    camera.http.set_fallback(Answer::text("OK\n"));
    // An empty protocol answer still yields a control, but one with no node and no continuous
    // option, whose moves send nothing.
    camera.answer("GetPTZProtocol&channel=0", "");
    auto ptz = camera.device()->ptz_control();
    ASSERT_TRUE(ptz);
    // Counted after construction, so only the calls below can add requests.
    const std::size_t before = camera.http.request_count();
    EXPECT_TRUE(ptz->nodes().empty());
    EXPECT_FALSE(ptz->move_options(node0).continuous);
    ptz->move(node0, Continuous_PTZ_Move(PTZ_Vector(5, 5, 5), boost::posix_time::seconds(0)));
    EXPECT_EQ(camera.http.request_count(), before);
}

// A protocol_info of nullptr keeps the canned information; "" replaces it with an empty answer,
// which leaves no speed ranges.
struct Request_Case {
    const char* name;
    const char* protocol_info;
    std::function<void(Orbisk::PTZ_Control&)> operation;
    std::vector<std::string> targets;
};

class LG_PTZ_Requests : public testing::TestWithParam<Request_Case> {};

TEST_P(LG_PTZ_Requests, send_exactly_these_targets)
{
    LG_PTZ lg(GetParam().protocol_info);
    ASSERT_TRUE(lg.ptz);
    GetParam().operation(*lg.ptz);
    EXPECT_EQ(lg.sent(), GetParam().targets);
}

// The 3 s duration appears in no expected target; only the velocities shape the request.
std::function<void(Orbisk::PTZ_Control&)> continuous(float pan, float tilt, float zoom)
{
    return [=](Orbisk::PTZ_Control& p) {
        p.move(node0, Continuous_PTZ_Move(PTZ_Vector(pan, tilt, zoom), boost::posix_time::seconds(3)));
    };
}

// Every continuous move and every stop is a single ControlPTZ request whose Parameter_T joins the
// axis commands with slashes.
std::string control(const std::string& parameter)
{
    return command_target("ControlPTZ&channel=0&Parameter_T=" + parameter);
}

// Gives pan 1..64, tilt 1..32 and zoom 1..8, so all three axes can move.
const char* const all_ranges = "panSpeedRange:1:64\ntiltSpeedRange:1:32\nzoomSpeedRange:1:8\n";

// Each speed is |velocity| clamped into its range: -10 pans left at 10, -100 pans left at 64, and
// 0.5 rises to the minimum of 1, panning right. Axes go pan, tilt, zoom; negative tilt is down,
// negative zoom is wide and positive zoom is tele. A zero velocity, or ranges that are not two
// numbers, send nothing. Updating a preset removes it and adds it again at presetSpeed 32, the
// lower of the pan and tilt maxima, or at 1 when no range is known.
INSTANTIATE_TEST_SUITE_P(
    LG, LG_PTZ_Requests,
    testing::Values(
        Request_Case{"pan_left", nullptr, continuous(-10, 0, 0), {control("panspeed:10/pan:left")}},
        Request_Case{
            "pan_beyond_the_range", nullptr, continuous(-100, 0, 0), {control("panspeed:64/pan:left")}},
        Request_Case{
            "pan_below_the_range", nullptr, continuous(0.5f, 0, 0), {control("panspeed:1/pan:right")}},
        // "1::64" reads as 1 to 64; "8" is no range, so zoom does not move.
        Request_Case{"every_axis_with_a_range",
                     nullptr,
                     continuous(5, 3, 2),
                     {control("panspeed:5/pan:right/tiltspeed:3/tilt:up")}},
        Request_Case{"all_axes",
                     all_ranges,
                     continuous(5, -3, -2),
                     {control("panspeed:5/pan:right/tiltspeed:3/tilt:down/zoomspeed:2/zoom:wide")}},
        Request_Case{"zoom_tele", all_ranges, continuous(0, 0, 20), {control("zoomspeed:8/zoom:tele")}},
        Request_Case{"zero_velocity_sends_nothing", all_ranges, continuous(0, 0, 0), {}},
        Request_Case{"ranges_that_are_no_ranges_send_nothing",
                     "panSpeedRange:64\ntiltSpeedRange:1:2:3\n",
                     continuous(5, 5, 5),
                     {}},
        Request_Case{"stop",
                     nullptr,
                     [](Orbisk::PTZ_Control& p) { p.stop(node0); },
                     {control("pan:stop/tilt:stop/zoom:stop")}},
        Request_Case{"goto_preset",
                     nullptr,
                     [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("2", "", {})); },
                     {command_target("GotoPreset&channel=0&alias=2")}},
        Request_Case{"home",
                     nullptr,
                     [](Orbisk::PTZ_Control& p) { p.goto_home_position(node0); },
                     {command_target("GotoPreset&channel=0&alias=*HOME*")}},
        // A caller's token cannot add a parameter.
        Request_Case{"preset_token_is_encoded",
                     nullptr,
                     [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("1&x=y", "", {})); },
                     {command_target("GotoPreset&channel=0&alias=1%26x%3Dy")}},
        Request_Case{"update_preset_at_the_slower_axis_speed",
                     nullptr,
                     [](Orbisk::PTZ_Control& p) { p.update_preset(node0, PTZ_Preset("3", "", {})); },
                     {command_target("RemovePreset&channel=0&alias=3"),
                      command_target("AddPreset&channel=0&alias=3&sequence=0&presetSpeed=32&parkTime=1")}},
        Request_Case{"update_preset_without_speed_ranges",
                     "",
                     [](Orbisk::PTZ_Control& p) { p.update_preset(node0, PTZ_Preset("3", "", {})); },
                     {command_target("RemovePreset&channel=0&alias=3"),
                      command_target("AddPreset&channel=0&alias=3&sequence=0&presetSpeed=1&parkTime=1")}}),
    Case_Name());

TEST(LG_PTZ, continuous_options_span_minus_to_plus_each_moving_axis_maximum)
{
    LG_PTZ lg;
    // Only continuous moves are offered. Velocity spans minus to plus the top speed of each axis,
    // 64 for pan and 32 for tilt. Zoom has no usable range in the canned answer, so it stays 0
    // both ways, and the longest duration is 0.
    const PTZ_Move_Options options = lg.ptz->move_options(node0);
    EXPECT_FALSE(options.absolute);
    EXPECT_FALSE(options.relative);
    ASSERT_TRUE(options.continuous);
    const Range<PTZ_Vector>& velocity = options.continuous->velocity;
    EXPECT_EQ(velocity.min.pan, -64);
    EXPECT_EQ(velocity.max.pan, 64);
    EXPECT_EQ(velocity.min.tilt, -32);
    EXPECT_EQ(velocity.max.tilt, 32);
    EXPECT_EQ(velocity.min.zoom, 0);
    EXPECT_EQ(velocity.max.zoom, 0);
    EXPECT_EQ(options.continuous->duration.max, boost::posix_time::seconds(0));
}

} // namespace

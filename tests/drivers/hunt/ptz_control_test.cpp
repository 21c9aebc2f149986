/*
 * Tests the Hunt camera's PTZ control against a canned HTTP camera whose requests are recorded as
 * targets. Hunt_PTZ answers every unrouted target with "OK<br>" and lets a test reroute answers
 * before the device is built. It then builds the device and its PTZ control and notes the request
 * count, so sent() returns only what later calls send. The tests cover three things: the protocol
 * switch made while the control is built, the fixed node, preset and move lists that cost no
 * request, and the exact CGI targets each command sends.
 */
#include "hunt_camera.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orbisk;
using cgi_test::Case_Name;
using hunt_test::Hunt_Camera;
using test_support::Answer;

// Any node is taken as the camera's one.
const PTZ_Node any_node("anything", "", 0, false);

// The PTZ control of the canned camera; sent() gives the targets from then on.
struct Hunt_PTZ {
    // The order matters: the fallback is set first so that tune can override single routes, and
    // both happen before device() so that construction sees them.
    explicit Hunt_PTZ(const std::function<void(Hunt_Camera&)>& tune = [](Hunt_Camera&) {})
    {
        camera.http.set_fallback(Answer::text("OK<br>"));
        tune(camera);
        device = camera.device();
        ptz = device->ptz_control();
        // Taken after ptz_control(), so the construction requests never show up in sent().
        before = camera.http.request_count();
    }

    std::vector<std::string> sent() const { return camera.targets(before); }

    Hunt_Camera camera;
    boost::shared_ptr<Orbisk::Device> device;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz;
    std::size_t before = 0;
};

// Slices the full target log from its fourth entry, so only what ptz_control() sent remains; for
// the PTZModel=3 case the tail is "/GetPTZ.cgi" and then "/SetPTZ.cgi?PTZModel=9".
std::vector<std::string> construction_targets(Hunt_PTZ& hunt)
{
    const std::vector<std::string> targets = hunt.camera.targets();
    // After the version and the cache.
    return std::vector<std::string>(targets.begin() + 3, targets.end());
}

TEST(Hunt_PTZ_Construction, switches_the_camera_to_pelco_d_unless_it_uses_it)
{
    struct Case {
        const char* answer;
        std::vector<std::string> targets;
    };
    // A camera already on model 9 is only read. Another model, or an answer without the PTZModel
    // key, is read and then set to 9.
    for (const Case& c : {Case{"PTZModel=9<br>", {"/GetPTZ.cgi"}},
                          Case{"PTZModel=3<br>", {"/GetPTZ.cgi", "/SetPTZ.cgi?PTZModel=9"}},
                          Case{"Other=1<br>", {"/GetPTZ.cgi", "/SetPTZ.cgi?PTZModel=9"}}}) {
        Hunt_PTZ hunt([&](Hunt_Camera& camera) { camera.answer("/GetPTZ.cgi", c.answer); });
        ASSERT_TRUE(hunt.ptz) << c.answer;
        EXPECT_EQ(construction_targets(hunt), c.targets) << c.answer;
    }
}

TEST(Hunt_PTZ_Construction, a_failure_leaves_no_control_and_the_next_call_tries_again)
{
    Hunt_Camera camera;
    // The route answers in turn: the first SetPTZ request gets status 500, the second gets
    // "OK<br>".
    camera.http.route("/SetPTZ.cgi?PTZModel=9", {Answer::with_status(500), Answer::text("OK<br>")});
    auto device = camera.device();
    // The HTTP failure propagates out of ptz_control(). The next call sends the switch again and
    // succeeds, so a failure is not kept as a missing control.
    EXPECT_THROW(device->ptz_control(), Poco::Net::HTTPException);
    EXPECT_TRUE(device->ptz_control());
}

// The node, the 32 presets and the move ranges are fixed values; the final check shows that
// reading them sends no request.
TEST(Hunt_PTZ_Lists, one_pelco_d_node_with_32_presets_from_1)
{
    Hunt_PTZ hunt;
    const std::vector<PTZ_Node> nodes = hunt.ptz->nodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].token, "1");
    EXPECT_EQ(nodes[0].name, "PELCO-D");
    EXPECT_EQ(nodes[0].max_presets, 32);
    EXPECT_FALSE(nodes[0].has_home);
    const std::vector<PTZ_Preset> presets = hunt.ptz->presets(any_node);
    ASSERT_EQ(presets.size(), 32u);
    EXPECT_EQ(presets.front().token, "1");
    EXPECT_EQ(presets.back().token, "32");
    EXPECT_EQ(presets.back().name, "");

    const PTZ_Move_Options options = hunt.ptz->move_options(any_node);
    EXPECT_FALSE(options.absolute);
    ASSERT_TRUE(options.continuous);
    ASSERT_TRUE(options.relative);
    EXPECT_EQ(options.continuous->velocity.min.pan, -1);
    EXPECT_EQ(options.continuous->velocity.max.zoom, 1);
    // A maximum duration of zero and a relative speed range ending at 0 are what the control
    // reports; only the signed unit ranges for pan, tilt and zoom are meaningful.
    EXPECT_EQ(options.continuous->duration.max, boost::posix_time::time_duration(0, 0, 0));
    EXPECT_EQ(options.relative->translation.min.tilt, -1);
    EXPECT_EQ(options.relative->translation.max.pan, 1);
    EXPECT_EQ(options.relative->speed.max, 0);
    EXPECT_TRUE(hunt.sent().empty());
}

// --- commands --------------------------------------------------------------------------------------------

using Command_Case = cgi_test::Request_Case<Orbisk::PTZ_Control>;

class Hunt_PTZ_Commands : public testing::TestWithParam<Command_Case> {};

// Every case gets a fresh camera, so the targets compared are exactly the ones that single
// operation sent.
TEST_P(Hunt_PTZ_Commands, send_the_exact_requests)
{
    Hunt_PTZ hunt;
    GetParam().operation(*hunt.ptz);
    EXPECT_EQ(hunt.sent(), GetParam().targets);
}

// Builds a continuous move lasting one second. The cases below show that only the signs count: pan
// 0.5 with tilt -0.2 gives DownRightStart, zoom 1 adds a separate ZoomInStart, and an all-zero
// vector sends nothing.
Command_Case continuous(const char* name, float pan, float tilt, float zoom, std::vector<std::string> targets)
{
    return {name,
            [=](Orbisk::PTZ_Control& ptz) {
                ptz.move(any_node,
                         Continuous_PTZ_Move(PTZ_Vector(pan, tilt, zoom), boost::posix_time::seconds(1)));
            },
            targets};
}

// Relative moves also go by sign alone: tilt 0.1 gives Up, and -0.5, -0.5, 0.5 gives DownLeft
// followed by ZoomIn.
Command_Case relative(const char* name, float pan, float tilt, float zoom, std::vector<std::string> targets)
{
    return {name,
            [=](Orbisk::PTZ_Control& ptz) {
                ptz.move(any_node, Relative_PTZ_Move(PTZ_Vector(pan, tilt, zoom), 1));
            },
            targets};
}

INSTANTIATE_TEST_SUITE_P(
    Hunt, Hunt_PTZ_Commands,
    testing::Values(
        Command_Case{"goto_preset",
                     [](Orbisk::PTZ_Control& ptz) {
                         // The preset token goes into the command verbatim: goto sends Point plus
                         // the token, and update sends Preset plus the token.
                         ptz.goto_preset(any_node, PTZ_Preset("32", "", PTZ_Vector(0, 0, 0)));
                     },
                     {"/SetPTZ.cgi?Dir=Point32"}},
        Command_Case{"update_preset",
                     [](Orbisk::PTZ_Control& ptz) {
                         ptz.update_preset(any_node, PTZ_Preset("5", "", PTZ_Vector(0, 0, 0)));
                     },
                     {"/SetPTZ.cgi?Dir=Preset5"}},
        // A caller's token cannot add a parameter.
        Command_Case{"preset_token_encoded",
                     [](Orbisk::PTZ_Control& ptz) {
                         // The token is percent-encoded, so "&" and "=" become %26 and %3D and
                         // stay inside the Dir value.
                         ptz.goto_preset(any_node, PTZ_Preset("1&Dir=Stop", "", PTZ_Vector(0, 0, 0)));
                     },
                     {"/SetPTZ.cgi?Dir=Point1%26Dir%3DStop"}},
        Command_Case{"stop", [](Orbisk::PTZ_Control& ptz) { ptz.stop(any_node); }, {"/SetPTZ.cgi?Dir=Stop"}},
        continuous("continuous_down_right_and_zoom_in", 0.5f, -0.2f, 1,
                   {"/SetPTZ.cgi?Dir=DownRightStart", "/SetPTZ.cgi?Dir=ZoomInStart"}),
        continuous("continuous_nothing", 0, 0, 0, {}),
        continuous("continuous_zoom_out_only", 0, 0, -0.3f, {"/SetPTZ.cgi?Dir=ZoomOutStart"}),
        continuous("continuous_up_left", -1, 1, 0, {"/SetPTZ.cgi?Dir=UpLeftStart"}),
        relative("relative_left", -1, 0, 0, {"/SetPTZ.cgi?Dir=Left"}),
        relative("relative_up", 0, 0.1f, 0, {"/SetPTZ.cgi?Dir=Up"}),
        relative("relative_down_left_and_zoom_in", -0.5f, -0.5f, 0.5f,
                 {"/SetPTZ.cgi?Dir=DownLeft", "/SetPTZ.cgi?Dir=ZoomIn"})),
    Case_Name());

} // namespace

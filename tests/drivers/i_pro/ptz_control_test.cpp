/*
 * Tests the PTZ control an i-PRO camera device builds for a reported model: its single node and
 * listed presets, the exact camctrl targets sent for relative moves, presets and home, the
 * relative-only move options per model, the node "0" precondition, and the moves that throw.
 * Model_PTZ reports the model, answers every unrouted target with empty text, takes the control
 * and notes the request count, so sent() returns only targets sent after the control existed. The
 * parameterised cases run one operation each and compare the whole ordered list of targets.
 */
#include "i_pro_camera.h"
#include "precondition_checks.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace Orbisk;
using cgi_test::Case_Name;
using i_pro_test::I_Pro_Camera;
using test_support::Answer;

// Every operation below is called on this node; the test every_operation_requires_node_0 shows
// that any other token fails a precondition.
const PTZ_Node node0("0", "Hardware PTZ", 256, true);

// The PTZ control of a camera of the model, and the targets it sends from then on.
struct Model_PTZ {
    explicit Model_PTZ(const std::string& model)
    {
        camera.report_model(model);
        // Any target without its own route gets an empty text answer, so the control's commands
        // are answered without canned routes per case.
        camera.http.set_fallback(Answer::text(""));
        ptz = camera.device()->ptz_control();
        // Taken after recognition and after the control is built, so requests made during setup
        // never appear in sent().
        before = camera.http.request_count();
    }

    std::vector<std::string> sent() const { return camera.targets(before); }

    I_Pro_Camera camera;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz;
    std::size_t before = 0;
};

// The 256 presets are listed without asking the camera: tokens run "1" to "256", each named
// "Preset " plus its token, and no target is sent.
TEST(I_Pro_PTZ, one_node_with_the_models_presets_numbered_from_one)
{
    Model_PTZ camera("WV-NS954");
    ASSERT_TRUE(camera.ptz);
    const std::vector<PTZ_Node> nodes = camera.ptz->nodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].token, "0");
    EXPECT_EQ(nodes[0].name, "Hardware PTZ");
    EXPECT_EQ(nodes[0].max_presets, 256);
    EXPECT_TRUE(nodes[0].has_home);
    const std::vector<PTZ_Preset> presets = camera.ptz->presets(nodes[0]);
    ASSERT_EQ(presets.size(), 256u);
    EXPECT_EQ(presets.front().token, "1");
    EXPECT_EQ(presets.front().name, "Preset 1");
    EXPECT_EQ(presets.back().token, "256");
    EXPECT_EQ(presets.back().name, "Preset 256");
    EXPECT_TRUE(camera.sent().empty());
}

// The operation runs against the control, and targets is the exact list, in order, that it must
// send.
struct Move_Case {
    const char* name;
    const char* model;
    std::function<void(Orbisk::PTZ_Control&)> operation;
    std::vector<std::string> targets;
};

class I_Pro_PTZ_Requests : public testing::TestWithParam<Move_Case> {};

TEST_P(I_Pro_PTZ_Requests, send_exactly_these_targets)
{
    Model_PTZ camera(GetParam().model);
    ASSERT_TRUE(camera.ptz);
    GetParam().operation(*camera.ptz);
    EXPECT_EQ(camera.sent(), GetParam().targets);
}

std::function<void(Orbisk::PTZ_Control&)> relative(float pan, float tilt, float zoom)
{
    return [=](Orbisk::PTZ_Control& p) { p.move(node0, Relative_PTZ_Move(PTZ_Vector(pan, tilt, zoom), 7)); };
}

// Traced from the cases: pan and tilt are cut toward zero and clamped to the camera's steps, pan
// -5..5 and tilt -4..4, so 2.7 gives 2, -9 gives -4, -0.3 gives 0 and 80 gives 4. A positive zoom
// sends times=up, a negative one times=down, and a zero zoom sends no zoom target. A pan-tilt
// model still sends pan=0&tilt=0, a zoom-only model drops pan and tilt, and a model with neither
// sends nothing. NaN steps become 0, 1e30 becomes 5 and minus infinity becomes -4.
INSTANTIATE_TEST_SUITE_P(
    I_Pro, I_Pro_PTZ_Requests,
    testing::Values(
        Move_Case{"pan_tilt_then_zoom",
                  "WV-NS954",
                  relative(2.7f, -9, 0.5f),
                  {"/cgi-bin/camctrl?pan=2&tilt=-4", "/cgi-bin/camctrl?times=up"}},
        Move_Case{"clamped_to_the_cameras_steps",
                  "WV-NS954",
                  relative(-80, 80, 0),
                  {"/cgi-bin/camctrl?pan=-5&tilt=4"}},
        Move_Case{"zoom_only_model", "WV-NF284", relative(0.5f, 0.5f, -1), {"/cgi-bin/camctrl?times=down"}},
        Move_Case{"pan_tilt_only_model_sends_zeros",
                  "WJ-NT304",
                  relative(0.2f, -0.3f, 0),
                  {"/cgi-bin/camctrl?pan=0&tilt=0"}},
        Move_Case{"model_without_either_sends_nothing", "WJ-GXE500", relative(3, 3, 1), {}},
        // Beyond int and without a value: steps of 0 or the camera's ends, and no zoom without a sign.
        Move_Case{"nan_steps_are_0_and_a_nan_zoom_sends_nothing",
                  "WV-NS954",
                  relative(std::nanf(""), std::nanf(""), std::nanf("")),
                  {"/cgi-bin/camctrl?pan=0&tilt=0"}},
        Move_Case{"steps_beyond_int_are_the_cameras_ends",
                  "WV-NS954",
                  relative(1e30f, -std::numeric_limits<float>::infinity(), 0),
                  {"/cgi-bin/camctrl?pan=5&tilt=-4"}},
        Move_Case{"goto_preset",
                  "WV-NS954",
                  [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("12", "", {})); },
                  {"/cgi-bin/camctrl?preset=12"}},
        Move_Case{"update_preset",
                  "WV-NS954",
                  [](Orbisk::PTZ_Control& p) { p.update_preset(node0, PTZ_Preset("5", "", {})); },
                  {"/cgi-bin/camposiset?presetset=5"}},
        // A caller's token cannot add a parameter.
        Move_Case{"preset_token_is_encoded",
                  "WV-NS954",
                  [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("1&preset=0", "", {})); },
                  {"/cgi-bin/camctrl?preset=1%26preset%3D0"}},
        Move_Case{"home",
                  "WV-NS954",
                  [](Orbisk::PTZ_Control& p) { p.goto_home_position(node0); },
                  {"/cgi-bin/camctrl?preset=0"}}),
    Case_Name());

// The expected upper ends of the relative translation range; each lower end must be the negation
// of its upper end.
struct Options_Case {
    const char* name;
    const char* model;
    PTZ_Vector max;
};

class I_Pro_PTZ_Options : public testing::TestWithParam<Options_Case> {};

// Only relative moves are offered, and their speed range is 0 to 0 for every model; a zero maximum
// in a case marks an axis the model lacks.
TEST_P(I_Pro_PTZ_Options, are_relative_only_within_the_models_features)
{
    Model_PTZ camera(GetParam().model);
    ASSERT_TRUE(camera.ptz);
    const PTZ_Move_Options options = camera.ptz->move_options(node0);
    EXPECT_FALSE(options.absolute);
    EXPECT_FALSE(options.continuous);
    ASSERT_TRUE(options.relative);
    const Range<PTZ_Vector>& translation = options.relative->translation;
    const PTZ_Vector& max = GetParam().max;
    EXPECT_EQ(translation.max.pan, max.pan);
    EXPECT_EQ(translation.max.tilt, max.tilt);
    EXPECT_EQ(translation.max.zoom, max.zoom);
    EXPECT_EQ(translation.min.pan, -max.pan);
    EXPECT_EQ(translation.min.tilt, -max.tilt);
    EXPECT_EQ(translation.min.zoom, -max.zoom);
    EXPECT_EQ(options.relative->speed.min, 0);
    EXPECT_EQ(options.relative->speed.max, 0);
}

INSTANTIATE_TEST_SUITE_P(I_Pro, I_Pro_PTZ_Options,
                         testing::Values(Options_Case{"all", "WV-NW484", PTZ_Vector(5, 4, 1)},
                                         Options_Case{"pan_and_tilt", "WJ-NT314", PTZ_Vector(5, 4, 0)},
                                         Options_Case{"zoom", "WV-NP244", PTZ_Vector(0, 0, 1)},
                                         Options_Case{"neither", "WV-SC385", PTZ_Vector(0, 0, 0)}),
                         Case_Name());

// For this model the node reports 0 max presets and the preset list is empty.
TEST(I_Pro_PTZ, a_model_without_presets_lists_none)
{
    Model_PTZ camera("WV-NW484");
    ASSERT_TRUE(camera.ptz);
    EXPECT_EQ(camera.ptz->nodes()[0].max_presets, 0);
    EXPECT_TRUE(camera.ptz->presets(node0).empty());
}

// Each of the six calls on token "1" must fail the precondition node.token == "0" under the given
// component name, and none of them may reach the camera.
TEST(I_Pro_PTZ, every_operation_requires_node_0)
{
    Model_PTZ camera("WV-NS954");
    ASSERT_TRUE(camera.ptz);
    const PTZ_Node other("1", "", 0, true);
    Orbisk::PTZ_Control& ptz = *camera.ptz;
    test_support::expect_precondition_failures(
        {[&] { ptz.presets(other); }, [&] { ptz.goto_preset(other, PTZ_Preset("1", "", {})); },
         [&] { ptz.update_preset(other, PTZ_Preset("1", "", {})); }, [&] { ptz.goto_home_position(other); },
         [&] { ptz.move(other, Relative_PTZ_Move(PTZ_Vector(1, 1, 1), 0)); },
         [&] { ptz.move_options(other); }},
        "node.token == \"0\"", "panasonic-i_pro-ptz");
    EXPECT_TRUE(camera.sent().empty());
}

// Absolute moves, stop and update_home_position are not provided for this camera: each throws
// Poco::NotImplementedException.
TEST(I_Pro_PTZ, unsupported_moves_keep_the_base_answers)
{
    Model_PTZ camera("WV-NS954");
    ASSERT_TRUE(camera.ptz);
    EXPECT_THROW(camera.ptz->move(node0, Absolute_PTZ_Move(PTZ_Vector(1, 1, 1), 0)),
                 Poco::NotImplementedException);
    EXPECT_THROW(camera.ptz->stop(node0), Poco::NotImplementedException);
    EXPECT_THROW(camera.ptz->update_home_position(node0), Poco::NotImplementedException);
}

} // namespace

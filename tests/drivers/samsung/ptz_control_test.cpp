/*
 * Tests the PTZ control of the camera driver against a simulated camera, by what it offers and by
 * the exact HTTP targets it sends. The PTZ helper sets the camera to a model, takes the device's
 * control and notes the request count at that point, so sent() gives only what a test's own calls
 * sent. One parameterized suite checks the continuous velocity and duration ranges each model
 * offers. Another maps preset, stop and continuous-move calls to request targets. The other tests
 * cover preset lists built from the reported count, operations a model lacks throwing
 * NotImplementedException, and a node other than "0" failing a precondition before anything is
 * sent.
 */
#include "samsung_camera.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orbisk;
using samsung_test::Samsung_Camera;

// The single node the tests expect the control to report: token "0", three presets, no home
// position. Every operation below is given this node unless the test is about another one.
const PTZ_Node node0("0", "Hardware PTZ", 3, false);

// Per-test camera and control; the order of the constructor's steps decides which requests count
// as the test's own.
struct PTZ {
    Samsung_Camera camera;
    boost::shared_ptr<Orbisk::PTZ_Control> control;
    // Request count taken once the control exists, so requests made while choosing the model and
    // making the control are left out of sent().
    std::size_t before = 0;

    explicit PTZ(const char* model)
    {
        // The model is set first, because the device and its control are made from the camera's
        // state afterwards.
        camera.is(model);
        control = camera.device()->ptz_control();
        before = camera.http.request_count();
    }

    // Targets sent since the count noted in the constructor, in the order they were sent.
    std::vector<std::string> sent() const { return camera.targets(before); }
};

// Expected options for one model: whether continuous moves are offered and, if so, the velocity
// bounds per axis; {} where there are none.
struct Options_Case {
    const char* model;
    bool continuous;
    PTZ_Vector min, max;
};

class Samsung_PTZ_Options : public testing::TestWithParam<Options_Case> {};

TEST_P(Samsung_PTZ_Options, offer_continuous_velocities_as_far_as_the_model_moves)
{
    PTZ ptz(GetParam().model);
    ASSERT_TRUE(ptz.control);
    const PTZ_Move_Options options = ptz.control->move_options(node0);
    EXPECT_FALSE(options.absolute);
    EXPECT_FALSE(options.relative);
    // Presence is compared first; for a model without continuous moves the range checks below
    // would read nothing, so the test stops there.
    ASSERT_EQ(bool(options.continuous), GetParam().continuous);
    if (!options.continuous)
        return;
    const Range<PTZ_Vector>& velocity = options.continuous->velocity;
    EXPECT_EQ(velocity.min.pan, GetParam().min.pan);
    EXPECT_EQ(velocity.min.tilt, GetParam().min.tilt);
    EXPECT_EQ(velocity.min.zoom, GetParam().min.zoom);
    EXPECT_EQ(velocity.max.pan, GetParam().max.pan);
    EXPECT_EQ(velocity.max.tilt, GetParam().max.tilt);
    EXPECT_EQ(velocity.max.zoom, GetParam().max.zoom);
    // Both duration bounds are expected to be zero seconds.
    EXPECT_EQ(options.continuous->duration.min, boost::posix_time::seconds(0));
    EXPECT_EQ(options.continuous->duration.max, boost::posix_time::seconds(0));
}

// SNP-3120 pans, tilts and zooms (zoom to ±64), SNV-3120 only zooms, SNC-C6225 pans and tilts
// without zoom, and SNB-3000 offers no continuous move.
INSTANTIATE_TEST_SUITE_P(Samsung, Samsung_PTZ_Options,
                         testing::Values(Options_Case{"SNP-3120", true, {-1, -1, -64}, {1, 1, 64}},
                                         Options_Case{"SNV-3120", true, {0, 0, -64}, {0, 0, 64}},
                                         Options_Case{"SNC-C6225", true, {-1, -1, 0}, {1, 1, 0}},
                                         Options_Case{"SNB-3000", false, {}, {}}),
                         [](const testing::TestParamInfo<Options_Case>& info) {
                             // Test names may hold only letters, digits and underscores, so each
                             // hyphen becomes an underscore: "SNP-3120" gives "SNP_3120".
                             std::string name = info.param.model;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

// With an empty capability answer the zoom bound falls back to 100 and the preset list is empty.
TEST(Samsung_PTZ, the_zoom_speed_defaults_to_100)
{
    PTZ ptz("SNP-3120");
    // The route is replaced before the control is made again on the next line, so the new control
    // reads the empty answer.
    ptz.camera.http.route(samsung_test::about_target("view", "capability"), test_support::Answer::text(""));
    ptz.control = ptz.camera.device()->ptz_control();
    ASSERT_TRUE(ptz.control);
    EXPECT_EQ(ptz.control->move_options(node0).continuous->velocity.max.zoom, 100);
    EXPECT_TRUE(ptz.control->presets(node0).empty());
}

// Presets are numbered from "0" to one below the count, named "Preset" plus the number, at pan 0,
// and listing nodes or presets sends no request.
TEST(Samsung_PTZ, one_node_and_the_cameras_numbered_presets)
{
    PTZ ptz("SNP-3120");
    const std::vector<PTZ_Node> nodes = ptz.control->nodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].token, "0");
    EXPECT_EQ(nodes[0].name, "Hardware PTZ");
    EXPECT_EQ(nodes[0].max_presets, 3);
    EXPECT_FALSE(nodes[0].has_home);
    const std::vector<PTZ_Preset> presets = ptz.control->presets(node0);
    ASSERT_EQ(presets.size(), 3u);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(presets[i].token, std::to_string(i));
        EXPECT_EQ(presets[i].name, "Preset" + std::to_string(i));
        EXPECT_EQ(presets[i].position.pan, 0);
    }
    EXPECT_TRUE(ptz.sent().empty());
}

// The node keeps the count exactly as reported, while the preset list is held to at most 1000
// entries and a negative count gives none: "5000" gives 5000 and 1000, "-5" gives -5 and 0.
TEST(Samsung_PTZ, the_node_reports_the_cameras_count_and_the_list_is_bounded)
{
    struct Case {
        const char* reported;
        int node_count;
        int list_size;
    };
    for (const Case& c :
         {Case{"2147483647", 2147483647, 1000}, Case{"5000", 5000, 1000}, Case{"-5", -5, 0}}) {
        PTZ ptz("SNP-3120");
        ptz.camera.http.route(
            samsung_test::about_target("view", "capability"),
            test_support::Answer::text(std::string("Video.0.MaxPreset: ") + c.reported + "\n"));
        // Made again after the new route so the control reads that route's answer.
        ptz.control = ptz.camera.device()->ptz_control();
        ASSERT_TRUE(ptz.control);
        EXPECT_EQ(ptz.control->presets(node0).size(), static_cast<std::size_t>(c.list_size)) << c.reported;
        EXPECT_EQ(ptz.control->nodes()[0].max_presets, c.node_count) << c.reported;
    }
}

// One request case: the test's name, the camera model, the call made on the control, and every
// target it must send, in order.
struct Operation_Case {
    const char* name;
    const char* model;
    std::function<void(Orbisk::PTZ_Control&)> operation;
    std::vector<std::string> targets;
};

class Samsung_PTZ_Requests : public testing::TestWithParam<Operation_Case> {};

TEST_P(Samsung_PTZ_Requests, send_exactly_these_targets)
{
    PTZ ptz(GetParam().model);
    ASSERT_TRUE(ptz.control);
    GetParam().operation(*ptz.control);
    EXPECT_EQ(ptz.sent(), GetParam().targets);
}

// Builds a case for a two-second continuous move at the given velocity; only the signs of the
// components should matter to the targets.
Operation_Case continuous(const char* name, const char* model, float pan, float tilt, float zoom,
                          std::vector<std::string> targets)
{
    return Operation_Case{
        name, model,
        [=](Orbisk::PTZ_Control& p) {
            p.move(node0, Continuous_PTZ_Move(PTZ_Vector(pan, tilt, zoom), boost::posix_time::seconds(2)));
        },
        std::move(targets)};
}

const std::string cgi = "/cgi-bin/ptz.cgi?";

// For SNP-3120 and SNZ-5200 the targets carry the "/cgi-bin" prefix, while SNC-C6225 and SNB-3000
// use "/ptz.cgi?" alone. Pan sign picks left or right, tilt sign up or down, and zoom sign in or
// out: (0.3, -0.8, 0) gives "move=rightdown", (-1, 1, 5) gives "move=leftup&zoom=in", and all
// zeros sends nothing. A preset token is percent-encoded, so "1&move=up" stays one value and does
// not become a second parameter.
INSTANTIATE_TEST_SUITE_P(
    Samsung, Samsung_PTZ_Requests,
    testing::Values(
        Operation_Case{"goto_preset",
                       "SNP-3120",
                       [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("1", "Preset1", {})); },
                       {cgi + "movepresetno=1"}},
        Operation_Case{"update_preset",
                       "SNZ-5200",
                       [](Orbisk::PTZ_Control& p) { p.update_preset(node0, PTZ_Preset("2", "", {})); },
                       {cgi + "savepresetno=2"}},
        Operation_Case{"preset_token_is_encoded",
                       "SNP-3120",
                       [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("1&move=up", "", {})); },
                       {cgi + "movepresetno=1%26move%3Dup"}},
        Operation_Case{"stop",
                       "SNC-C6225",
                       [](Orbisk::PTZ_Control& p) { p.stop(node0); },
                       {"/ptz.cgi?move=stop&zoom=stop"}},
        continuous("rightdown", "SNP-3120", 0.3f, -0.8f, 0, {cgi + "move=rightdown"}),
        continuous("zoom_out", "SNP-3120", 0, 0, -0.1f, {cgi + "zoom=out"}),
        continuous("nothing", "SNP-3120", 0, 0, 0, {}),
        continuous("leftup_zoom_in", "SNP-3120", -1, 1, 5, {cgi + "move=leftup&zoom=in"}),
        continuous("leftdown", "SNP-3120", -1, -1, 0, {cgi + "move=leftdown"}),
        continuous("left", "SNP-3120", -1, 0, 0, {cgi + "move=left"}),
        continuous("down", "SNP-3120", 0, -1, 0, {cgi + "move=down"}),
        continuous("up", "SNP-3120", 0, 1, 0, {cgi + "move=up"}),
        continuous("right", "SNP-3120", 1, 0, 0, {cgi + "move=right"}),
        continuous("rightup", "SNP-3120", 1, 1, 0, {cgi + "move=rightup"}),
        continuous("sent_for_a_model_without_presets", "SNB-3000", 1, 0, 0, {"/ptz.cgi?move=right"})),
    [](const testing::TestParamInfo<Operation_Case>& info) { return std::string(info.param.name); });

// SNB-3000 still sends continuous moves, as the last request case shows, but its preset and stop
// calls throw before any request.
TEST(Samsung_PTZ, a_model_that_neither_pans_nor_zooms_has_no_presets_or_stop)
{
    PTZ ptz("SNB-3000");
    ASSERT_TRUE(ptz.control);
    EXPECT_THROW(ptz.control->goto_preset(node0, PTZ_Preset("0", "", {})), Poco::NotImplementedException);
    EXPECT_THROW(ptz.control->update_preset(node0, PTZ_Preset("0", "", {})), Poco::NotImplementedException);
    EXPECT_THROW(ptz.control->stop(node0), Poco::NotImplementedException);
    EXPECT_TRUE(ptz.sent().empty());
}

// Home positions and relative or absolute moves are expected to throw on a model that does have
// presets, with no request sent.
TEST(Samsung_PTZ, unsupported_moves_keep_their_defaults)
{
    PTZ ptz("SNP-3120");
    EXPECT_THROW(ptz.control->goto_home_position(node0), Poco::NotImplementedException);
    EXPECT_THROW(ptz.control->update_home_position(node0), Poco::NotImplementedException);
    EXPECT_THROW(ptz.control->move(node0, Relative_PTZ_Move()), Poco::NotImplementedException);
    EXPECT_THROW(ptz.control->move(node0, Absolute_PTZ_Move()), Poco::NotImplementedException);
    EXPECT_TRUE(ptz.sent().empty());
}

// Every entry point is expected to check the node's token first and throw an assertion failure
// naming the condition and the driver's tag.
TEST(Samsung_PTZ, another_node_fails_the_precondition_before_anything_is_sent)
{
    PTZ ptz("SNP-3120");
    const PTZ_Node other("1", "", 3, false);
    const std::vector<std::function<void()>> operations{
        [&] { ptz.control->presets(other); },
        [&] { ptz.control->goto_preset(other, PTZ_Preset("0", "", {})); },
        [&] { ptz.control->update_preset(other, PTZ_Preset("0", "", {})); },
        [&] { ptz.control->move(other, Continuous_PTZ_Move(PTZ_Vector(1, 0, 0), {})); },
        [&] { ptz.control->stop(other); },
        [&] { ptz.control->move_options(other); }};
    // Each call must throw; one that returns is recorded as a failure and the loop goes on to the
    // next.
    for (const auto& operation : operations) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const Poco::AssertionViolationException& e) {
            EXPECT_NE(e.message().find("node.token == \"0\""), std::string::npos) << e.message();
            EXPECT_NE(e.message().find("samsung-ptz"), std::string::npos) << e.message();
        }
    }
    EXPECT_TRUE(ptz.sent().empty());
}

} // namespace

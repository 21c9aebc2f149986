#include "uic_camera.h"

#include "precondition_checks.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using namespace Orbisk;
using test_support::Answer;
using uic_test::UIC_Camera;

const PTZ_Node node0("0", "Driver-0", 8, true);

class Uic_PTZ : public cgi_test::Control_Test<UIC_Camera, Orbisk::PTZ_Control> {
protected:
    Uic_PTZ() : Control_Test(&Orbisk::Device::ptz_control) {}

    boost::shared_ptr<Orbisk::PTZ_Control>& ptz = control;
};

using Move_Case = cgi_test::Request_Case<Orbisk::PTZ_Control>;

class Uic_PTZ_Requests : public cgi_test::Request_Table<Uic_PTZ> {};

TEST_P(Uic_PTZ_Requests, send_exactly_these_targets)
{
    expect_exact_targets();
}

Relative_PTZ_Move relative(float pan, float tilt, float zoom, float speed)
{
    return Relative_PTZ_Move(PTZ_Vector(pan, tilt, zoom), speed);
}

Move_Case relative_case(const char* name, float pan, float tilt, const char* word)
{
    return Move_Case{name,
                     [=](Orbisk::PTZ_Control& p) { p.move(node0, relative(pan, tilt, 0, 5)); },
                     {std::string("/ptz.cgi?move=") + word + "&rzoom=0&speed=5"}};
}

INSTANTIATE_TEST_SUITE_P(
    Uic, Uic_PTZ_Requests,
    testing::Values(
        Move_Case{"goto_preset",
                  [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("3", "", {})); },
                  {"/ptz.cgi?gotoserverpresetname=3"}},
        Move_Case{"update_preset",
                  [](Orbisk::PTZ_Control& p) { p.update_preset(node0, PTZ_Preset("7", "", {})); },
                  {"/ptzconfig.cgi?serverpresetname=7"}},
        // A caller's token cannot add a parameter.
        Move_Case{"preset_token_is_encoded",
                  [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("a b&move=home", "", {})); },
                  {"/ptz.cgi?gotoserverpresetname=a%20b%26move%3Dhome"}},
        Move_Case{
            "home", [](Orbisk::PTZ_Control& p) { p.goto_home_position(node0); }, {"/ptz.cgi?move=home"}},
        Move_Case{"absolute",
                  [](Orbisk::PTZ_Control& p) {
                      p.move(node0, Absolute_PTZ_Move(PTZ_Vector(-90.5f, 45, 3), 20.9f));
                  },
                  {"/ptz.cgi?pan=-90.5&tilt=45&speed=20"}},
        Move_Case{"zoom_only",
                  [](Orbisk::PTZ_Control& p) { p.move(node0, relative(0, 0, 2, 10)); },
                  {"/ptz.cgi?rzoom=2&speed=10"}},
        Move_Case{"zoom_truncates_toward_zero",
                  [](Orbisk::PTZ_Control& p) { p.move(node0, relative(0, 0, -2.7f, 10.9f)); },
                  {"/ptz.cgi?rzoom=-2&speed=10"}},
        Move_Case{"speed_nan_is_zero",
                  [](Orbisk::PTZ_Control& p) {
                      p.move(node0, relative(0, 0, 1, std::numeric_limits<float>::quiet_NaN()));
                  },
                  {"/ptz.cgi?rzoom=1&speed=0"}},
        relative_case("downleft", -1, -1, "downleft"), relative_case("down", 0, -0.2f, "down"),
        relative_case("downrigth", 0.3f, -0.7f, "downrigth"), relative_case("left", -1, 0, "left"),
        relative_case("right", 1, 0, "right"), relative_case("upleft", -1, 1, "upleft"),
        relative_case("up", 0, 1, "up"), relative_case("upright", 1, 1, "upright")),
    cgi_test::Case_Name());

TEST_F(Uic_PTZ, the_node_is_named_after_the_d0_driver_and_has_eight_presets)
{
    const std::vector<PTZ_Node> nodes = ptz->nodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].token, "0");
    EXPECT_EQ(nodes[0].name, "Driver-0");
    EXPECT_EQ(nodes[0].max_presets, 8);
    EXPECT_TRUE(nodes[0].has_home);
    const std::vector<PTZ_Preset> presets = ptz->presets(nodes[0]);
    ASSERT_EQ(presets.size(), 8u);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(presets[i].token, std::to_string(i));
        EXPECT_EQ(presets[i].name, "");
    }
    EXPECT_TRUE(sent().empty());
}

TEST(Uic_PTZ_Nodes, a_camera_with_the_flat_driver_property_names_the_node_after_it)
{
    UIC_Camera camera("brand_only.routes");
    camera.http.route(uic_test::param_target("Properties.*"),
                      Answer::text("root.Properties.PTZ.PTZ=\"1\"\n"));
    auto ptz = camera.device()->ptz_control();
    ASSERT_TRUE(ptz);
    const std::vector<PTZ_Node> nodes = ptz->nodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].name, "Driver-A");
}

TEST_F(Uic_PTZ, move_options_are_absolute_and_relative_only)
{
    const PTZ_Move_Options options = ptz->move_options(node0);
    ASSERT_TRUE(options.absolute);
    ASSERT_TRUE(options.relative);
    EXPECT_FALSE(options.continuous);
    EXPECT_EQ(options.absolute->position.min.pan, -180);
    EXPECT_EQ(options.absolute->position.max.tilt, 180);
    EXPECT_EQ(options.absolute->speed.min, 1);
    EXPECT_EQ(options.absolute->speed.max, 100);
    EXPECT_EQ(options.relative->translation.min.zoom, -9999);
    EXPECT_EQ(options.relative->translation.max.pan, 1);
    EXPECT_EQ(options.relative->speed.max, 100);
}

TEST_F(Uic_PTZ, another_node_fails_the_precondition_before_anything_is_sent)
{
    const PTZ_Node other("1", "", 8, true);
    test_support::expect_precondition_failures(
        {[&] { ptz->presets(other); }, [&] { ptz->goto_preset(other, PTZ_Preset("0", "", {})); },
         [&] { ptz->update_preset(other, PTZ_Preset("0", "", {})); }, [&] { ptz->goto_home_position(other); },
         [&] { ptz->move(other, relative(1, 0, 0, 1)); },
         [&] { ptz->move(other, Absolute_PTZ_Move(PTZ_Vector(), 1)); }, [&] { ptz->move_options(other); }},
        "node.token == \"0\"", "uic-ptz");
    EXPECT_TRUE(sent().empty());
}

TEST_F(Uic_PTZ, unsupported_operations_keep_their_defaults)
{
    EXPECT_THROW(ptz->update_home_position(node0), Poco::NotImplementedException);
    EXPECT_THROW(ptz->stop(node0), Poco::NotImplementedException);
    EXPECT_THROW(ptz->move(node0, Continuous_PTZ_Move()), Poco::NotImplementedException);
}

TEST_F(Uic_PTZ, a_token_with_a_line_break_is_refused_before_anything_is_sent)
{
    EXPECT_THROW(ptz->goto_preset(node0, PTZ_Preset("1\r\nX: y", "", {})), Poco::InvalidArgumentException);
    EXPECT_TRUE(sent().empty());
}

} // namespace

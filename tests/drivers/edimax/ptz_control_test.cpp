#include "edimax_camera.h"

#include "precondition_checks.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orbisk;
using edimax_test::Edimax_Camera;
using test_support::Answer;

const PTZ_Node node0("0", "PTZ", 8, false);

class Edimax_PTZ : public cgi_test::Control_Test<Edimax_Camera, Orbisk::PTZ_Control> {
protected:
    Edimax_PTZ() : Control_Test(&Orbisk::Device::ptz_control) {}

    boost::shared_ptr<Orbisk::PTZ_Control>& ptz = control;
};

using Move_Case = cgi_test::Request_Case<Orbisk::PTZ_Control>;

class Edimax_PTZ_Requests : public cgi_test::Request_Table<Edimax_PTZ> {};

TEST_P(Edimax_PTZ_Requests, send_exactly_these_targets)
{
    expect_exact_targets();
}

Move_Case relative_case(const char* name, float pan, float tilt, const char* word)
{
    return Move_Case{
        name,
        [=](Orbisk::PTZ_Control& p) { p.move(node0, Relative_PTZ_Move(PTZ_Vector(pan, tilt, 1), 9)); },
        {std::string("/camera-cgi/com/ptz.cgi?move=") + word}};
}

INSTANTIATE_TEST_SUITE_P(
    Edimax, Edimax_PTZ_Requests,
    testing::Values(
        Move_Case{"goto_preset",
                  [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("7", "", {})); },
                  {"/camera-cgi/com/ptz.cgi?gotoserverpresetIndex=7"}},
        Move_Case{"update_preset_without_name",
                  [](Orbisk::PTZ_Control& p) { p.update_preset(node0, p.presets(node0)[3]); },
                  {"/camera-cgi/com/ptzconfig.cgi?presetNo=3&setserverpresetname"}},
        // A caller's name cannot add a parameter.
        Move_Case{"update_preset_name_is_encoded",
                  [](Orbisk::PTZ_Control& p) { p.update_preset(node0, PTZ_Preset("1", "Door & gate", {})); },
                  {"/camera-cgi/com/ptzconfig.cgi?presetNo=1&setserverpresetname=Door%20%26%20gate"}},
        Move_Case{"no_direction_no_query",
                  [](Orbisk::PTZ_Control& p) { p.move(node0, Relative_PTZ_Move(PTZ_Vector(0, 0, 1), 5)); },
                  {"/camera-cgi/com/ptz.cgi"}},
        relative_case("upleft", -0.5f, 0.5f, "upleft"), relative_case("left", -1, 0, "left"),
        relative_case("downleft", -1, -1, "downleft"), relative_case("down", 0, -0.2f, "down"),
        relative_case("up", 0, 1, "up"), relative_case("downright", 0.3f, -0.7f, "downright"),
        relative_case("right", 1, 0, "right"), relative_case("upright", 1, 1, "upright")),
    cgi_test::Case_Name());

TEST_F(Edimax_PTZ, one_node_named_ptz_with_eight_presets_and_no_home)
{
    const std::vector<PTZ_Node> nodes = ptz->nodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].token, "0");
    EXPECT_EQ(nodes[0].name, "PTZ");
    EXPECT_EQ(nodes[0].max_presets, 8);
    EXPECT_FALSE(nodes[0].has_home);
    const std::vector<PTZ_Preset> presets = ptz->presets(nodes[0]);
    ASSERT_EQ(presets.size(), 8u);
    EXPECT_EQ(presets[7].token, "7");
    EXPECT_TRUE(sent().empty());
}

TEST_F(Edimax_PTZ, move_options_are_relative_only)
{
    const PTZ_Move_Options options = ptz->move_options(node0);
    EXPECT_FALSE(options.absolute);
    EXPECT_FALSE(options.continuous);
    ASSERT_TRUE(options.relative);
    EXPECT_EQ(options.relative->translation.min.pan, -1);
    EXPECT_EQ(options.relative->translation.max.tilt, 1);
    EXPECT_EQ(options.relative->translation.max.zoom, 0);
    EXPECT_EQ(options.relative->speed.min, 0);
    EXPECT_EQ(options.relative->speed.max, 0);
}

TEST_F(Edimax_PTZ, another_node_fails_the_precondition_before_anything_is_sent)
{
    const PTZ_Node other("1", "PTZ", 8, false);
    test_support::expect_precondition_failures(
        {[&] { ptz->presets(other); }, [&] { ptz->goto_preset(other, PTZ_Preset("0", "", {})); },
         [&] { ptz->update_preset(other, PTZ_Preset("0", "", {})); },
         [&] { ptz->move(other, Relative_PTZ_Move(PTZ_Vector(1, 0, 0), 1)); },
         [&] { ptz->move_options(other); }},
        "node.token == \"0\"", "edimax-ptz");
    EXPECT_TRUE(sent().empty());
}

TEST_F(Edimax_PTZ, unsupported_operations_keep_their_defaults)
{
    EXPECT_THROW(ptz->goto_home_position(node0), Poco::NotImplementedException);
    EXPECT_THROW(ptz->update_home_position(node0), Poco::NotImplementedException);
    EXPECT_THROW(ptz->stop(node0), Poco::NotImplementedException);
    EXPECT_THROW(ptz->move(node0, Absolute_PTZ_Move(PTZ_Vector(), 1)), Poco::NotImplementedException);
    EXPECT_THROW(ptz->move(node0, Continuous_PTZ_Move()), Poco::NotImplementedException);
}

} // namespace

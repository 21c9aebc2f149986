// The ONVIF driver's PTZ control against the fake ONVIF camera: the profile and node it drives, the presets
// with their free places, the moves in the camera's coordinates, the move options, and the failures.

#include "drivers/onvif/ptz_control.h"

#include "fake_onvif_camera.h"
#include "log_capture.h"

#include <Poco/Exception.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace test_support;
using Orbisk::PTZ_Node;
using Orbisk::PTZ_Preset;
using Orbisk::PTZ_Vector;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A zero duration makes a continuous move run until stopped. The test at 469 shows such a move
// sends no Timeout and leaves the fake camera moving.
const boost::posix_time::time_duration until_stopped(0, 0, 0);

// Fixture around a fake ONVIF camera. Tests build the driver's PTZ control with make(), or with
// ready() when they only care about what happens after construction.
class PTZ_Control_Test : public testing::Test {
protected:
    // Builds Media and PTZ clients on the fake camera's media_service and ptz_service paths. The
    // PTZ client is given version {major, 0}, and with major 1 the requests use the ver10 PTZ
    // namespace (test at 622). Constructing PTZ_Control already queries the camera, as the
    // operation list at 228 shows.
    std::unique_ptr<Orbisk::ONVIF::PTZ_Control> make(int major = 2)
    {
        const std::string base = "http://127.0.0.1:" + std::to_string(camera.port()) + "/onvif/";
        auto media = std::make_shared<ONVIF::Media>(base + "media_service", "admin", "secret", 0);
        auto ptz = std::make_shared<ONVIF::PTZ>(base + "ptz_service", "admin", "secret", 0,
                                                std::vector<ONVIF::OnvifVersion>{{major, 0}});
        return std::make_unique<Orbisk::ONVIF::PTZ_Control>(media, ptz);
    }

    // A control on the first profile, which already drives node_1.
    std::unique_ptr<Orbisk::ONVIF::PTZ_Control> ready(int major = 2)
    {
        // Giving the first profile a configuration before make() lets the constructor skip
        // AddPTZConfiguration. The request count is recorded last, so operations_since_made() sees
        // only calls made after construction; nodes() itself sends nothing (test at 275).
        camera.edit([](Onvif_State& state) { state.profiles[0].ptz = "ptz_configuration_1"; });
        auto control = make(major);
        node = control->nodes().at(0);
        camera_requests_before = camera.requests().size();
        return control;
    }

    // The requests since the control was made.
    std::vector<std::string> operations_since_made() const
    {
        // The count taken from requests() is used as an offset into operations(). This relies on
        // both listing the same recorded requests in the same order.
        const std::vector<std::string> all = camera.operations();
        return std::vector<std::string>(all.begin() + static_cast<long>(camera_requests_before), all.end());
    }

    // Keeps only ONVIF debug messages and drops everything up to and including the first ": ".
    // Tests can then compare just the message wording.
    std::vector<std::string> debug_lines() const
    {
        std::vector<std::string> lines;
        for (const Orbisk::Log_Message& message : log.messages()) {
            if (message.source == "ONVIF" && message.level == Orbisk::Log_Level::debug) {
                lines.push_back(message.text.substr(message.text.find(": ") + 2));
            }
        }
        return lines;
    }

    Fake_Onvif_Camera camera;
    Log_Capture log;
    PTZ_Node node;
    // Only ready() sets this. For controls built with make() it stays 0, and
    // operations_since_made() returns every operation.
    std::size_t camera_requests_before = 0;
};

// Name and token are the same. An empty ptz means the profile has no PTZ configuration, and the
// tests at 221 and 239 rely on that.
Fake_Profile profile_named(const std::string& token, const std::string& ptz)
{
    Fake_Profile profile;
    profile.token = token;
    profile.name = token;
    profile.ptz = ptz;
    return profile;
}

// profile_1 and "second" have no configuration, while "third" has one. The control adopts "third"
// as it is, sends no AddPTZConfiguration, and addresses later profile requests such as GetPresets
// to "third".
TEST_F(PTZ_Control_Test, ProfileWithAConfigurationIsUsedAsItIs)
{
    camera.edit([](Onvif_State& state) {
        state.profiles.push_back(profile_named("second", ""));
        state.profiles.push_back(profile_named("third", "ptz_configuration_1"));
    });
    auto control = make();
    EXPECT_THAT(camera.operations(), ElementsAre("GetProfiles", "GetConfigurationOptions", "GetNode"));
    EXPECT_EQ(camera.requests("GetConfigurationOptions")[0].text("ConfigurationToken"),
              "ptz_configuration_1");
    EXPECT_EQ(camera.requests("GetNode")[0].text("NodeToken"), "node_1");
    EXPECT_THAT(debug_lines(), ElementsAre("Media profile already has PTZ configuration",
                                           "Retrieving options for PTZ configuration \"ptz_configuration_1\"",
                                           "Retrieving information for PTZ node \"node_1\""));
    control->presets(control->nodes().at(0));
    EXPECT_EQ(camera.requests("GetPresets")[0].text("ProfileToken"), "third");
}

// No profile has a configuration, so the first one GetConfigurations lists, ptz_configuration_1,
// is added to the first profile. The profile is then fetched again before its options and node are
// read.
TEST_F(PTZ_Control_Test, FirstProfileGetsTheFirstConfigurationWhenNoneHasOne)
{
    camera.edit([](Onvif_State& state) {
        state.profiles.push_back(profile_named("second", ""));
        state.ptz_configurations.push_back({"ptz_configuration_2", "Other", "node_1"});
    });
    auto control = make();
    EXPECT_THAT(camera.operations(), ElementsAre("GetProfiles", "GetConfigurations", "AddPTZConfiguration",
                                                 "GetProfile", "GetConfigurationOptions", "GetNode"));
    const Onvif_Request added = camera.requests("AddPTZConfiguration")[0];
    EXPECT_EQ(added.text("ProfileToken"), "profile_1");
    EXPECT_EQ(added.text("ConfigurationToken"), "ptz_configuration_1");
    EXPECT_EQ(camera.state().profiles[0].ptz, "ptz_configuration_1");
    EXPECT_THAT(debug_lines(), ElementsAre("Media profile has no PTZ configuration",
                                           "Retrieving available PTZ configurations",
                                           "Adding PTZ configuration to media profile \"profile_1\"",
                                           "Profile changed, fetching profile information",
                                           "Retrieving options for PTZ configuration \"ptz_configuration_1\"",
                                           "Retrieving information for PTZ node \"node_1\""));
}

TEST_F(PTZ_Control_Test, MissingProfileOrConfigurationIsNotFound)
{
    // The first make() fails on an empty GetProfiles answer. The second finds no configuration to
    // add.
    camera.answer("GetProfiles", soap_answer("<trt:GetProfilesResponse/>"), 1);
    EXPECT_THROW(make(), Poco::NotFoundException);
    camera.edit([](Onvif_State& state) { state.ptz_configurations.clear(); });
    EXPECT_THROW(make(), Poco::NotFoundException);
    camera.edit([](Onvif_State& state) {
        state.ptz_configurations.push_back({"ptz_configuration_1", "PTZ", "node_1"});
    });
    // Configurations are restored, but AddPTZConfiguration now answers success without changing
    // the camera state. The profile fetched again still has no configuration, and that is also
    // NotFound.
    camera.handle("AddPTZConfiguration", [](const Onvif_Request&, Onvif_State&) {
        return std::string("<trt:AddPTZConfigurationResponse/>");
    });
    EXPECT_THROW(make(), Poco::NotFoundException) << "a configuration that does not stick";
}

// nodes() returns the one node of the adopted configuration. Its name, max_presets and home
// support are copied from the GetNode answer made at construction.
TEST_F(PTZ_Control_Test, TheOneNodeIsTheConfigurations)
{
    camera.edit([](Onvif_State& state) {
        state.ptz_nodes[0].name = "Dome";
        state.ptz_nodes[0].max_presets = 64;
        state.ptz_nodes[0].home_supported = false;
    });
    auto control = ready();
    const std::vector<PTZ_Node> nodes = control->nodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].token, "node_1");
    EXPECT_EQ(nodes[0].name, "Dome");
    EXPECT_EQ(nodes[0].max_presets, 64);
    EXPECT_FALSE(nodes[0].has_home);
    EXPECT_TRUE(operations_since_made().empty()) << "the camera is not asked again";
}

// One case of preset padding. max_presets is the node's limit, stored is how many presets the
// camera already holds, and names is the expected list.
struct Padding_Case {
    std::string name;
    int max_presets;
    int stored;
    std::vector<std::string> names; // expected
};

// gtest prints a parameter through PrintTo, so failures show the case name instead of raw bytes.
void PrintTo(const Padding_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Preset_Padding : public PTZ_Control_Test, public testing::WithParamInterface<Padding_Case> {};

// The list is the stored presets followed by free places named "Preset i", continuing the index up
// to max_presets but never past 256. For example, 5 allowed with 2 stored gives "Stored 0",
// "Stored 1", "Preset 2", "Preset 3" and "Preset 4". With 2 allowed and 3 stored all three are
// kept and no free place is added.
TEST_P(Preset_Padding, FreePlacesFollowTheCamerasPresetsUpTo256)
{
    const Padding_Case& c = GetParam();
    camera.edit([&c](Onvif_State& state) {
        state.ptz_nodes[0].max_presets = c.max_presets;
        for (int i = 0; i < c.stored; ++i) {
            state.ptz_nodes[0].presets.push_back(
                {"token_" + std::to_string(i), "Stored " + std::to_string(i), {0.5f, -0.25f, 0.75f}});
        }
    });
    auto control = ready();
    const std::vector<PTZ_Preset> presets = control->presets(node);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        names.push_back(presets[i].name);
        // Entries below the stored count keep the camera's token and position. Later entries are
        // free places with an empty token and a zero position.
        const bool stored = static_cast<int>(i) < c.stored;
        EXPECT_EQ(presets[i].token, stored ? "token_" + std::to_string(i) : "");
        EXPECT_EQ(presets[i].position.pan, stored ? 0.5f : 0);
        EXPECT_EQ(presets[i].position.tilt, stored ? -0.25f : 0);
        EXPECT_EQ(presets[i].position.zoom, stored ? 0.75f : 0);
    }
    EXPECT_EQ(names, c.names);
}

// The range is half-open, so free_places(0, 256) yields "Preset 0" through "Preset 255", which is
// 256 names.
std::vector<std::string> free_places(int from, int to)
{
    std::vector<std::string> names;
    for (int i = from; i < to; ++i) {
        names.push_back("Preset " + std::to_string(i));
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Preset_Padding,
    testing::Values(Padding_Case{"five_allowed_two_stored",
                                 5,
                                 2,
                                 {"Stored 0", "Stored 1", "Preset 2", "Preset 3", "Preset 4"}},
                    Padding_Case{"thousand_allowed_none_stored", 1000, 0, free_places(0, 256)},
                    Padding_Case{"none_allowed", 0, 2, {"Stored 0", "Stored 1"}},
                    Padding_Case{"fewer_allowed_than_stored", 2, 3, {"Stored 0", "Stored 1", "Stored 2"}}),
    [](const testing::TestParamInfo<Padding_Case>& info) { return info.param.name; });

TEST_F(PTZ_Control_Test, PresetsAreGoneToAndStoredByToken)
{
    camera.edit([](Onvif_State& state) {
        state.ptz_nodes[0].presets.push_back({"door", "Door", {0.5f, 0.5f, 0}});
        state.ptz_nodes[0].max_presets = 3;
    });
    auto control = ready();
    // With one stored preset and max_presets 3 the list is "Door", "Preset 1" and "Preset 2".
    std::vector<PTZ_Preset> presets = control->presets(node);
    ASSERT_EQ(presets.size(), 3u);

    // Going to a stored preset sends its token and moves the fake camera to the stored pan of 0.5.
    control->goto_preset(node, presets[0]);
    EXPECT_EQ(camera.requests("GotoPreset").at(0).text("PresetToken"), "door");
    EXPECT_EQ(camera.state().ptz_nodes[0].position.pan, 0.5f);
    control->goto_preset(node, presets[1]);
    EXPECT_EQ(camera.requests("GotoPreset").size(), 1u) << "a free place is not gone to";

    control->update_preset(node, presets[0]);
    Onvif_Request set = camera.requests("SetPreset").at(0);
    EXPECT_EQ(set.text("PresetToken"), "door");
    EXPECT_EQ(set.text("PresetName"), "Door");

    // Storing into a free place sends SetPreset with only the place's name. The token the camera
    // returns, "preset_1", is written back into the caller's entry and appears in later lists.
    control->update_preset(node, presets[1]);
    set = camera.requests("SetPreset").at(1);
    EXPECT_FALSE(set.has("PresetToken")) << "the camera chooses the new preset's token";
    EXPECT_EQ(set.text("PresetName"), "Preset 1");
    EXPECT_EQ(presets[1].token, "preset_1") << "the entry takes the camera's token";
    EXPECT_EQ(control->presets(node).at(1).token, "preset_1");

    // A second free place is stored as a new preset as well, giving the camera three presets in
    // total.
    const PTZ_Preset& free_place = presets[2];
    control->update_preset(node, free_place);
    EXPECT_EQ(camera.state().ptz_nodes[0].presets.size(), 3u);
}

// Stop is addressed to the adopted profile and halts pan-tilt and zoom together.
TEST_F(PTZ_Control_Test, StopStopsBothPanTiltAndZoom)
{
    auto control = ready();
    control->stop(node);
    const Onvif_Request stop = camera.requests("Stop").at(0);
    EXPECT_EQ(stop.text("ProfileToken"), "profile_1");
    EXPECT_EQ(stop.text("PanTilt"), "true");
    EXPECT_EQ(stop.text("Zoom"), "true");
}

// A move of each kind, its request element and the camera's value for each part ("" for a part not sent).
struct Move_Case {
    std::string name;
    std::function<void(Orbisk::PTZ_Control&, const PTZ_Node&)> move;
    std::function<void(Fake_PTZ_Spaces&)> spaces;
    std::string operation;
    std::string vector; // the element that carries the values
    std::string pan;
    std::string tilt;
    std::string zoom;
};

void PrintTo(const Move_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Moves : public PTZ_Control_Test, public testing::WithParamInterface<Move_Case> {};

// Each value is clamped into the first space of its kind, and a part whose space list is empty is
// left out. Neither Speed nor Timeout is sent for these moves.
TEST_P(Moves, ValuesAreClampedIntoTheFirstSpaceOfTheirKind)
{
    const Move_Case& c = GetParam();
    camera.edit([&c](Onvif_State& state) { c.spaces(state.ptz_nodes[0].spaces); });
    auto control = ready();
    c.move(*control, node);
    const Onvif_Request request = camera.requests(c.operation).at(0);
    const Xml_Element* vector = request.request()->child(c.vector);
    ASSERT_TRUE(vector);
    const Xml_Element* pan_tilt = vector->child("PanTilt");
    const Xml_Element* zoom = vector->child("Zoom");
    EXPECT_EQ(pan_tilt ? pan_tilt->attribute("x") : "", c.pan);
    EXPECT_EQ(pan_tilt ? pan_tilt->attribute("y") : "", c.tilt);
    EXPECT_EQ(zoom ? zoom->attribute("x") : "", c.zoom);
    EXPECT_FALSE(request.has("Speed"));
    EXPECT_FALSE(request.has("Timeout"));
}

// Keeps the fake camera's default spaces. The expected values show pan and tilt clamped to -1..1,
// so a pan of 2 is sent as 1 and a tilt of -3 as -1.
const auto generic = [](Fake_PTZ_Spaces&) {};

INSTANTIATE_TEST_SUITE_P(
    Kinds, Moves,
    testing::Values(
        Move_Case{"absolute_inside",
                  [](Orbisk::PTZ_Control& c, const PTZ_Node& n) {
                      c.move(n, Orbisk::Absolute_PTZ_Move(PTZ_Vector(0.5f, -0.25f, 0.75f), 0.3f));
                  },
                  generic, "AbsoluteMove", "Position", "0.5", "-0.25", "0.75"},
        Move_Case{"absolute_pan_2_is_sent_as_1_without_a_zoom_space",
                  [](Orbisk::PTZ_Control& c, const PTZ_Node& n) {
                      c.move(n, Orbisk::Absolute_PTZ_Move(PTZ_Vector(2, -3, 0.5f), 1));
                  },
                  [](Fake_PTZ_Spaces& s) { s.absolute_zoom.clear(); }, "AbsoluteMove", "Position", "1", "-1",
                  ""},
        Move_Case{"absolute_in_the_cameras_own_first_space",
                  [](Orbisk::PTZ_Control& c, const PTZ_Node& n) {
                      c.move(n, Orbisk::Absolute_PTZ_Move(PTZ_Vector(-200, 45, 30), 0));
                  },
                  [](Fake_PTZ_Spaces& s) {
                      // The inserted spaces come first, so they win over the defaults. Values are
                      // clamped in the camera's own units without scaling: a pan of -200 becomes
                      // -180, a tilt of 45 stays, and a zoom of 30 becomes 12.
                      s.absolute_pan_tilt.insert(s.absolute_pan_tilt.begin(),
                                                 Fake_Space{"urn:degrees", -180, 180, -90, 90});
                      s.absolute_zoom.insert(s.absolute_zoom.begin(), Fake_Space{"urn:mm", 4, 12});
                  },
                  "AbsoluteMove", "Position", "-180", "45", "12"},
        Move_Case{"relative_zoom_only",
                  [](Orbisk::PTZ_Control& c, const PTZ_Node& n) {
                      // With no relative pan-tilt space only Zoom is sent, and -2 is clamped to
                      // -1.
                      c.move(n, Orbisk::Relative_PTZ_Move(PTZ_Vector(0.5f, 0.5f, -2), 0.5f));
                  },
                  [](Fake_PTZ_Spaces& s) { s.relative_pan_tilt.clear(); }, "RelativeMove", "Translation", "",
                  "", "-1"},
        Move_Case{"continuous_until_stopped",
                  [](Orbisk::PTZ_Control& c, const PTZ_Node& n) {
                      c.move(n, Orbisk::Continuous_PTZ_Move(PTZ_Vector(-1.5f, 0.25f, 1), until_stopped));
                  },
                  generic, "ContinuousMove", "Velocity", "-1", "0.25", "1"}),
    [](const testing::TestParamInfo<Move_Case>& info) { return info.param.name; });

// 1500 ms is sent as the duration "PT00H00M01.500S". A zero duration sends no Timeout, and the
// camera is left moving.
TEST_F(PTZ_Control_Test, ContinuousMoveWithADurationSendsItAsTheTimeout)
{
    auto control = ready();
    control->move(node,
                  Orbisk::Continuous_PTZ_Move(PTZ_Vector(1, 0, 0), boost::posix_time::milliseconds(1500)));
    EXPECT_EQ(camera.requests("ContinuousMove").at(0).text("Timeout"), "PT00H00M01.500S");
    control->move(node, Orbisk::Continuous_PTZ_Move(PTZ_Vector(1, 0, 0), until_stopped));
    EXPECT_FALSE(camera.requests("ContinuousMove").at(1).has("Timeout"));
    EXPECT_TRUE(camera.state().ptz_nodes[0].moving);
}

// option_present picks out the move_options member for the kind under test, so the check can
// confirm it is empty.
struct Unsupported_Case {
    std::string name;
    std::function<void(Fake_PTZ_Spaces&)> remove_spaces;
    std::function<void(Orbisk::PTZ_Control&, const PTZ_Node&)> move;
    std::string message;
    std::function<bool(const Orbisk::PTZ_Move_Options&)> option_present;
};

void PrintTo(const Unsupported_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Unsupported_Moves : public PTZ_Control_Test, public testing::WithParamInterface<Unsupported_Case> {};

// When both the pan-tilt and zoom spaces of a kind are empty, move() throws
// NotImplementedException before any request. move_options() also reports no options for that
// kind.
TEST_P(Unsupported_Moves, KindWithoutAnySpaceIsNotSupportedAndSendsNothing)
{
    const Unsupported_Case& c = GetParam();
    camera.edit([&c](Onvif_State& state) { c.remove_spaces(state.ptz_nodes[0].spaces); });
    auto control = ready();
    try {
        c.move(*control, node);
        FAIL() << "no error";
    } catch (const Poco::NotImplementedException& e) {
        EXPECT_EQ(e.message(), c.message);
    }
    EXPECT_TRUE(operations_since_made().empty());
    EXPECT_FALSE(c.option_present(control->move_options(node)));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Unsupported_Moves,
    testing::Values(Unsupported_Case{"absolute",
                                     [](Fake_PTZ_Spaces& s) {
                                         s.absolute_pan_tilt.clear();
                                         s.absolute_zoom.clear();
                                     },
                                     [](Orbisk::PTZ_Control& c, const PTZ_Node& n) {
                                         c.move(n, Orbisk::Absolute_PTZ_Move(PTZ_Vector(), 0));
                                     },
                                     "Absolute PTZ control is not supported",
                                     [](const Orbisk::PTZ_Move_Options& o) { return bool(o.absolute); }},
                    Unsupported_Case{"relative",
                                     [](Fake_PTZ_Spaces& s) {
                                         s.relative_pan_tilt.clear();
                                         s.relative_zoom.clear();
                                     },
                                     [](Orbisk::PTZ_Control& c, const PTZ_Node& n) {
                                         c.move(n, Orbisk::Relative_PTZ_Move(PTZ_Vector(), 0));
                                     },
                                     "Relative PTZ control is not supported",
                                     [](const Orbisk::PTZ_Move_Options& o) { return bool(o.relative); }},
                    Unsupported_Case{"continuous",
                                     [](Fake_PTZ_Spaces& s) {
                                         s.continuous_pan_tilt.clear();
                                         s.continuous_zoom.clear();
                                     },
                                     [](Orbisk::PTZ_Control& c, const PTZ_Node& n) {
                                         c.move(n, Orbisk::Continuous_PTZ_Move(PTZ_Vector(), until_stopped));
                                     },
                                     "Continuous PTZ control is not supported",
                                     [](const Orbisk::PTZ_Move_Options& o) { return bool(o.continuous); }}),
    [](const testing::TestParamInfo<Unsupported_Case>& info) { return info.param.name; });

TEST_F(PTZ_Control_Test, MoveOptionsAreTheFirstSpacesRanges)
{
    camera.edit([](Onvif_State& state) {
        Fake_PTZ_Spaces& spaces = state.ptz_nodes[0].spaces;
        spaces.absolute_pan_tilt.insert(spaces.absolute_pan_tilt.begin(),
                                        {"urn:degrees", -180, 180, -90, 10});
        spaces.continuous_zoom.clear();
        spaces.relative_pan_tilt.clear();
    });
    auto control = ready();
    const Orbisk::PTZ_Move_Options options = control->move_options(node);
    ASSERT_TRUE(options.absolute && options.continuous && options.relative);
    EXPECT_EQ(options.absolute->position.min.pan, -180);
    EXPECT_EQ(options.absolute->position.max.pan, 180);
    EXPECT_EQ(options.absolute->position.min.tilt, -90);
    EXPECT_EQ(options.absolute->position.max.tilt, 10);
    EXPECT_EQ(options.absolute->position.min.zoom, 0);
    EXPECT_EQ(options.absolute->position.max.zoom, 1);
    EXPECT_EQ(options.absolute->speed.min, 0);
    EXPECT_EQ(options.absolute->speed.max, 0);
    EXPECT_EQ(options.continuous->velocity.min.pan, -1);
    EXPECT_EQ(options.continuous->velocity.max.zoom, 0) << "no continuous zoom space";
    EXPECT_TRUE(options.continuous->duration.min.is_zero());
    EXPECT_TRUE(options.continuous->duration.max.is_zero());
    EXPECT_EQ(options.relative->translation.max.pan, 0) << "no relative pan-tilt space";
    EXPECT_EQ(options.relative->translation.min.zoom, -1);
    EXPECT_EQ(options.relative->speed.max, 0);
    EXPECT_TRUE(operations_since_made().empty());
    EXPECT_TRUE(log.contains("Absolute position range "));
}

// Every call checks that the node is the adopted configuration's node. A different token fails
// that Poco assertion before any request is sent.
TEST_F(PTZ_Control_Test, AnotherNodeFailsTheNodeCheckBeforeAnythingIsSent)
{
    auto control = ready();
    const PTZ_Node other("node_2", "Other", 1, false);
    const std::vector<std::function<void()>> calls{
        [&] { control->stop(other); },
        [&] { control->presets(other); },
        [&] { control->goto_preset(other, PTZ_Preset("p", "P", PTZ_Vector())); },
        [&] { control->update_preset(other, PTZ_Preset("p", "P", PTZ_Vector())); },
        [&] { control->move(other, Orbisk::Absolute_PTZ_Move(PTZ_Vector(), 0)); },
        [&] { control->move(other, Orbisk::Relative_PTZ_Move(PTZ_Vector(), 0)); },
        [&] { control->move(other, Orbisk::Continuous_PTZ_Move(PTZ_Vector(), until_stopped)); },
        [&] { control->move_options(other); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no assertion";
        } catch (const Poco::AssertionViolationException& e) {
            EXPECT_THAT(e.message(), HasSubstr("node.token == profile_.PTZConfiguration->NodeToken"));
        }
    }
    EXPECT_TRUE(operations_since_made().empty());
}

// A SOAP fault becomes a Poco::RuntimeException carrying the fault's text. It is also logged once
// as an ONVIF error, prefixed with the failing method's qualified name.
TEST_F(PTZ_Control_Test, CameraFaultIsARuntimeErrorLoggedUnderTheOperation)
{
    auto control = ready();
    camera.fail("AbsoluteMove", Soap_Fault::receiver("ter:Action", "ter:MovingPTZ", "Still moving"));
    camera.fail("GetPresets", Soap_Fault::sender("ter:InvalidArgVal", "ter:NoProfile", "Gone"));
    try {
        control->move(node, Orbisk::Absolute_PTZ_Move(PTZ_Vector(), 0));
        FAIL() << "no error";
    } catch (const Poco::RuntimeException& e) {
        EXPECT_EQ(e.message(), "Still moving");
    }
    EXPECT_THROW(control->presets(node), Poco::RuntimeException);
    std::vector<std::string> errors;
    for (const Orbisk::Log_Message& message : log.messages()) {
        if (message.level == Orbisk::Log_Level::error && message.source == "ONVIF") {
            // The text after the first "] " is kept, leaving the qualified method name and the
            // fault text.
            errors.push_back(message.text.substr(message.text.find("] ") + 2));
        }
    }
    EXPECT_THAT(errors, ElementsAre("Orbisk::ONVIF::PTZ_Control::move: Still moving",
                                    "Orbisk::ONVIF::PTZ_Control::presets: Gone"));
}

// With version 1 every PTZ request uses the ver10 namespace. AbsoluteMove carries
// Destination/PanTilt, and Stop is recorded as "StopRequest". Storing a free place gives the
// preset its name, "Preset 0", as its token.
TEST_F(PTZ_Control_Test, TheWholeControlWorksThroughThe1xBinding)
{
    auto control = ready(1);
    control->move(node, Orbisk::Absolute_PTZ_Move(PTZ_Vector(0.5f, 0.5f, 0.5f), 0));
    EXPECT_TRUE(camera.requests("AbsoluteMove").at(0).has("Destination/PanTilt"));
    control->move(node, Orbisk::Continuous_PTZ_Move(PTZ_Vector(1, 1, 1), until_stopped));
    control->stop(node);
    EXPECT_EQ(camera.requests("StopRequest").size(), 1u);
    PTZ_Preset place = control->presets(node).at(0);
    control->update_preset(node, place);
    EXPECT_EQ(place.token, "Preset 0") << "through 1.x the name is the token";
    control->goto_preset(node, place);
    for (const Onvif_Request& request : camera.requests()) {
        if (request.service == "ptz") {
            EXPECT_EQ(request.request()->namespace_uri, "http://www.onvif.org/ver10/ptz/wsdl");
        }
    }
    // The preset was stored after the absolute move to pan 0.5, and the stop ended the continuous
    // move. Going back to the preset therefore leaves the fake camera at pan 0.5 and not moving.
    EXPECT_EQ(camera.state().ptz_nodes[0].position.pan, 0.5f);
    EXPECT_FALSE(camera.state().ptz_nodes[0].moving);
}

} // namespace

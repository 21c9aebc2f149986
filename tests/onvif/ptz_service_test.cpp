// The PTZ service wrapper: every operation through either binding, on the wire (each binding's own element
// names, what is left out) and in its argument line, and what the answers become.

#include "onvif/error.h"
#include "onvif/ptz.h"

#include "fake_onvif_camera.h"
#include "onvif_log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace test_support;
using testing::EndsWith;

namespace {

// Every case addresses this profile, which prepare links to the PTZ configuration.
const std::string profile = "profile_1";

// A camera whose first profile drives node_1, with one preset and a home position.
void prepare(Onvif_State& state)
{
    // Links the first profile to the PTZ configuration, so profile-based PTZ calls reach node_1.
    state.profiles[0].ptz = "ptz_configuration_1";
    // Adds preset_a at pan 0.5 and tilt 0.5. GotoPreset and RemovePreset use its token, and
    // GetPresets expects its x of 0.5.
    state.ptz_nodes[0].presets.push_back({"preset_a", "A", {0.5f, 0.5f, 0}});
    // Gives the node a home position so GotoHomePosition succeeds; the faults test clears it to
    // provoke NoHomePositionError.
    state.ptz_nodes[0].has_home = true;
}

// Always fills both PanTilt and Zoom, so a request built from it should contain both sub-elements.
ONVIF::PTZVector vector(float pan, float tilt, float zoom)
{
    ONVIF::PTZVector result;
    result.PanTilt = std::make_shared<ONVIF::Vector2D>();
    result.PanTilt->x = pan;
    result.PanTilt->y = tilt;
    result.Zoom = std::make_shared<ONVIF::Vector1D>();
    result.Zoom->x = zoom;
    return result;
}

class PTZ_Service : public testing::Test {
protected:
    PTZ_Service() { camera.edit(prepare); }

    // Selects the binding per call, so a test can talk to the same fake state through both
    // bindings.
    ONVIF::PTZ make(int major)
    {
        return ONVIF::PTZ("http://127.0.0.1:" + std::to_string(camera.port()) + "/onvif/ptz_service", "admin",
                          "secret", 0, {{major, 0}});
    }

    Onvif_Request last_request() const { return camera.requests().back(); }

    Fake_Onvif_Camera camera;
};

// A text that may differ between the bindings; empty where it does not apply.
struct By_Version {
    // Implicit from a C string, so a single literal in the table serves both bindings.
    By_Version(const char* both) : v2(both), v1(both) {}
    By_Version(std::string v2, std::string v1) : v2(std::move(v2)), v1(std::move(v1)) {}
    // Any major other than 2 selects the 1.x text.
    const std::string& of(int major) const { return major == 2 ? v2 : v1; }

    std::string v2;
    std::string v1;
};

// Unlike the other fields, texts are checked under the same path for both bindings.
struct Operation_Case {
    std::string name;
    std::function<void(ONVIF::PTZ&)> call;
    By_Version element;           // the request element
    std::vector<By_Version> sent; // paths below it
    std::vector<By_Version> not_sent;
    std::vector<std::pair<std::string, std::string>> texts; // path and text
    By_Version line;                                        // the argument line; "" for none
};

// Prints a case by name, because std::function cannot be printed.
void PrintTo(const Operation_Case& c, std::ostream* out)
{
    *out << c.name;
}

// Each parameter pairs a table row with a binding major.
class PTZ_Operation : public PTZ_Service,
                      public testing::WithParamInterface<std::tuple<Operation_Case, int>> {};

TEST_P(PTZ_Operation, FillsItsBindingsRequestAndNamesItsArguments)
{
    const Operation_Case& c = std::get<0>(GetParam());
    const int major = std::get<1>(GetParam());
    ONVIF::PTZ ptz = make(major);
    Onvif_Log_Capture log;
    c.call(ptz);

    const Onvif_Request request = last_request();
    // Binding 2 uses the ver20 namespace, and binding 1 uses ver10.
    const std::string wsdl =
        major == 2 ? "http://www.onvif.org/ver20/ptz/wsdl" : "http://www.onvif.org/ver10/ptz/wsdl";
    // The request element may differ per binding, e.g. Stop is sent as StopRequest under 1.x.
    EXPECT_EQ(request.operation, c.element.of(major));
    EXPECT_EQ(request.request()->namespace_uri, wsdl);
    // The action is always built from the 2.x name, so 1.x Stop expects ".../ver10/ptz/wsdl/Stop"
    // even though its element is StopRequest.
    EXPECT_EQ(request.action, wsdl + "/" + c.element.v2);
    EXPECT_EQ(request.username_tokens, 1);
    for (const By_Version& path : c.sent) {
        // An empty path means the check does not apply to this binding, as with
        // SetPresetOfANewPreset's PresetToken.
        if (!path.of(major).empty()) {
            EXPECT_TRUE(request.has(path.of(major))) << path.of(major) << " missing";
        }
    }
    for (const By_Version& path : c.not_sent) {
        if (!path.of(major).empty()) {
            EXPECT_FALSE(request.has(path.of(major))) << path.of(major) << " sent";
        }
    }
    for (const auto& text : c.texts) {
        EXPECT_EQ(request.text(text.first), text.second) << text.first;
    }
    const std::vector<std::string> lines = log.lines();
    ASSERT_GE(lines.size(), 2u);
    // With no argument line expected, the first log line is already the proxy call; otherwise it
    // starts with "PTZ[0x" and ends with ",#: " followed by the arguments.
    if (c.line.of(major).empty()) {
        EXPECT_THAT(lines[0], testing::HasSubstr("Call to SOAP proxy method"));
    } else {
        EXPECT_THAT(lines[0], EndsWith(",#: " + c.line.of(major)));
        EXPECT_THAT(lines[0], testing::StartsWith("PTZ[0x"));
    }
    // Whatever comes before, the last two lines must be the proxy call named by its 2.x name and
    // then SOAP_OK.
    EXPECT_THAT(lines[lines.size() - 2], EndsWith("Call to SOAP proxy method \"" + c.element.v2 + '"'));
    EXPECT_THAT(lines.back(), EndsWith("SOAP_OK"));
}

std::vector<Operation_Case> operation_cases()
{
    using P = ONVIF::PTZ;
    // Shared move vector for the move cases: pan 0.5, tilt -0.5, zoom 0.25.
    const ONVIF::PTZVector v = vector(0.5f, -0.5f, 0.25f);
    // Passed as c_str() into By_Version's C-string constructor, which copies it into both strings,
    // so nothing points into this local afterwards.
    const std::string token_line = "ProfileToken \"profile_1\"";
    // AbsoluteMove's target element is Position under 2.x and Destination under 1.x; other_target
    // is the opposite name and is listed as never sent.
    const By_Version target("Position", "Destination");
    const By_Version other_target("Destination", "Position");
    // Captured by value into the SetConfiguration lambda.
    ONVIF::PTZConfiguration configuration;
    configuration.token = "ptz_configuration_1";
    configuration.Name = "Renamed";
    configuration.NodeToken = "node_1";
    // Rows are {name, call, element, sent, not_sent, texts, line}. SetPresetOfANewPreset expects
    // 2.x to omit PresetToken, while 1.x sends and logs the name as the token.
    return {
        {"AbsoluteMove",
         [v](P& p) { p.AbsoluteMove(profile, v); },
         "AbsoluteMove",
         {"ProfileToken", By_Version("Position/PanTilt", "Destination/PanTilt")},
         {other_target, "Speed"},
         {},
         token_line.c_str()},
        {"AbsoluteMoveWithSpeed",
         [v](P& p) { p.AbsoluteMove(profile, v, vector(1, 1, 1)); },
         "AbsoluteMove",
         {target, "Speed/PanTilt", "Speed/Zoom"},
         {other_target},
         {},
         token_line.c_str()},
        {"RelativeMove",
         [v](P& p) { p.RelativeMove(profile, v); },
         "RelativeMove",
         {"Translation/PanTilt", "Translation/Zoom"},
         {"Speed"},
         {},
         token_line.c_str()},
        {"RelativeMoveWithSpeed",
         [v](P& p) { p.RelativeMove(profile, v, vector(1, 1, 1)); },
         "RelativeMove",
         {"Translation", "Speed"},
         {},
         {},
         token_line.c_str()},
        {"ContinuousMove",
         [v](P& p) { p.ContinuousMove(profile, v); },
         "ContinuousMove",
         {"Velocity/PanTilt", "Velocity/Zoom"},
         {"Timeout"},
         {},
         token_line.c_str()},
        // 1.5 seconds, as the runtime writes an xsd:duration.
        {"ContinuousMoveWithTimeout",
         [v](P& p) { p.ContinuousMove(profile, v, 1500); },
         "ContinuousMove",
         {"Velocity"},
         {},
         {{"Timeout", "PT00H00M01.500S"}},
         token_line.c_str()},
        {"StopSendsBothFlags",
         [](P& p) { p.Stop(profile, false, false); },
         By_Version("Stop", "StopRequest"),
         {},
         {},
         {{"ProfileToken", profile}, {"PanTilt", "false"}, {"Zoom", "false"}},
         "ProfileToken \"profile_1\", PanTilt 0, Zoom 0"},
        {"SetPresetSendsAnEmptyToken",
         [](P& p) { p.SetPreset(profile, "", "Name"); },
         "SetPreset",
         {"PresetToken"},
         {},
         {{"PresetToken", ""}, {"PresetName", "Name"}},
         "ProfileToken \"profile_1\", PresetToken \"\", PresetName \"Name\""},
        {"SetPresetOfANewPreset",
         [](P& p) { p.SetPreset(profile, "Door"); },
         "SetPreset",
         {"PresetName", By_Version("", "PresetToken")},
         {By_Version("PresetToken", "")},
         {{"PresetName", "Door"}},
         By_Version("ProfileToken \"profile_1\", PresetName \"Door\"",
                    "ProfileToken \"profile_1\", PresetToken \"Door\", PresetName \"Door\"")},
        {"GotoPresetWritesNoArgumentLine",
         [](P& p) { p.GotoPreset(profile, "preset_a"); },
         "GotoPreset",
         {"PresetToken"},
         {"Speed", "PresetName"},
         {},
         ""},
        {"GotoPresetWithSpeed",
         [](P& p) { p.GotoPreset(profile, "preset_a", vector(1, 1, 1)); },
         "GotoPreset",
         {"Speed"},
         {"PresetName"},
         {},
         "ProfileToken \"profile_1\", PresetToken \"preset_a\""},
        {"RemovePreset",
         [](P& p) { p.RemovePreset(profile, "preset_a"); },
         "RemovePreset",
         {"PresetToken"},
         {"PresetName"},
         {},
         "ProfileToken \"profile_1\", PresetToken \"preset_a\""},
        {"GetPresets",
         [](P& p) { p.GetPresets(profile); },
         "GetPresets",
         {"ProfileToken"},
         {},
         {},
         token_line.c_str()},
        {"GotoHomePosition",
         [](P& p) { p.GotoHomePosition(profile); },
         "GotoHomePosition",
         {},
         {"Speed"},
         {},
         token_line.c_str()},
        {"GotoHomePositionWithSpeed",
         [](P& p) { p.GotoHomePosition(profile, vector(1, 1, 1)); },
         "GotoHomePosition",
         {"Speed"},
         {},
         {},
         token_line.c_str()},
        {"SetHomePositionIsSentThroughBoth",
         [](P& p) { p.SetHomePosition(profile); },
         "SetHomePosition",
         {"ProfileToken"},
         {},
         {},
         token_line.c_str()},
        {"SendAuxiliaryCommand",
         [](P& p) { p.SendAuxiliaryCommand(profile, "tt:Wiper|On"); },
         "SendAuxiliaryCommand",
         {},
         {},
         {{"AuxiliaryData", "tt:Wiper|On"}},
         "ProfileToken \"profile_1\", AuxiliaryData \"tt:Wiper|On\""},
        {"GetStatus",
         [](P& p) { p.GetStatus(profile); },
         "GetStatus",
         {"ProfileToken"},
         {},
         {},
         token_line.c_str()},
        {"GetConfigurations", [](P& p) { p.GetConfigurations(); }, "GetConfigurations", {}, {}, {}, ""},
        {"GetConfiguration",
         [](P& p) { p.GetConfiguration("ptz_configuration_1"); },
         "GetConfiguration",
         {By_Version("PTZConfigurationToken", "ConfigurationToken")},
         {By_Version("ConfigurationToken", "PTZConfigurationToken"), By_Version("", "ConfigurationName")},
         {},
         "ConfigurationToken \"ptz_configuration_1\""},
        {"SetConfiguration",
         [configuration](P& p) { p.SetConfiguration(configuration, true); },
         "SetConfiguration",
         {"PTZConfiguration/NodeToken"},
         {},
         {{"ForcePersistence", "true"}},
         "ForcePersistence 1"},
        {"GetConfigurationOptions",
         [](P& p) { p.GetConfigurationOptions("ptz_configuration_1"); },
         "GetConfigurationOptions",
         {"ConfigurationToken"},
         {},
         {},
         "ConfigurationToken \"ptz_configuration_1\""},
        {"GetNodes", [](P& p) { p.GetNodes(); }, "GetNodes", {}, {}, {}, ""},
        {"GetNode",
         [](P& p) { p.GetNode("node_1"); },
         "GetNode",
         {"NodeToken"},
         {By_Version("", "NodeName")},
         {},
         "NodeToken \"node_1\""},
    };
}

// Combine runs every row under both bindings, named like AbsoluteMove_v2 and AbsoluteMove_v1.
INSTANTIATE_TEST_SUITE_P(All, PTZ_Operation,
                         testing::Combine(testing::ValuesIn(operation_cases()), testing::Values(2, 1)),
                         [](const testing::TestParamInfo<std::tuple<Operation_Case, int>>& info) {
                             return std::get<0>(info.param).name + "_v" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST_F(PTZ_Service, AnswersArriveConvertedThroughEitherBinding)
{
    // Runs the same checks through each binding; SCOPED_TRACE reports which major failed.
    for (const int major : {2, 1}) {
        SCOPED_TRACE(major);
        ONVIF::PTZ ptz = make(major);
        const ONVIF::PTZNode node = ptz.GetNode("node_1");
        EXPECT_EQ(node.token, "node_1");
        ASSERT_TRUE(node.Name);
        EXPECT_EQ(*node.Name, "PTZ node");
        EXPECT_EQ(node.MaximumNumberOfPresets, 10);
        EXPECT_TRUE(node.HomeSupported);
        ASSERT_EQ(node.SupportedPTZSpaces.AbsoluteZoomPositionSpace.size(), 1u);
        EXPECT_EQ(node.SupportedPTZSpaces.AbsoluteZoomPositionSpace[0].XRange.Min, 0);

        const ONVIF::PTZConfigurationOptions options = ptz.GetConfigurationOptions("ptz_configuration_1");
        ASSERT_EQ(options.Spaces.ContinuousPanTiltVelocitySpace.size(), 1u);
        EXPECT_EQ(options.Spaces.ContinuousPanTiltVelocitySpace[0].YRange.Max, 1);
        EXPECT_EQ(options.PTZTimeout.Max, 60000);

        const std::vector<ONVIF::PTZPreset> presets = ptz.GetPresets(profile);
        ASSERT_EQ(presets.size(), 1u);
        ASSERT_TRUE(presets[0].token && presets[0].PTZPosition && presets[0].PTZPosition->PanTilt);
        EXPECT_EQ(*presets[0].token, "preset_a");
        EXPECT_EQ(presets[0].PTZPosition->PanTilt->x, 0.5f);

        // Starting a continuous pan first is what makes the status report the pan-tilt as MOVING.
        ptz.ContinuousMove(profile, vector(1, 0, 0));
        const ONVIF::PTZStatus status = ptz.GetStatus(profile);
        ASSERT_TRUE(status.MoveStatus && status.MoveStatus->PanTilt);
        EXPECT_EQ(*status.MoveStatus->PanTilt, ONVIF::MoveStatus::MOVING);
        EXPECT_EQ(ptz.GetConfigurations().at(0).NodeToken, "node_1");
        EXPECT_EQ(ptz.GetConfiguration("ptz_configuration_1").token, "ptz_configuration_1");
        // The fake answers with the command text, which the wrapper returns as given.
        EXPECT_EQ(ptz.SendAuxiliaryCommand(profile, "tt:Wiper|On"), "tt:Wiper|On");
    }
}

TEST_F(PTZ_Service, NoPresetsIsAnEmptyList)
{
    // With the one preset removed, both bindings must return an empty list, not an error.
    camera.edit([](Onvif_State& state) { state.ptz_nodes[0].presets.clear(); });
    EXPECT_TRUE(make(2).GetPresets(profile).empty());
    EXPECT_TRUE(make(1).GetPresets(profile).empty());
}

TEST_F(PTZ_Service, SetPresetReturnsTheCamerasTokenOrThe1xArgument)
{
    // Under 2.x the camera picks "preset_1" for an unnamed preset and keeps a given token; under
    // 1.x the name is returned as the token.
    EXPECT_EQ(make(2).SetPreset(profile, "Door"), "preset_1") << "the camera chose it";
    EXPECT_EQ(make(2).SetPreset(profile, "preset_a", "A"), "preset_a");
    EXPECT_EQ(make(1).SetPreset(profile, "Gate"), "Gate") << "the name serves as the token";

    ONVIF::PTZ ptz = make(1);
    // Scripted answer with a tptz10 body: when it carries a PresetToken the wrapper returns that,
    // and the empty answer below makes it fall back to the token argument.
    camera.answer("SetPreset",
                  soap_answer("<tptz10:SetPresetResponse><tptz10:PresetToken>cam_7</tptz10:PresetToken>"
                              "</tptz10:SetPresetResponse>"),
                  1);
    EXPECT_EQ(ptz.SetPreset(profile, "asked", "Name"), "cam_7") << "the camera's token when it sends one";
    camera.answer("SetPreset", soap_answer("<tptz10:SetPresetResponse/>"), 1);
    EXPECT_EQ(ptz.SetPreset(profile, "asked", "Name"), "asked");
}

TEST_F(PTZ_Service, TheCamerasFaultsArriveAsTheirClasses)
{
    ONVIF::PTZ ptz = make(2);
    EXPECT_THROW(ptz.GotoPreset(profile, "nope"), ONVIF::NoTokenError);
    // A pan of 2 is rejected by the fake and must arrive as InvalidPositionError.
    EXPECT_THROW(ptz.AbsoluteMove(profile, vector(2, 0, 0)), ONVIF::InvalidPositionError);
    EXPECT_THROW(ptz.GetPresets("nope"), ONVIF::NoProfileError);
    // Edits the live state behind the wrapper already made: with no home, and a limit of one while
    // preset_a already exists, the next two calls fault.
    camera.edit([](Onvif_State& state) {
        state.ptz_nodes[0].has_home = false;
        state.ptz_nodes[0].max_presets = 1;
    });
    EXPECT_THROW(ptz.GotoHomePosition(profile), ONVIF::NoHomePositionError);
    EXPECT_THROW(ptz.SetPreset(profile, "Another"), ONVIF::TooManyPresetsError);
    camera.answer("GetNode", soap_answer("<tptz:GetNodeResponse/>"));
    // An empty GetNode answer fails conversion as Error, and GetNodes afterwards still returns the
    // single node.
    EXPECT_THROW(ptz.GetNode("node_1"), ONVIF::Error);
    EXPECT_EQ(ptz.GetNodes().size(), 1u) << "a failed call leaves the wrapper usable";
}

} // namespace

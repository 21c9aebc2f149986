// The tool's PTZ test against a control that records every call.
#include "ptz_test.h"

#include "fake_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <regex>
#include <sstream>

namespace {

using test_support::Recording_PTZ_Control;
using Strings = std::vector<std::string>;

std::string without_anchor_ids(const std::string& report)
{
    // Anchor IDs come from addresses and change between runs. Each "&" followed by 2*sizeof(void*)
    // uppercase hex digits at a line end becomes "&ID"; on a 64-bit build, that is 16 digits.
    return std::regex_replace(report, std::regex("&[0-9A-F]{" + std::to_string(2 * sizeof(void*)) + "}\n"),
                              "&ID\n");
}

class PTZ_Test : public testing::Test {
protected:
    // The default setup is one node, N1 "Main", with home supported, full move options and two
    // presets, P1 and P2. That setup yields full_node_report.
    PTZ_Test()
    {
        control->node_list = {Orbisk::PTZ_Node("N1", "Main", 5, true)};
        control->options["N1"] = test_support::full_move_options();
        control->preset_lists["N1"] = {Orbisk::PTZ_Preset("P1", "One", Orbisk::PTZ_Vector()),
                                       Orbisk::PTZ_Preset("P2", "Two", Orbisk::PTZ_Vector())};
    }

    std::string run()
    {
        std::ostringstream out;
        test_ptz(out, control);
        // The unmasked report is kept so that tests can compare real anchor IDs.
        raw_report = out.str();
        return without_anchor_ids(raw_report);
    }

    boost::shared_ptr<Recording_PTZ_Control> control = boost::make_shared<Recording_PTZ_Control>();
    std::string raw_report;
};

// The expected report for the fixture as built. The two-node test reuses it as the prefix of its
// report.
const char* const full_node_report = "PTZ:\n"
                                     "  Nodes:\n"
                                     "    Ok:\n"
                                     "      - Node: &ID\n"
                                     "          Name: Main\n"
                                     "          Home Supported: Yes\n"
                                     "          Move Options:\n"
                                     "            Ok:\n"
                                     "              Absolute:\n"
                                     "                Min Position:\n"
                                     "                  Pan: -1\n"
                                     "                  Tilt: -1\n"
                                     "                  Zoom: 0\n"
                                     "                Max Position:\n"
                                     "                  Pan: 1\n"
                                     "                  Tilt: 1\n"
                                     "                  Zoom: 1\n"
                                     "              Continuous:\n"
                                     "                Min Velocity:\n"
                                     "                  Pan: -1\n"
                                     "                  Tilt: -1\n"
                                     "                  Zoom: 0\n"
                                     "                Max Velocity:\n"
                                     "                  Pan: 1\n"
                                     "                  Tilt: 1\n"
                                     "                  Zoom: 1\n"
                                     "              Relative:\n"
                                     "                Min Translation:\n"
                                     "                  Pan: -1\n"
                                     "                  Tilt: -1\n"
                                     "                  Zoom: 0\n"
                                     "                Max Translation:\n"
                                     "                  Pan: 1\n"
                                     "                  Tilt: 1\n"
                                     "                  Zoom: 1\n"
                                     "          Absolute Move:\n"
                                     "            Ok: Yes\n"
                                     "          Continuous Move:\n"
                                     "            Ok: Yes\n"
                                     "          Relative Move:\n"
                                     "            Ok: Yes\n"
                                     "          Get Presets:\n"
                                     "            Ok: 2\n"
                                     "          Go to Preset:\n"
                                     "            Ok: Yes\n"
                                     "          Update Preset:\n"
                                     "            Ok: Yes\n";

TEST_F(PTZ_Test, full_node_report_and_call_sequence)
{
    EXPECT_EQ(run(), full_node_report);
    // Absolute moves go to the minimum and then the maximum position. Continuous moves go to the
    // minimum and maximum velocity, each followed by a stop, with one more stop after both.
    // Relative moves follow the same pattern as absolute ones, and the preset calls use the first
    // preset, P1.
    EXPECT_EQ(control->calls,
              (Strings{"nodes", "move_options N1", "absolute N1 -1 -1 0 0.1", "absolute N1 1 1 1 1",
                       "continuous N1 -1 -1 0 0ms", "stop N1", "continuous N1 1 1 1 0ms", "stop N1",
                       "stop N1", "relative N1 -1 -1 0 0.1", "relative N1 1 1 1 1", "presets N1",
                       "goto_preset N1 P1", "update_preset N1 P1"}));
}

TEST_F(PTZ_Test, nothing_without_a_control)
{
    std::ostringstream out;
    // A null control produces no output, not even the "PTZ:" header.
    test_ptz(out, boost::shared_ptr<Orbisk::PTZ_Control>());
    EXPECT_EQ(out.str(), "");
}

TEST_F(PTZ_Test, no_nodes_is_an_empty_list)
{
    control->node_list.clear();
    // An empty node list is written as "[]".
    EXPECT_EQ(run(), "PTZ:\n  Nodes:\n    Ok: []\n");
}

TEST_F(PTZ_Test, failed_node_list_is_reported_then_listed_empty)
{
    control->failing = {"nodes"};
    // A failed node list is reported as an error, followed by a blank line and then an empty list.
    EXPECT_EQ(run(), "PTZ:\n  Nodes:\n    Error: Not implemented\n\n    Ok: []\n");
}

// Only continuous options remain, and there is no home and no presets. The absolute and relative
// steps vanish, as do the goto and update preset steps. The newline in the name is written as a
// space, and the tiny pan is printed in exponent form.
TEST_F(PTZ_Test, continuous_only_node_without_presets)
{
    auto options = test_support::full_move_options();
    options.absolute.reset();
    options.relative.reset();
    options.continuous->velocity.min = Orbisk::PTZ_Vector(-1.5e-05f, 0, 0);
    control->options["N1"] = options;
    control->preset_lists["N1"].clear();
    control->node_list[0].has_home = false;
    control->node_list[0].name = "Dome\nbad";
    EXPECT_EQ(run(), "PTZ:\n"
                     "  Nodes:\n"
                     "    Ok:\n"
                     "      - Node: &ID\n"
                     "          Name: Dome bad\n"
                     "          Home Supported: No\n"
                     "          Move Options:\n"
                     "            Ok:\n"
                     "              Continuous:\n"
                     "                Min Velocity:\n"
                     "                  Pan: -1.5e-05\n"
                     "                  Tilt: 0\n"
                     "                  Zoom: 0\n"
                     "                Max Velocity:\n"
                     "                  Pan: 1\n"
                     "                  Tilt: 1\n"
                     "                  Zoom: 1\n"
                     "          Continuous Move:\n"
                     "            Ok: Yes\n"
                     "          Get Presets:\n"
                     "            Ok: 0\n");
}

TEST_F(PTZ_Test, two_nodes_each_with_their_own_anchor_options_and_presets)
{
    // N2 gets no options entry, so its "Move Options: Ok:" has no entries and no move steps
    // follow. Its single preset has an empty name.
    control->node_list.push_back(Orbisk::PTZ_Node("N2", "Second", 0, false));
    control->preset_lists["N2"] = {Orbisk::PTZ_Preset("Q1", "", Orbisk::PTZ_Vector())};
    const std::string report = run();
    EXPECT_THAT(report, testing::StartsWith(full_node_report));
    EXPECT_THAT(report, testing::EndsWith("      - Node: &ID\n"
                                          "          Name: Second\n"
                                          "          Home Supported: No\n"
                                          "          Move Options:\n"
                                          "            Ok:\n"
                                          "          Get Presets:\n"
                                          "            Ok: 1\n"
                                          "          Go to Preset:\n"
                                          "            Ok: Yes\n"
                                          "          Update Preset:\n"
                                          "            Ok: Yes\n"));
    std::smatch first;
    std::smatch second;
    // The first anchor is found in the unmasked report, and then the text after it is searched for
    // the second; each node must get its own anchor.
    ASSERT_TRUE(std::regex_search(raw_report, first, std::regex("Node: &([0-9A-F]+)")));
    const std::string rest = first.suffix();
    ASSERT_TRUE(std::regex_search(rest, second, std::regex("Node: &([0-9A-F]+)")));
    EXPECT_NE(first[1], second[1]);
}

struct Failure_Case {
    const char* name;
    // These are the names of calls that the recording control rejects. "continuous#2" picks only
    // the second continuous call, while a bare name such as "stop" rejects every call of that
    // kind.
    std::set<std::string> failing;
    Strings calls_after_options; // the calls after "nodes", "move_options N1"
    std::string report_part;     // the steps after "Move Options:" and its entries
};

// The same fixture, run once per Failure_Case below.
class PTZ_Test_Failures : public PTZ_Test, public testing::WithParamInterface<Failure_Case> {};

TEST_F(PTZ_Test, failed_move_options_skip_the_moves_only)
{
    control->failing = {"move_options"};
    // When the move options fail, every move step is skipped, and the report goes straight to the
    // presets.
    EXPECT_THAT(run(), testing::HasSubstr("          Move Options:\n"
                                          "            Error: Not implemented\n"
                                          "          Get Presets:\n"));
}

TEST_P(PTZ_Test_Failures, a_failed_call_ends_its_step_and_the_test_goes_on)
{
    control->failing = GetParam().failing;
    const std::string report = run();
    // When the move options fail, there is no "Absolute Move" and find returns npos. Taking the
    // minimum then starts the compared part at "Get Presets".
    const auto steps = report.find("          Absolute Move:\n");
    const auto no_moves = report.find("          Get Presets:\n");
    EXPECT_EQ(report.substr(std::min(steps, no_moves)), GetParam().report_part);
    // The first two calls, "nodes" and "move_options N1", are the same in every case, so they are
    // dropped.
    Strings calls(control->calls.begin() + 2, control->calls.end());
    EXPECT_EQ(calls, GetParam().calls_after_options);
}

const std::string moves_ok = "          Absolute Move:\n            Ok: Yes\n";
const std::string relative_ok = "          Relative Move:\n            Ok: Yes\n";
const std::string presets_ok = "          Get Presets:\n            Ok: 2\n"
                               "          Go to Preset:\n            Ok: Yes\n"
                               "          Update Preset:\n            Ok: Yes\n";
const std::string error_line = "            Error: Not implemented\n";
const std::string continuous_failed = "          Continuous Move:\n" + error_line;
const std::string continuous_ok = "          Continuous Move:\n            Ok: Yes\n";
const Strings absolute_calls{"absolute N1 -1 -1 0 0.1", "absolute N1 1 1 1 1"};
const Strings relative_calls{"relative N1 -1 -1 0 0.1", "relative N1 1 1 1 1"};
const Strings preset_calls{"presets N1", "goto_preset N1 P1", "update_preset N1 P1"};

// Concatenates the call lists in the order given.
Strings join(std::initializer_list<Strings> parts)
{
    Strings all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Each case is named by its name field, giving test names such as
// Calls/PTZ_Test_Failures.a_failed_call_ends_its_step_and_the_test_goes_on/stop_rejected.
INSTANTIATE_TEST_SUITE_P(
    Calls, PTZ_Test_Failures,
    testing::Values(
        // A rejected stop: the camera accepted the move, so one more stop
        // is tried before the step is left; the second move is not sent.
        Failure_Case{"stop_rejected",
                     {"stop"},
                     join({absolute_calls,
                           {"continuous N1 -1 -1 0 0ms", "stop N1", "stop N1"},
                           relative_calls,
                           preset_calls}),
                     moves_ok + continuous_failed + relative_ok + presets_ok},
        Failure_Case{"first_continuous_move_rejected",
                     {"continuous#1"},
                     join({absolute_calls, {"continuous N1 -1 -1 0 0ms"}, relative_calls, preset_calls}),
                     moves_ok + continuous_failed + relative_ok + presets_ok},
        Failure_Case{"second_continuous_move_rejected",
                     {"continuous#2"},
                     join({absolute_calls,
                           {"continuous N1 -1 -1 0 0ms", "stop N1", "continuous N1 1 1 1 0ms", "stop N1"},
                           relative_calls,
                           preset_calls}),
                     moves_ok + continuous_failed + relative_ok + presets_ok},
        Failure_Case{"first_absolute_move_rejected",
                     {"absolute#1"},
                     join({{"absolute N1 -1 -1 0 0.1", "continuous N1 -1 -1 0 0ms", "stop N1",
                            "continuous N1 1 1 1 0ms", "stop N1", "stop N1"},
                           relative_calls,
                           preset_calls}),
                     "          Absolute Move:\n" + error_line + continuous_ok + relative_ok + presets_ok},
        Failure_Case{"move_options_failed", {"move_options"}, preset_calls, presets_ok},
        Failure_Case{
            "presets_failed",
            {"presets"},
            join({absolute_calls,
                  {"continuous N1 -1 -1 0 0ms", "stop N1", "continuous N1 1 1 1 0ms", "stop N1", "stop N1"},
                  relative_calls,
                  {"presets N1"}}),
            moves_ok + continuous_ok + relative_ok + "          Get Presets:\n" + error_line},
        Failure_Case{
            "goto_preset_failed_update_still_sent",
            {"goto_preset"},
            join({absolute_calls,
                  {"continuous N1 -1 -1 0 0ms", "stop N1", "continuous N1 1 1 1 0ms", "stop N1", "stop N1"},
                  relative_calls,
                  preset_calls}),
            moves_ok + continuous_ok + relative_ok +
                "          Get Presets:\n            Ok: 2\n          Go to Preset:\n" + error_line +
                "          Update Preset:\n            Ok: Yes\n"}),
    [](const testing::TestParamInfo<Failure_Case>& info) { return std::string(info.param.name); });

} // namespace

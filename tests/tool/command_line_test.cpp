/*
 * Checks how the tool's command line turns into a command and the global settings. A parse helper
 * hands argument lists to parse_command_line. A fixture resets the settings before and after each
 * test, so no value carries over between cases. A table of bad arguments checks that the option
 * parser's own exceptions and messages come through unchanged. Two tests start the built tool as a
 * separate process: one checks the help text's groups, their order and the defaults shown, and one
 * checks that a rejected option goes to stderr with exit code 1.
 */
#include "command_line.h"
#include "settings.h"

#include "orbisk/version.h"

#include "process.h"

#include <gtest/gtest.h>

#include <boost/program_options/errors.hpp>

#include <sstream>

using test_support::run_process;

namespace {

// Takes the vector by value, so the caller's list is left as it was.
Command parse(std::vector<std::string> arguments)
{
    // Puts a program name in argv[0], the slot where a real argv holds it, so the options start in
    // the second element as they would for the tool.
    arguments.insert(arguments.begin(), "obk_test");
    // argv only points into the strings in arguments, so those strings must stay alive until the
    // parse returns.
    std::vector<const char*> argv;
    for (const auto& a : arguments)
        argv.push_back(a.c_str());
    return parse_command_line(all_allowed_options(), static_cast<int>(argv.size()), argv.data());
}

class Command_Line : public testing::Test {
protected:
    // The settings are globals. Resetting on both sides makes each test start from the defaults
    // and leaves none of its values to the next test.
    void SetUp() override { settings::reset(); }
    void TearDown() override { settings::reset(); }
};

TEST_F(Command_Line, defaults_hold_without_options)
{
    // The one option only gives the parser something to read. It sets do_ptz to 1, which is also
    // its default, so every other setting checked below is a default.
    EXPECT_EQ(parse({"--do_ptz", "1"}), Command::run);
    EXPECT_EQ(settings::port, 80);
    EXPECT_EQ(settings::timeout, 30u);
    EXPECT_EQ(settings::n_seconds, 30u);
    // The default for both limits is 4294967295, the largest 32-bit unsigned value.
    EXPECT_EQ(settings::n_frames, 4294967295u);
    EXPECT_EQ(settings::n_octets, 4294967295u);
    EXPECT_FALSE(settings::save_data);
    EXPECT_FALSE(settings::tcp);
    EXPECT_TRUE(settings::do_audio && settings::do_video && settings::do_imaging && settings::do_ptz);
    EXPECT_TRUE(settings::aac && settings::pcm && settings::h264 && settings::mpeg4);
}

TEST_F(Command_Line, forms_of_options_reach_their_settings)
{
    // Mixes the accepted forms: a long option with a separate value, a long option with '=', a
    // short option with a separate value (-P 8080) and one with the value attached (-psecret). It
    // also uses a prefix (--gen reaches general_uri), and booleans written as 0, yes and off.
    EXPECT_EQ(parse({"--host", "cam", "-P", "8080", "--username=admin", "-psecret", "--gen", "rtsp://x/",
                     "--do_ptz=0", "-T", "yes", "--n_frames", "10", "--g711u", "off"}),
              Command::run);
    EXPECT_EQ(settings::host, "cam");
    EXPECT_EQ(settings::port, 8080);
    EXPECT_EQ(settings::username, "admin");
    EXPECT_EQ(settings::password, "secret");
    EXPECT_EQ(settings::general_uri, "rtsp://x/");
    EXPECT_FALSE(settings::do_ptz);
    EXPECT_TRUE(settings::tcp);
    EXPECT_EQ(settings::n_frames, 10u);
    EXPECT_FALSE(settings::g711u);
}

TEST_F(Command_Line, help_wins_over_version)
{
    // Help is chosen even though --version comes first on the line.
    EXPECT_EQ(parse({"--version", "--help"}), Command::help);
    EXPECT_EQ(parse({"--version"}), Command::version);
}

struct Bad_Case {
    std::vector<std::string> arguments;
    const char* message_part;
};

// Lets gtest name a failing table row by its arguments instead of printing the struct's raw bytes.
void PrintTo(const Bad_Case& c, std::ostream* out)
{
    for (const auto& a : c.arguments)
        *out << a << ' ';
}

class Command_Line_Errors : public Command_Line, public testing::WithParamInterface<Bad_Case> {};

TEST_P(Command_Line_Errors, are_the_parsers_own)
{
    try {
        parse(GetParam().arguments);
        // FAIL records the failure and returns, so it is reached only when parse threw nothing.
        FAIL() << "no error";
    } catch (const boost::program_options::error& e) {
        // Only a fragment of the message is matched, because the full wording comes from
        // Boost.Program_options.
        EXPECT_NE(std::string(e.what()).find(GetParam().message_part), std::string::npos) << e.what();
    }
}

// ' -1' with a leading space is rejected too. --do is a prefix of several options (do_audio,
// do_video, do_imaging, do_ptz), so it is ambiguous. --host with no value is missing its argument.
INSTANTIATE_TEST_SUITE_P(
    Table, Command_Line_Errors,
    testing::Values(Bad_Case{{"--port=-1"}, "is invalid"},
                    Bad_Case{{"--port", "70000"}, "is invalid"},
                    Bad_Case{{"--n_seconds", "-5"}, "is invalid"},
                    Bad_Case{{"--timeout", " -1"}, "is invalid"},
                    Bad_Case{{"--do_ptz", "maybe"}, "is invalid"},
                    Bad_Case{{"--bogus"}, "unrecognised"},
                    Bad_Case{{"--do", "1"}, "ambiguous"},
                    Bad_Case{{"--host"}, "missing"}));

TEST_F(Command_Line, version_lists_build_id_then_apis)
{
    std::ostringstream out;
    write_version(out);
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, std::string("81.3.16 ") + Orbisk::build_id);
    std::getline(lines, line);
    EXPECT_EQ(line, "Hunt");
}

TEST(Tool_Process, help_prints_the_eight_groups_and_exits_0)
{
    // '--port 1' is added to show that help still exits with 0 and still lists the default of 80,
    // not the value given.
    const auto result = run_process(OBK_TEST_BINARY, {"--help", "--port", "1"});
    EXPECT_EQ(result.exit_code, 0);
    std::size_t at = 0;
    for (const char* caption :
         {"All allowed options", "General:", "Connection:", "Tests duration:", "Data and frame rate:",
          "Which tests to run:", "RTP streaming:", "Allowed audio encodings:", "Allowed video encodings:"}) {
        // Each caption is searched for from where the previous one was found, so the test also
        // fixes the order of the groups.
        const auto found = result.out.find(caption, at);
        ASSERT_NE(found, std::string::npos) << caption;
        at = found;
    }
    EXPECT_NE(result.out.find("[ --port ] arg (=80)"), std::string::npos);
    EXPECT_NE(result.out.find("[ --do_ptz ] arg (=1)"), std::string::npos);
    EXPECT_NE(result.out.find("[ --n_frames ] arg (=4294967295)"), std::string::npos);
    EXPECT_TRUE(result.err.empty());
}

TEST(Tool_Process, bad_option_writes_the_message_to_stderr_and_exits_1)
{
    const auto result = run_process(OBK_TEST_BINARY, {"--port", "70000"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_TRUE(result.out.empty());
    // The whole of stderr is compared: it holds only the parser's message and a newline, with no
    // usage text.
    EXPECT_EQ(result.err, "the argument ('70000') for option '--port' is invalid\n");
}

} // namespace

// The tool started as a separate process from a copy in a temporary tree:
// the log file and the scripts folder follow the program's own location.
#include "orbisk/version.h"

#include "program_path.h"

#include "fake_http_camera.h"
#include "process.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <regex>

namespace fs = boost::filesystem;
using test_support::Process_Options;
using test_support::read_file;
using test_support::run_process;
using test_support::Temp_Dir;

namespace {

class Installed_Tool : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(tree / "bin");
        fs::create_directories(tree / "libdata/libobk");
        fs::copy_file(OBK_TEST_BINARY, program);
        test_support::write_file(tree / "libdata/libobk/1-camera.lua", "return true");
        fs::create_directories(elsewhere / "libdata/libobk");
        test_support::write_file(elsewhere / "libdata/libobk/5-wrong.lua", "return true");
        fs::create_directories(elsewhere / "bin");
        options.working_directory = elsewhere / "bin";
    }

    Temp_Dir tree;
    Temp_Dir elsewhere; // a working folder with its own decoy scripts
    std::string program = tree / "bin/obk_test";
    Process_Options options;
    // A camera of no supported family: every request finds nothing (404), so every driver passes it on.
    test_support::Fake_Http_Camera stranger;
    std::string port = std::to_string(stranger.port());
};

TEST_F(Installed_Tool, version_lists_scripts_beside_the_program_not_the_working_folder)
{
    const auto result = run_process(program, {"--version"}, options);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const std::string expected = std::string("81.3.16 ") + Orbisk::build_id + "\nHunt\n" +
                                 (tree / "libdata/libobk/1-camera.lua") +
                                 "\nEdimax\nLG\nMOBOTIX\nPanasonic i-Pro\nPocketNet\nSamsung\n"
                                 "TRENDnet\nTruen\nUIC\nONVIF\nONVIFv1\nONVIFv2\nPSIA\n";
    EXPECT_EQ(result.out, expected);
    EXPECT_FALSE(fs::exists(tree / "bin/obk_test.log")) << "version writes no log";
}

TEST_F(Installed_Tool, a_run_appends_to_the_log_beside_the_program)
{
    for (int run = 0; run < 2; ++run) {
        const auto result =
            run_process(program, {"--host", "127.0.0.1", "--port", port, "--password", "pw-secret"}, options);
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.err, "Couldn't create device\n");
        EXPECT_TRUE(result.out.empty());
    }
    EXPECT_FALSE(fs::exists(elsewhere / "bin/obk_test.log"));
    const std::string log = read_file(tree / "bin/obk_test.log");
    static const std::regex banner(
        R"(I \d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{6})? : -+ Logging initialized -+\n)"
        R"(I \S+ : Version 81\.3\.16, id [0-9a-f]{40}\n)");
    const auto runs = std::distance(std::sregex_iterator(log.begin(), log.end(), banner), std::sregex_iterator());
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(log.rfind("I ", 0), 0u);
    EXPECT_EQ(log.find("pw-secret"), std::string::npos);
}

TEST_F(Installed_Tool, log_file_that_cannot_be_opened_warns_on_stderr_and_goes_on)
{
    fs::create_directory(tree / "bin/obk_test.log"); // a folder where the file would be
    const auto result = run_process(program, {"--host", "127.0.0.1", "--port", port}, options);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err.rfind("Warning: couldn't open the log file ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("\nCouldn't create device\n"), std::string::npos);
    EXPECT_TRUE(result.out.empty());
}

// Without a host the ONVIF driver once sent its requests, credentials token included, to standard output and
// waited on standard input for the answers.
TEST_F(Installed_Tool, a_run_without_a_host_leaves_the_console_alone)
{
    options.keep_input_open = true;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--n_seconds", "1"},
          std::vector<std::string>{"--api", "ONVIF", "--n_seconds", "1"}}) {
        const auto result = run_process(program, arguments, options);
        EXPECT_FALSE(result.timed_out) << arguments.size() << " arguments: waited on standard input";
        EXPECT_EQ(result.exit_code, 1) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

// Where the build leaves it, the tool has the scripts folder that an installed tree has beside the program's
// folder, and a run does not report it missing.
TEST(Built_Tool, run_from_the_build_tree_finds_its_scripts_folder)
{
    EXPECT_TRUE(fs::is_directory(scripts_folder_for(OBK_TEST_BINARY)));
    const std::string log = fs::path(OBK_TEST_BINARY).replace_extension("log").string();
    const std::uintmax_t before = fs::exists(log) ? fs::file_size(log) : 0;
    test_support::Fake_Http_Camera stranger;
    const auto result =
        run_process(OBK_TEST_BINARY, {"--host", "127.0.0.1", "--port", std::to_string(stranger.port())});
    EXPECT_EQ(result.err, "Couldn't create device\n");
    const std::string appended = read_file(log).substr(before);
    EXPECT_NE(appended.find("Trying "), std::string::npos) << "the run logged";
    EXPECT_EQ(appended.find("File not found"), std::string::npos) << appended;
}

} // namespace

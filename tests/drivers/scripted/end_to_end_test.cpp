// obk_test with a driver script named by --api, against the fake HTTP
// camera, as a user runs it.
#include "fake_http_camera.h"
#include "tool_copy.h"

#include <gmock/gmock.h>

#include <regex>

using namespace test_support;
using testing::HasSubstr;

namespace {

// Each body has the same fixed leading and trailing bytes, a numbered text and 500 filler bytes,
// so every frame is different.
std::string picture(unsigned i)
{
    return "\xFF\xD8picture " + std::to_string(i) + std::string(500, 'p') + "\xFF\xD9";
}

TEST(Scripted_End_To_End, the_script_named_by_api_finds_describes_and_streams_the_camera)
{
    Fake_Http_Camera camera;
    camera.route("/info", Answer::text("maker=Acme\nmodel=Scripted-1\nfirmware=1.2\nserial=42\n"));
    // An endless multipart stream with one picture every 20 ms, for the script's stream to read.
    camera.route("/video.mjpg",
                 Answer::endless(
                     multipart_head("frame"),
                     [](unsigned i) { return multipart_part("frame", "image/jpeg", picture(i)); },
                     std::chrono::milliseconds(20)));
    Tool_Copy tool;
    // Runs the tool with the script named by --api, for three frames, with audio, imaging and PTZ
    // turned off, and gives up after 120 seconds.
    const Process_Result result =
        tool.run({"--host",       "127.0.0.1",
                  "--port",       std::to_string(camera.port()),
                  "--username",   "admin",
                  "--password",   "s3cret",
                  "--api",        OBK_SOURCE_DIR "/tests/data/scripts/accepting.lua",
                  "--n_seconds",  "60",
                  "--n_frames",   "3",
                  "--do_audio",   "0",
                  "--do_imaging", "0",
                  "--do_ptz",     "0"},
                 std::chrono::seconds(120));
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_THAT(result.out, HasSubstr("Acme"));
    EXPECT_THAT(result.out, HasSubstr("Scripted-1"));
    EXPECT_THAT(result.out, testing::Not(HasSubstr("Error: ")));
    // The tool's summary must count at least one frame.
    EXPECT_TRUE(std::regex_search(result.out, std::regex("Total Frames: [1-9]"))) << result.out;
    // The password given on the command line must not reach the tool's log file.
    EXPECT_EQ(tool.read("obk_test.log").find("s3cret"), std::string::npos);
}

} // namespace

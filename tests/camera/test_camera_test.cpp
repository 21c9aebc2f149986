// Runs GStreamer.
// (In the programs the tests start.)
// The bundled test camera as its users meet it: the program obk_test_camera,
// its output lines, its streams and its ONVIF and PSIA faces as obk_test sees them,
// and how it stops.
#include "log_names.h"
#include "process.h"
#include "stream_report.h"
#include "tool_copy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <set>
#include <string>
#include <vector>

using test_support::Background_Process;
using testing::HasSubstr;

namespace {

// Starts the camera and reads its lines up to "ready".
struct Running_Camera {
    explicit Running_Camera(const std::vector<std::string>& arguments = {})
        : process(OBK_TEST_CAMERA_BINARY, arguments)
    {
        ready = process.read_lines_until("ready", lines);
    }

    std::string url(const std::string& kind) const
    {
        for (const std::string& line : lines)
            if (line.rfind(kind + ' ', 0) == 0)
                return line.substr(kind.size() + 1);
        return std::string();
    }

    Background_Process process;
    std::vector<std::string> lines;
    bool ready = false;
};

// The port of an "http://127.0.0.1:<port>/..." URL; "" when it is not one.
std::string loopback_port(const std::string& url)
{
    std::smatch match;
    return std::regex_match(url, match, std::regex(R"(http://127\.0\.0\.1:(\d+)/.*)")) ? match[1].str()
                                                                                       : std::string();
}

// The "Total Frames" of each stream a device report tested, in order.
std::vector<unsigned long> frame_totals(const std::string& report)
{
    const std::regex frames(R"(\n        Total Frames: ([0-9]+)\n)");
    std::vector<unsigned long> totals;
    for (auto it = std::sregex_iterator(report.begin(), report.end(), frames); it != std::sregex_iterator();
         ++it)
        totals.push_back(std::stoul((*it)[1].str()));
    return totals;
}

// Every function that a run's log lines name is one of the sources', under its own class.
void expect_real_function_names(const std::string& log_text)
{
    const std::set<test_support::Logged_Name> names = test_support::logged_names(log_text);
    EXPECT_GT(names.size(), 10u);
    EXPECT_EQ(test_support::unknown_names(names, OBK_SOURCE_DIR), std::vector<std::string>());
}

// Readers written before the ONVIF face take the first two lines as they
// were; the ONVIF device service shares the multipart stream's port, the
// PSIA face has a port of its own.
TEST(Test_Camera_Program, prints_one_line_per_face_then_ready)
{
    Running_Camera camera;
    ASSERT_TRUE(camera.ready);
    ASSERT_EQ(camera.lines.size(), 4u);
    EXPECT_TRUE(std::regex_match(camera.lines[0], std::regex(R"(rtsp rtsp://127\.0\.0\.1:\d+/av)")))
        << camera.lines[0];
    EXPECT_TRUE(std::regex_match(camera.lines[1], std::regex(R"(http http://127\.0\.0\.1:\d+/video\.mjpg)")))
        << camera.lines[1];
    EXPECT_TRUE(std::regex_match(camera.lines[2],
                                 std::regex(R"(onvif http://127\.0\.0\.1:\d+/onvif/device_service)")))
        << camera.lines[2];
    EXPECT_TRUE(std::regex_match(camera.lines[3], std::regex(R"(psia http://127\.0\.0\.1:\d+/PSIA)")))
        << camera.lines[3];
    EXPECT_EQ(loopback_port(camera.url("onvif")), loopback_port(camera.url("http")));
    EXPECT_NE(loopback_port(camera.url("psia")), loopback_port(camera.url("http")));
}

TEST(Test_Camera_Program, serves_obk_test_over_rtsp_and_http)
{
    Running_Camera camera;
    ASSERT_TRUE(camera.ready);
    for (const char* kind : {"rtsp", "http"}) {
        SCOPED_TRACE(kind);
        test_support::Tool_Copy tool;
        const auto result = tool.run({"--general_uri", camera.url(kind), "--do_audio", "0", "--do_imaging",
                                      "0", "--do_ptz", "0", "--n_seconds", "0"});
        ASSERT_EQ(result.exit_code, 0) << result.err;
        test_support::Reported_Stream stream;
        ASSERT_TRUE(test_support::read_reported_stream(result.out, stream)) << result.out;
        EXPECT_GT(stream.total_frames, 0u);
        expect_real_function_names(tool.read("obk_test.log"));
    }
}

// The whole device path: the default API list reaches the ONVIF driver,
// which describes the camera, streams every pair from the RTSP face through
// the stream URI it was given, and drives imaging and PTZ.
TEST(Test_Camera_Program, serves_obk_test_as_an_onvif_device)
{
    Running_Camera camera;
    ASSERT_TRUE(camera.ready);
    const std::string port = loopback_port(camera.url("onvif"));
    ASSERT_FALSE(port.empty()) << camera.url("onvif");
    test_support::Tool_Copy tool;
    const auto result =
        tool.run({"--host", "127.0.0.1", "--port", port, "--n_seconds", "60", "--n_frames", "3"});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;

    EXPECT_THAT(tool.read("obk_test.log"), HasSubstr("Trying ONVIF for endpoint 127.0.0.1:" + port));
    EXPECT_THAT(result.out, HasSubstr("Device Information:\n"
                                      "  Ok:\n"
                                      "    Manufacturer: Orbisk\n"
                                      "    Model: obk_test_camera\n"));
    EXPECT_THAT(result.out, HasSubstr("\nImaging Settings:\n"));
    EXPECT_THAT(result.out, HasSubstr("\nPTZ:\n  Nodes:\n    Ok:\n"));
    EXPECT_THAT(result.out, testing::Not(HasSubstr("Error: ")));
    // An audio and a video pair, each with frames.
    const std::vector<unsigned long> totals = frame_totals(result.out);
    ASSERT_EQ(totals.size(), 2u) << result.out;
    EXPECT_GT(totals[0], 0u);
    EXPECT_GT(totals[1], 0u);
    expect_real_function_names(tool.read("obk_test.log"));
}

// The PSIA driver alone: it describes the camera, streams every pair of the
// streaming channel from the RTSP face and drives imaging and PTZ.
TEST(Test_Camera_Program, serves_obk_test_as_a_psia_device)
{
    Running_Camera camera;
    ASSERT_TRUE(camera.ready);
    const std::string port = loopback_port(camera.url("psia"));
    ASSERT_FALSE(port.empty()) << camera.url("psia");
    test_support::Tool_Copy tool;
    const auto result = tool.run(
        {"--host", "127.0.0.1", "--port", port, "--api", "PSIA", "--n_seconds", "60", "--n_frames", "3"});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;

    EXPECT_THAT(tool.read("obk_test.log"), HasSubstr("Trying PSIA for endpoint 127.0.0.1:" + port));
    EXPECT_THAT(tool.read("obk_test.log"), HasSubstr("libpsia"));
    EXPECT_THAT(result.out, HasSubstr("    Model: PSIA-1\n"));
    EXPECT_THAT(result.out, HasSubstr("\nImaging Settings:\n"));
    EXPECT_THAT(result.out, HasSubstr("\nPTZ:\n  Nodes:\n    Ok:\n"));
    EXPECT_THAT(result.out, testing::Not(HasSubstr("Error: ")));
    const std::vector<unsigned long> totals = frame_totals(result.out);
    ASSERT_FALSE(totals.empty()) << result.out;
    for (const unsigned long total : totals)
        EXPECT_GT(total, 0u) << result.out;
    expect_real_function_names(tool.read("obk_test.log"));
}

TEST(Test_Camera_Program, stops_with_status_0_at_sigint_and_sigterm)
{
    for (int signal : {SIGINT, SIGTERM}) {
        Running_Camera camera;
        ASSERT_TRUE(camera.ready);
        camera.process.send_signal(signal);
        int exit_code = -1;
        ASSERT_TRUE(camera.process.wait(exit_code)) << "signal " << signal;
        EXPECT_EQ(exit_code, 0) << "signal " << signal;
    }
}

TEST(Test_Camera_Program, stops_by_itself_when_its_time_is_up)
{
    Running_Camera camera({"--seconds", "1"});
    ASSERT_TRUE(camera.ready);
    int exit_code = -1;
    ASSERT_TRUE(camera.process.wait(exit_code));
    EXPECT_EQ(exit_code, 0);
}

TEST(Test_Camera_Program, refuses_a_command_line_it_does_not_understand)
{
    const std::vector<std::vector<std::string>> wrong{{"--seconds"},       {"--seconds", "0"},
                                                      {"--seconds", "-5"}, {"--seconds", "86401"},
                                                      {"--seconds", "1x"}, {"--port", "8554"}};
    for (const auto& arguments : wrong) {
        const auto result = test_support::run_process(OBK_TEST_CAMERA_BINARY, arguments);
        EXPECT_EQ(result.exit_code, 2) << arguments.back();
        EXPECT_EQ(result.err.rfind("Usage: obk_test_camera", 0), 0u) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
}

} // namespace

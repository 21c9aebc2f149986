// Runs GStreamer.
// (Here and in the obk_test processes the tests start.)
// obk_test end to end: the program, run as a process from a copy in a
// folder of its own, against the test camera's RTSP and HTTP streams and
// against a camera that no driver recognises.
#include "fake_http_camera.h"
#include "stream_report.h"
#include "test_camera.h"
#include "tool_copy.h"

#include <gtest/gtest.h>

#include <regex>

using test_support::Auth_Scheme;
using test_support::Fake_Http_Camera;
using test_support::Reported_Stream;
using test_support::Test_Camera;
using test_support::Tool_Copy;

namespace {

bool contains(const std::string& text, const std::string& fragment)
{
    return text.find(fragment) != std::string::npos;
}

class Tool_Run : public testing::Test {
protected:
    // A run that looks for a device at the camera's port, as "admin" with
    // the password.
    test_support::Process_Result run_against(const Fake_Http_Camera& camera,
                                             const std::string& password) const
    {
        return tool.run({"--host", "127.0.0.1", "--port", std::to_string(camera.port()), "--username",
                         "admin", "--password", password, "--timeout", "5", "--do_ptz", "0"});
    }

    Tool_Copy tool;
};

// --- a device from a media URI -------------------------------------------------

class Tool_General_Uri : public Tool_Run {
protected:
    Test_Camera camera;
};

TEST_F(Tool_General_Uri, with_every_test_off_reports_the_empty_device_information_and_tries_no_api)
{
    // Host and port name a camera too: the URI wins and nothing reaches it.
    const auto result = tool.run({"--general_uri", camera.rtsp_url(), "--host", "127.0.0.1", "--port",
                                  std::to_string(camera.http().port()), "--do_audio", "0", "--do_video", "0",
                                  "--do_imaging", "0", "--do_ptz", "0"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "---\n"
                          "Device Information:\n"
                          "  Ok:\n"
                          "    Manufacturer: \n"
                          "    Model: \n"
                          "    Firmware Version: \n"
                          "    Serial Number: \n"
                          "\n"
                          "...\n");
    EXPECT_EQ(camera.http().request_count(), 0u);
    EXPECT_TRUE(camera.rtsp().requests().empty());
    const std::string log = tool.read("obk_test.log");
    EXPECT_FALSE(contains(log, "Trying ")) << log;
    EXPECT_TRUE(contains(log, "Orbisk::General_Device::General_Device: Initializing")) << log;
}

TEST_F(Tool_General_Uri, with_a_scheme_the_device_does_not_take_ends_before_the_report)
{
    const auto result = tool.run({"--general_uri", "https://127.0.0.1:1/video", "--do_ptz", "0"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_EQ(result.err, "Assertion violation\n");
}

// One stream from the test camera, saved and sampled: the report's totals
// and rates, the files beside the program, and the lines on stderr.
struct Stream_Case {
    const char* name;
    bool http;
    bool tcp;
};

class Tool_Streams : public Tool_General_Uri, public testing::WithParamInterface<Stream_Case> {};

TEST_P(Tool_Streams, report_totals_and_rates_and_save_the_frames_their_index_and_the_plot)
{
    const Stream_Case c = GetParam();
    const auto result = tool.run({"--general_uri", c.http ? camera.http_url() : camera.rtsp_url(), "--do_ptz",
                                  "0", "--n_seconds", "60", "--n_frames", "3", "--save_data", "1",
                                  "--save_stat", "1", "--tcp", c.tcp ? "1" : "0"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out.rfind("---\nDevice Information:\n", 0), 0u) << result.out;
    EXPECT_TRUE(result.out.size() > 4 && result.out.compare(result.out.size() - 5, 5, "\n...\n") == 0)
        << result.out;
    EXPECT_FALSE(contains(result.out, "Error:")) << result.out;
    EXPECT_TRUE(contains(result.out, "Video Streams:\n  - Source: *")) << result.out;

    Reported_Stream stream;
    ASSERT_TRUE(test_support::read_reported_stream(result.out, stream)) << result.out;
    EXPECT_GT(stream.total_frames, 0u);
    EXPECT_GT(stream.total_octets, 0u);
    EXPECT_GT(stream.frame_rate_mean, 0);
    EXPECT_GE(stream.frame_rate_stdev, 0);
    EXPECT_GT(stream.octet_rate_mean, 0);
    EXPECT_GE(stream.octet_rate_stdev, 0);
    test_support::expect_saved_stream(tool, "video", "0", "0", stream);

    EXPECT_TRUE(contains(result.err, "**** Media session started ****\n")) << result.err;
    // The progress line of the first sample, whose percentage has a value
    // only where RTP reception statistics exist.
    const std::regex progress(c.http ? R"(\r +\d+\.\d{3} .* f/s .*/s +\d+ .*   n/a %)"
                                     : R"(\r +\d+\.\d{3} .* f/s .*/s +\d+ .* +\d+\.\d %)");
    EXPECT_TRUE(std::regex_search(result.err, progress)) << result.err;

    if (!c.http) {
        const std::vector<std::string> transports = camera.rtsp().setup_transports();
        ASSERT_EQ(transports.size(), 1u) << "only the video of the stream is set up";
        EXPECT_EQ(contains(transports[0], "RTP/AVP/TCP"), c.tcp) << transports[0];
        EXPECT_TRUE(camera.rtsp().wait_for("TEARDOWN")) << "the stream ends before the run";
    }
}

INSTANTIATE_TEST_SUITE_P(Test_Camera, Tool_Streams,
                         testing::Values(Stream_Case{"rtsp_over_udp", false, false},
                                         Stream_Case{"rtsp_over_tcp", false, true},
                                         Stream_Case{"http_multipart", true, false}),
                         [](const testing::TestParamInfo<Stream_Case>& info) { return info.param.name; });

// --- a device from the device manager ---------------------------------------------

TEST_F(Tool_Run, camera_that_no_driver_recognises_ends_with_couldnt_create_device)
{
    Fake_Http_Camera camera; // 404 to every request
    const auto result = run_against(camera, "pw-secret");
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, "Couldn't create device\n");
    EXPECT_TRUE(result.out.empty()) << result.out;

    const std::string log = tool.read("obk_test.log");
    const std::string port = std::to_string(camera.port());
    for (const char* api : {"Hunt", "Edimax", "ONVIF", "ONVIFv2", "PSIA"})
        EXPECT_TRUE(contains(log, std::string("Trying ") + api + " for endpoint 127.0.0.1:" + port + "..."))
            << api << '\n'
            << log;
    EXPECT_TRUE(contains(log, "No device could be created for 127.0.0.1:" + port)) << log;
    EXPECT_FALSE(contains(log, "pw-secret"));
}

TEST_F(Tool_Run, camera_refusing_the_credentials_ends_the_search_not_authenticated)
{
    Fake_Http_Camera camera;
    test_support::Auth_Config auth;
    auth.username = "admin";
    auth.password = "right-password";
    camera.require_auth(auth);
    const auto result = run_against(camera, "pw-wrong");
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.err, "No authentication information found\n");
    EXPECT_TRUE(result.out.empty()) << result.out;

    const std::string log = tool.read("obk_test.log");
    const std::string port = std::to_string(camera.port());
    // The first driver that asks the camera meets the refusal, whichever family it is.
    const std::size_t refusal = log.find("Not authenticated, error message");
    ASSERT_NE(refusal, std::string::npos) << log;
    EXPECT_TRUE(contains(log, " for endpoint 127.0.0.1:" + port + "...")) << log;
    EXPECT_EQ(log.find("Trying ", refusal), std::string::npos) << "the search goes on after a refusal";
    EXPECT_FALSE(contains(log, "No device could be created"));
    EXPECT_FALSE(contains(log, "pw-wrong"));
}

} // namespace

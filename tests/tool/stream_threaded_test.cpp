// Threaded: also run under ThreadSanitizer.
// Runs GStreamer.
// One short obk_test run over RTSP from the test camera: in the
// ThreadSanitizer build the program itself is instrumented, and any race it
// reports ends it with a failure status (halt_on_error).
#include "stream_report.h"
#include "test_camera.h"
#include "tool_copy.h"

#include <gtest/gtest.h>

namespace {

TEST(Tool_Stream_Threads, an_rtsp_stream_saved_and_sampled_runs_clean)
{
    test_support::Test_Camera camera;
    test_support::Tool_Copy tool;
    const auto result = tool.run({"--general_uri", camera.rtsp_url(), "--do_ptz", "0", "--n_seconds", "60",
                                  "--n_frames", "3", "--save_data", "1", "--save_stat", "1"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err.find("ThreadSanitizer"), std::string::npos) << result.err;
    test_support::Reported_Stream stream;
    ASSERT_TRUE(test_support::read_reported_stream(result.out, stream)) << result.out;
    EXPECT_GT(stream.total_frames, 0u);
    test_support::expect_saved_stream(tool, "video", "0", "0", stream);
}

} // namespace

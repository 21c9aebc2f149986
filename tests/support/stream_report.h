#ifndef OBK_TESTS_STREAM_REPORT_H
#define OBK_TESTS_STREAM_REPORT_H

#include "tool_copy.h"

#include <cstdint>
#include <string>

namespace test_support {

// The results of one stream as obk_test's report gives them.
struct Reported_Stream {
    std::uint64_t total_frames = 0;
    std::uint64_t total_octets = 0;
    double frame_rate_mean = 0;
    double frame_rate_stdev = 0;
    double octet_rate_mean = 0;
    double octet_rate_stdev = 0;
};

// The first stream's "Ok:" block of the report; false when the report has
// none.
bool read_reported_stream(const std::string& report, Reported_Stream& stream);

// Checks (as test expectations) the files that --save_data and --save_stat
// wrote for the pair of tokens: the index lists every frame of the raw file
// back to back, so the raw file is as long as the last entry's offset plus
// its size and as the reported total; the gnuplot script has its data block.
void expect_saved_stream(const Tool_Copy& tool, const std::string& kind, const std::string& source_token,
                         const std::string& config_token, const Reported_Stream& reported);

} // namespace test_support

#endif

/*
 * Reads one stream's figures from obk_test's text report and checks the files saved for that
 * stream against them. read_reported_stream finds the first indented "Ok:" block with a regular
 * expression and fills a Reported_Stream. expect_saved_stream then uses its totals to check the
 * raw file, its metadata index and the gnuplot script.
 */
#include "stream_report.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace test_support {

bool read_reported_stream(const std::string& report, Reported_Stream& stream)
{
    // The block must start at a line break followed by six spaces and "Ok:". Lines indented eight
    // spaces before "Total Frames" are skipped lazily, so the first block's figures are taken. The
    // two rate groups must follow in this order with this exact indentation.
    static const std::regex block(R"(\n      Ok:\n(?:        .*\n)*?)"
                                  R"(        Total Frames: (\d+)\n)"
                                  R"(        Total Octets: (\d+)\n)"
                                  R"(        Frame Rate:\n)"
                                  R"(          Mean: (\S+)\n)"
                                  R"(          Stdev: (\S+)\n)"
                                  R"(        Octet Rate:\n)"
                                  R"(          Mean: (\S+)\n)"
                                  R"(          Stdev: (\S+)\n)");
    std::smatch match;
    if (!std::regex_search(report, match, block))
        return false;
    // Groups 1 and 2 hold digits only; groups 3 to 6 are any non-blank text, and stod throws
    // std::invalid_argument when one does not begin with a number.
    stream.total_frames = std::stoull(match[1]);
    stream.total_octets = std::stoull(match[2]);
    stream.frame_rate_mean = std::stod(match[3]);
    stream.frame_rate_stdev = std::stod(match[4]);
    stream.octet_rate_mean = std::stod(match[5]);
    stream.octet_rate_stdev = std::stod(match[6]);
    return true;
}

void expect_saved_stream(const Tool_Copy& tool, const std::string& kind, const std::string& source_token,
                         const std::string& config_token, const Reported_Stream& reported)
{
    const std::string stem = "obk_test-" + kind + "-" + source_token + "-" + config_token;
    // ASSERT_TRUE returns from this function on failure, so nothing below reads a missing file.
    ASSERT_TRUE(tool.exists(stem + ".raw"));
    ASSERT_TRUE(tool.exists(stem + ".metadata"));
    ASSERT_TRUE(tool.exists(stem + ".gnuplot"));

    const std::string raw = tool.read(stem + ".raw");
    std::istringstream index(tool.read(stem + ".metadata"));
    std::string header;
    std::getline(index, header);
    // rfind from position 0 only tests whether the first line starts with "# ".
    EXPECT_EQ(header.rfind("# ", 0), 0u) << header;
    std::uint64_t offset = 0, size = 0, expected_offset = 0, entries = 0;
    // Each entry must start where the previous one ended: entries (0, 100) and (100, 50) leave
    // expected_offset at 150, so the raw file must be 150 bytes long.
    while (index >> offset >> size) {
        EXPECT_EQ(offset, expected_offset) << "entry " << entries;
        expected_offset = offset + size;
        ++entries;
    }
    // Reading stops at end of file or at a token that is not a number, and only the first sets
    // eof.
    EXPECT_TRUE(index.eof()) << "the index holds something else than offsets and sizes";
    EXPECT_EQ(entries, reported.total_frames);
    EXPECT_EQ(raw.size(), expected_offset);
    EXPECT_EQ(raw.size(), reported.total_octets);

    const std::string plot = tool.read(stem + ".gnuplot");
    EXPECT_EQ(plot.rfind("set title \"", 0), 0u) << plot;
    // The script must end with "# begin", one or more lines of three non-blank fields and two
    // integers, then "end" as the very last line.
    static const std::regex data_block(R"(\n# begin\n(\S+ \S+ \S+ \d+ \d+\n)+end\n$)");
    EXPECT_TRUE(std::regex_search(plot, data_block)) << plot;
}

} // namespace test_support

/*
 * Checks the one line the log listener writes per message: a level letter, a timestamp, the source
 * followed by ':', and the text with control characters escaped. Without a stream the listener
 * writes nothing and does not throw. A last test checks that program_file_name swaps or adds the
 * extension on the global program_path, and where scripts_folder_for puts the scripts folder.
 */
#include "log_file_listener.h"
#include "program_path.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

struct Line_Case {
    int level;
    const char* source;
    const char* text;
    const char* pattern; // of the line without its time
};

void PrintTo(const Line_Case& c, std::ostream* out)
{
    *out << c.pattern;
}

class Log_Line : public testing::TestWithParam<Line_Case> {};

TEST_P(Log_Line, has_letter_time_source_and_escaped_text)
{
    std::ostringstream out;
    Log_Message_Listener listener;
    listener.set_stream(&out);
    const auto& c = GetParam();
    listener.on_message(Orbisk::Log_Message(c.level, c.source, c.text));

    // The time may have six fractional digits or none. Group 4 is everything after it, so the
    // letter and the rest are compared while the clock is ignored.
    static const std::regex line(
        R"(([A-Z?]) (\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{6})?) (.*)\n)");
    std::smatch match;
    const std::string written = out.str();
    ASSERT_TRUE(std::regex_match(written, match, line)) << written;
    EXPECT_EQ(match[1].str() + " " + match[4].str(), c.pattern);
}

// Levels 1 to 6 give E, W, N, I, D and T, and levels 0 and 7 give '?'. Newlines, carriage returns
// and other control bytes, in the text or in the source, are written as backslash escapes, so each
// message stays on one line.
INSTANTIATE_TEST_SUITE_P(
    Table, Log_Line,
    testing::Values(Line_Case{1, "", "failed", "E : failed"},
                    Line_Case{2, "ONVIF", "w", "W ONVIF: w"},
                    Line_Case{3, "", "n", "N : n"},
                    Line_Case{4, "", "Logging", "I : Logging"},
                    Line_Case{5, "libonvif", "d", "D libonvif: d"},
                    Line_Case{6, "", "Finalizing", "T : Finalizing"},
                    Line_Case{7, "", "odd", "? : odd"},
                    Line_Case{0, "", "zero", "? : zero"},
                    Line_Case{4, "", "two\nlines\r\x01 end", "I : two\\nlines\\r\\x01 end"},
                    Line_Case{4, "bad\nsource", "x", "I bad\\nsource: x"}));

TEST(Log_File_Listener, without_stream_writes_nothing)
{
    Log_Message_Listener listener;
    // No set_stream was called, so there is nowhere to write: the message is dropped without an
    // exception.
    EXPECT_NO_THROW(listener.on_message(Orbisk::Log_Message(4, "", "x")));
}

TEST(Program_File_Name, replaces_or_appends_the_extension)
{
    // program_path is a global. It is saved here and put back afterwards so later tests see the
    // real path.
    const std::string saved = program_path;
    program_path = "/opt/tools/bin/obk_test";
    EXPECT_EQ(program_file_name("log"), "/opt/tools/bin/obk_test.log");
    program_path = "/opt/tools/bin/obk_test.exe";
    EXPECT_EQ(program_file_name("log"), "/opt/tools/bin/obk_test.log");
    // A dot in a folder name is not taken as the start of an extension.
    program_path = "/opt/to.ols/bin/obk_test";
    EXPECT_EQ(program_file_name("log"), "/opt/to.ols/bin/obk_test.log");
    program_path = saved;
    // From a program in /opt/tools/bin, this goes up to /opt/tools and into libdata/libobk.
    EXPECT_EQ(scripts_folder_for("/opt/tools/bin/obk_test"), "/opt/tools/libdata/libobk");
}

} // namespace

/*
 * Tests the CGI answer parsers of the UIC, MOBOTIX and Samsung clients and the shared
 * Response_Parser that a Response_Format configures. Each test feeds an answer text to a parser,
 * either as an istringstream or through an Answer_Reader, and turns the filled Property_List into
 * ordered name/value pairs. It then compares those pairs, and sometimes the messages caught by
 * Log_Capture, with the expected outcome. The UIC cases also compare the display text of any Poco
 * exception, so they show both what was stored and how the parse ended.
 */
#include "drivers/cgi/response_parser.h"
#include "drivers/mobotix/client.h"
#include "drivers/samsung/client.h"
#include "drivers/uic/client.h"

#include "cgi_camera.h"
#include "log_capture.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace Orbisk;
using test_support::Log_Capture;

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keeps the list's iteration order, so a single EXPECT_EQ checks both the stored values and their
// order, and a failure prints the whole list.
Pairs pairs_of(const Property_List& list)
{
    Pairs pairs;
    for (const Property& property : list)
        pairs.emplace_back(property.name, property.value);
    return pairs;
}

// --- the UIC form ------------------------------------------------------------------------------

struct Uic_Case {
    // The name generator at the end of the suite uses this as the test name, so it may hold only
    // letters, digits and underscores.
    const char* name;
    std::string answer;
    Pairs stored;
    std::string failure; // the exception's display text; empty when none
};

class Uic_Response : public testing::TestWithParam<Uic_Case> {};

TEST_P(Uic_Response, stores_the_parameters_before_any_failing_line)
{
    // The base Poco::Exception is caught so that ProtocolException and RuntimeException texts are
    // compared alike. The result is checked after a throw too, which shows that lines before the
    // failing one stay stored.
    const Uic_Case& c = GetParam();
    std::istringstream in(c.answer);
    Property_List result;
    // Stays empty when nothing throws, matching the empty failure text of the cases that parse
    // through.
    std::string failure;
    try {
        UIC::Client::response_to_parameter_map(in, result);
    } catch (const Poco::Exception& e) {
        failure = e.displayText();
    }
    EXPECT_EQ(failure, c.failure);
    EXPECT_EQ(pairs_of(result), c.stored);
}

// Worked case: in A="x="y"" the name takes the last =" that still leaves a closing quote at the
// end, giving name A="x and value y". In the two "short" cases, 100 characters of the camera's
// text are quoted: 6 raw characters (B=, ESC, [2J) plus 94 x, and 4 raw characters plus 96 x. The
// escape sequence grows in the output, but the kept count is taken on the raw text.
INSTANTIATE_TEST_SUITE_P(
    Uic, Uic_Response,
    testing::Values(
        Uic_Case{
            "root_prefix_is_dropped", "root.Brand.Brand=\"Alinking\"\n", {{"Brand.Brand", "Alinking"}}, ""},
        Uic_Case{"without_root_prefix", "Brand.Brand=\"x\"\n", {{"Brand.Brand", "x"}}, ""},
        Uic_Case{"empty_value", "A=\"\"\n", {{"A", ""}}, ""}, Uic_Case{"ok_lines_only", "OK\nok\n\n", {}, ""},
        Uic_Case{"crlf_lines", "A=\"1\"\r\nOK\r\n\r\nB=\"2\"\r\n", {{"A", "1"}, {"B", "2"}}, ""},
        Uic_Case{"last_line_without_end", "A=\"1\"\nB=\"2\"", {{"A", "1"}, {"B", "2"}}, ""},
        Uic_Case{"a_name_again_keeps_the_later_value", "A=\"1\"\na=\"2\"\n", {{"A", "2"}}, ""},
        Uic_Case{"value_with_quotes_and_equals", "A=\"x=\"y\"\"\n", {{"A=\"x", "y\""}}, ""},
        Uic_Case{"unquoted_value_is_unexpected",
                 "A=\"1\"\nB=2\nC=\"3\"\n",
                 {{"A", "1"}},
                 "Protocol error: Unexpected UIC response line: B=2"},
        Uic_Case{"failure_line_anywhere",
                 "A=\"1\"\nerror 7, Request failed: no such group\n",
                 {{"A", "1"}},
                 "Runtime exception: Request failed: no such group"},
        Uic_Case{"failure_needs_a_blank",
                 "Request failed:x\n",
                 {},
                 "Protocol error: Unexpected UIC response line: Request failed:x"},
        Uic_Case{"failure_marker_at_the_end_of_a_line_is_unexpected",
                 "Request failed:\n",
                 {},
                 "Protocol error: Unexpected UIC response line: Request failed:"},
        // The white space after the marker may be all the line holds, a CR line end included.
        Uic_Case{"failure_without_a_message", "Request failed: \n", {}, "Runtime exception: Request failed"},
        Uic_Case{"failure_marker_before_a_crlf_line_end",
                 "A=\"1\"\r\nRequest failed:\r\n",
                 {{"A", "1"}},
                 "Runtime exception: Request failed"},
        Uic_Case{"failure_message_without_the_crlf_line_end",
                 "Request failed: gone \r\n",
                 {},
                 "Runtime exception: Request failed: gone "},
        // Only a CR line end is dropped: other white space stays part of the line.
        Uic_Case{"leading_blank_is_part_of_the_name", " A=\"1\"\n", {{" A", "1"}}, ""},
        Uic_Case{"blank_after_the_closing_quote_is_unexpected",
                 "A=\"1\" \r\n",
                 {},
                 "Protocol error: Unexpected UIC response line: A=\"1\" "},
        Uic_Case{"ok_with_a_blank_is_unexpected",
                 "OK \n",
                 {},
                 "Protocol error: Unexpected UIC response line: OK "},
        Uic_Case{"a_cr_inside_a_line_stays", "A=\"1\r\"\r\n", {{"A", "1\r"}}, ""},
        // The error quotes the start of the camera's text, control characters written out.
        Uic_Case{"unexpected_line_is_quoted_printable_and_short",
                 "B=\x1b[2J" + std::string(200, 'x') + "\n",
                 {},
                 "Protocol error: Unexpected UIC response line: B=\\x1b[2J" + std::string(94, 'x')},
        Uic_Case{"failure_message_is_quoted_printable_and_short",
                 "Request failed: \x1b[2J" + std::string(200, 'x') + "\n",
                 {},
                 "Runtime exception: Request failed: \\x1b[2J" + std::string(96, 'x')}),
    [](const testing::TestParamInfo<Uic_Case>& info) { return std::string(info.param.name); });

TEST(Uic_Response_Log, names_each_parameter_and_reports_other_lines_without_prefix)
{
    // The capture has to exist before parsing, because only messages logged while it lives are
    // collected.
    Log_Capture capture;
    std::istringstream in("root.Brand.Brand=\"Ali\x1bnking\"\nOk\nbad\x01line\n");
    Property_List result;
    EXPECT_THROW(UIC::Client::response_to_parameter_map(in, result), Poco::ProtocolException);
    std::vector<Log_Message> lines;
    for (const Log_Message& message : capture.messages())
        if (message.source == "UIC")
            lines.push_back(message);
    // Filtering by source leaves one message per answer line: the parameter at debug level, the
    // acknowledgement, and the bad line at error level, which is also what makes the parse throw.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, Log_Level::debug);
    EXPECT_EQ(lines[0].text,
              "Orbisk::UIC::Client::response_to_parameter_map: Parameter \"Brand.Brand\", value "
              "\"Ali\\x1Bnking\"");
    // The acknowledgement is logged as "OK", whatever the camera's letter case.
    EXPECT_EQ(lines[1].text, "Orbisk::UIC::Client::response_to_parameter_map: OK");
    EXPECT_EQ(lines[2].level, Log_Level::error);
    EXPECT_EQ(lines[2].text, "Unexpected response line \"bad\\x01line\"");
}

// --- the MOBOTIX form --------------------------------------------------------------------------

struct Mobotix_Case {
    const char* name;
    std::string answer;
    Pairs stored;
};

class Mobotix_Response : public testing::TestWithParam<Mobotix_Case> {};

TEST_P(Mobotix_Response, stores_values_and_the_values_the_camera_accepts)
{
    // The parser is reached through this reader with a plain answer text, so each case states only
    // the text and the expected pairs.
    cgi_test::Answer_Reader<MOBOTIX::Client> reader;
    Property_List result;
    reader.read(GetParam().answer, result);
    EXPECT_EQ(pairs_of(result), GetParam().stored);
}

// The note after "#" and white space is stored as a second property, the name followed by
// "_values". Names starting with '#', 'I' or 'N' are not parameters. A value holding a blank drops
// the whole line. In "qq=1 #2" the hash without white space after it makes the line unreadable, so
// qq is not stored at all.
INSTANTIATE_TEST_SUITE_P(
    Mobotix, Mobotix_Response,
    testing::Values(Mobotix_Case{"value_and_accepted_values",
                                 "size=640x480 # 160x120,320x240,640x480\n",
                                 {{"size", "640x480"}, {"size_values", "160x120,320x240,640x480"}}},
                    Mobotix_Case{"empty_value", "mode=\n", {{"mode", ""}}},
                    Mobotix_Case{
                        "comment_and_capital_n_lines_are_no_parameters", "# comment\nName=value\nIn=1\n", {}},
                    Mobotix_Case{"a_value_with_a_blank_is_ignored", "text=a b\nnext=1\n", {{"next", "1"}}},
                    Mobotix_Case{"the_name_runs_to_the_last_equals_sign_that_leaves_a_value",
                                 "ab=b=c\nxy=y # p=q\n",
                                 {{"ab=b", "c"}, {"xy", "y"}, {"xy_values", "p=q"}}},
                    Mobotix_Case{"comment_needs_white_space_after_the_hash",
                                 "qq=1 #2\nrr=3 #\t4\n",
                                 {{"rr", "3"}, {"rr_values", "4"}}},
                    Mobotix_Case{"trimmed_crlf_lines",
                                 "  aa=1  \r\n\r\nbb=2 # 1,2\r\n",
                                 {{"aa", "1"}, {"bb", "2"}, {"bb_values", "1,2"}}}),
    [](const testing::TestParamInfo<Mobotix_Case>& info) { return std::string(info.param.name); });

TEST(Mobotix_Response_Log, names_each_parameter_with_its_accepted_values_and_nothing_else)
{
    cgi_test::Answer_Reader<MOBOTIX::Client> reader;
    Log_Capture capture;
    Property_List result;
    // Of these four lines, only the first two are parameters. The comment line and the value with
    // a blank must leave no MOBOTIX message at all, which the debug-level check inside the loop
    // also covers.
    reader.read("size=640x480 # 160x120,640x480\nmode=\n# comment\ntext=a b\n", result);
    std::vector<std::string> lines;
    for (const Log_Message& message : capture.messages())
        if (message.source == "MOBOTIX") {
            EXPECT_EQ(message.level, Log_Level::debug);
            lines.push_back(message.text);
        }
    const std::string prefix = "Orbisk::MOBOTIX::`anonymous-namespace'::response_to_parameter_map: ";
    EXPECT_EQ(lines, (std::vector<std::string>{
                         prefix + "Parameter \"size\", value \"640x480\", possible \"160x120,640x480\"",
                         prefix + "Parameter \"mode\", value \"\""}));
}

// --- the Samsung form --------------------------------------------------------------------------

TEST(Samsung_Response, splits_at_the_last_colon_and_notes_other_lines_without_prefix)
{
    cgi_test::Answer_Reader<Samsung::Client> reader;
    Log_Capture capture;
    Property_List result;
    // The answer covers the edge cases at once: the model line is trimmed and loses its CR,
    // "Video.0.Type:a:b" splits at its last colon, "empty:" stores an empty value, the blank line
    // is skipped, and the final line has no line end.
    reader.read(" model: SNB-2000 \r\nno colon\nVideo.0.Type:a:b\nempty:\n\nversion:1.0", result);
    EXPECT_EQ(pairs_of(result),
              (Pairs{{"model", "SNB-2000"}, {"Video.0.Type:a", "b"}, {"empty", ""}, {"version", "1.0"}}));
    std::vector<Log_Message> notes;
    for (const Log_Message& message : capture.messages())
        if (message.source == "Samsung" && message.level == Log_Level::notice)
            notes.push_back(message);
    // Only "no colon" draws a notice, so the empty line is skipped without one.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].text, "Ignoring unexpected response line \"no colon\"");
    EXPECT_TRUE(capture.contains("Orbisk::Samsung::`anonymous-namespace'::response_to_parameter_map: "
                                 "Parameter \"model\", value \"SNB-2000\""));
}

// --- other forms of the frame ------------------------------------------------------------------

CGI::Response_Format lenient_format()
{
    // unmatched_before and unmatched_after wrap the quoted line, so "no pair here" is logged as:
    // Orbisk::Vendor::parse: Response line "no pair here" ignored.
    CGI::Response_Format format;
    format.log_source = "Vendor";
    format.function = "Orbisk::Vendor::parse";
    format.unmatched_before = "Response line ";
    format.unmatched_after = " ignored";
    return format;
}

TEST(Response_Parser, skips_unmatched_lines_with_the_vendors_note)
{
    Log_Capture capture;
    const CGI::Response_Parser parser(lenient_format());
    // The default format trims lines, so "  a=1  " gives a and 1. As in the other forms, "b=2=3"
    // splits at its last equals sign, giving name b=2 and value 3.
    std::istringstream in("  a=1  \nno pair here\nb=2=3\n");
    Property_List result;
    parser.parse(in, result);
    EXPECT_EQ(pairs_of(result), (Pairs{{"a", "1"}, {"b=2", "3"}}));
    EXPECT_TRUE(capture.contains("Orbisk::Vendor::parse: Response line \"no pair here\" ignored"));
}

TEST(Response_Parser, untrimmed_lines_keep_their_blanks_and_skip_a_lone_carriage_return)
{
    CGI::Response_Format format = lenient_format();
    // Turning trim off is the only change from the lenient format, so any difference in the result
    // comes from trimming alone.
    format.trim = false;
    const CGI::Response_Parser parser(format);
    // A lone "\r" line yields no pair here, and the blanks around 1 stay part of the value.
    std::istringstream in("a= 1 \n\r\n");
    Property_List result;
    parser.parse(in, result);
    EXPECT_EQ(pairs_of(result), (Pairs{{"a", " 1 "}}));
}

} // namespace

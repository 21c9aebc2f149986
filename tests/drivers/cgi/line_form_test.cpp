// The vendors' parameter lines are read by scans, not by regular expressions; these tests hold each vendor's
// parser to the expression its lines were matched with before: every line of the vendor's characters up to
// a few characters long, and a table of lines that test greedy names, optional prefixes, quotes and white
// space, must give the same parameter (or none) as the expression gives.
#include "vendor_readers.h"

#include "drivers/cgi/line_form.h"

#include "log_capture.h"

#include <Poco/Exception.h>
#include <Poco/RegularExpression.h>
#include <Poco/String.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <sstream>

namespace {

using namespace Orbisk;
using cgi_test::Reader;
using test_support::Log_Capture;

struct Vendor {
    const char* name;
    Reader read;
    // The log source and the prefix of the parser's lines.
    std::string log_source;
    std::string function;
    // The expression the vendor's lines were matched with (two groups), and for noted lines the one tried
    // first (three groups), with the word that introduces the note in the log.
    std::string expression;
    std::string noted_expression;
    // The characters that matter to the expression; lines of up to `length` of them are tried, each also
    // behind "root." when the vendor drops that prefix.
    std::string alphabet;
    std::size_t length;
    bool prefixed = false;
    // How lines reach the expression: trimmed at both ends, or (Hunt) without any white space at all, as
    // entries between "<br>" markers.
    bool trims = true;
    bool entries = false;
    // A line of no parameter throws instead of being skipped.
    bool throws = false;
    // Untrimmed lines lose a CR at their end (a CRLF line end).
    bool crlf_line_ends = false;
};

std::string escaped(const std::string& text)
{
    std::ostringstream out;
    out << Escaped{text};
    return out.str();
}

std::string parameter_log_line(const Vendor& vendor, const std::vector<std::string>& groups)
{
    std::string text =
        vendor.function + ": Parameter \"" + escaped(groups[1]) + "\", value \"" + escaped(groups[2]) + "\"";
    if (groups.size() == 4)
        text += ", possible \"" + escaped(groups[3]) + "\"";
    return text;
}

std::string as_read(const Vendor& vendor, const std::string& line)
{
    if (vendor.entries) {
        std::string entry;
        for (char c : line)
            if (!std::isspace(static_cast<unsigned char>(c)))
                entry += c;
        return entry;
    }
    if (vendor.trims)
        return Poco::trim(line);
    if (vendor.crlf_line_ends && !line.empty() && line.back() == '\r')
        return line.substr(0, line.size() - 1);
    return line;
}

bool split(const Poco::RegularExpression& expression, const std::string& line, std::size_t groups,
           std::vector<std::string>& strings)
{
    strings.clear();
    return expression.split(line, strings) == static_cast<int>(groups + 1) && strings.size() == groups + 1;
}

// What the vendor's expressions make of lines.
class Reference {
public:
    explicit Reference(const Vendor& vendor)
        : vendor_(vendor), expression_(vendor.expression),
          noted_(vendor.noted_expression.empty() ? nullptr
                                                 : new Poco::RegularExpression(vendor.noted_expression))
    {
    }

    // The parameter log line that the expressions give the line, or an empty text when they give none.
    std::string log_line(const std::string& line) const
    {
        const std::string read = as_read(vendor_, line);
        std::vector<std::string> strings;
        if (read.empty())
            return std::string();
        if (noted_ && split(*noted_, read, 3, strings))
            return parameter_log_line(vendor_, strings);
        if (split(expression_, read, 2, strings))
            return parameter_log_line(vendor_, strings);
        return std::string();
    }

private:
    const Vendor& vendor_;
    Poco::RegularExpression expression_;
    std::unique_ptr<Poco::RegularExpression> noted_;
};

bool is_parameter_line(const Vendor& vendor, const Log_Message& message)
{
    const std::string start = vendor.function + ": Parameter \"";
    return message.source == vendor.log_source && message.text.compare(0, start.size(), start) == 0;
}

// A parameter line with a name of its own, that no tried line shares. Its log line also keeps two tried
// lines that log the same text apart, which the log would count as one repeated line.
std::string sentinel(const Vendor& vendor, std::size_t i)
{
    // The colon forms are those whose name group a colon follows.
    const char separator = vendor.expression.find("):") != std::string::npos ? ':' : '=';
    const std::string value = vendor.expression.find('"') != std::string::npos ? "\"1\"" : "1";
    return "Z" + std::to_string(i) + separator + value;
}

// The parameter log line that the vendor's parser gives each line, or an empty text. Lines go in one
// answer, each after a sentinel that marks where its log lines start; a parser that throws on a line of
// no parameter reads each line, after its sentinel, alone.
std::vector<std::string> parsed_log_lines(const Vendor& vendor, const Reference& reference,
                                          const std::vector<std::string>& lines)
{
    std::vector<std::string> parsed(lines.size());
    Log_Capture capture;
    const std::string end_of_line = vendor.entries ? "<br>" : "\n";
    std::string answer;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        answer += sentinel(vendor, i) + end_of_line + lines[i] + end_of_line;
        if (vendor.throws) {
            Property_List result;
            try {
                vendor.read(answer, result);
            } catch (const Poco::RuntimeException&) {
                EXPECT_EQ(std::distance(result.begin(), result.end()), 1) << escaped(lines[i]);
            }
            answer.clear();
        }
    }
    if (!vendor.throws) {
        Property_List result;
        vendor.read(answer, result);
    }
    std::size_t next = 0;
    for (const Log_Message& message : capture.messages()) {
        if (!is_parameter_line(vendor, message))
            continue;
        if (next < lines.size() && message.text == reference.log_line(sentinel(vendor, next)))
            ++next;
        else if (next == 0 || !parsed[next - 1].empty())
            ADD_FAILURE() << "unexpected log line " << message.text;
        else
            parsed[next - 1] = message.text;
    }
    EXPECT_EQ(next, lines.size()) << "sentinels logged";
    return parsed;
}

std::vector<std::string> lines_of(const std::string& alphabet, std::size_t length)
{
    std::vector<std::string> lines{std::string()};
    for (std::size_t first = 0, end = 1, size = 1; size <= length; ++size) {
        for (std::size_t i = first; i < end; ++i)
            for (char c : alphabet)
                lines.push_back(lines[i] + c);
        first = end;
        end = lines.size();
    }
    return lines;
}

void expect_expression_outcomes(const Vendor& vendor, const std::vector<std::string>& lines)
{
    const Reference reference(vendor);
    const std::vector<std::string> parsed = parsed_log_lines(vendor, reference, lines);
    std::size_t differences = 0;
    for (std::size_t i = 0; i < lines.size() && differences < 10; ++i) {
        const std::string expected = reference.log_line(lines[i]);
        if (parsed[i] != expected) {
            ++differences;
            ADD_FAILURE() << vendor.name << " line \"" << escaped(lines[i]) << "\": parsed \"" << parsed[i]
                          << "\", expression \"" << expected << '"';
        }
    }
}

class Vendor_Lines : public testing::TestWithParam<Vendor> {};

TEST_P(Vendor_Lines, every_short_line_reads_as_the_expression_reads_it)
{
    std::vector<std::string> lines = lines_of(GetParam().alphabet, GetParam().length);
    const std::size_t count = lines.size();
    for (std::size_t i = 0; GetParam().prefixed && i < count; ++i)
        lines.push_back("root." + lines[i]);
    expect_expression_outcomes(GetParam(), lines);
}

TEST_P(Vendor_Lines, tricky_lines_read_as_the_expression_reads_them)
{
    expect_expression_outcomes(GetParam(), {"root.a=b",
                                            "root.=b",
                                            "root.a=",
                                            "root.=",
                                            "root.",
                                            "rooT.a=b",
                                            "root.root.a=b",
                                            "root.a",
                                            "a=b=c",
                                            "a==",
                                            "==a",
                                            "=a",
                                            "a=",
                                            "=",
                                            "a==b",
                                            "ab=cd=",
                                            "a b=c d",
                                            " a = b ",
                                            "a=\"b\"",
                                            "a=\"b",
                                            "a=b\"",
                                            "a=\"\"",
                                            "a=\"",
                                            "a=\"=\"",
                                            "a=\"b\"c\"",
                                            "a=\"b\"=\"c\"",
                                            "a=\"b\"=c",
                                            "a='b'",
                                            "a='b",
                                            "a=b'",
                                            "a=''",
                                            "a='",
                                            "a='b'c'",
                                            "a='b=c'",
                                            "a=\"b=c\"",
                                            "a:b",
                                            "a:b:c",
                                            ":a",
                                            "a:",
                                            "::",
                                            "a: b",
                                            "a:\t\v\f b",
                                            "a:\xA0"
                                            "b",
                                            "a::b",
                                            "a :b",
                                            "a=b # c",
                                            "aa=b # c",
                                            "aa=b #c",
                                            "aa=b#\tc",
                                            "aa=b\t# c",
                                            "aa=b \t # c # d",
                                            "aa=b c # d",
                                            "aa= # c",
                                            "aa=b=c # d=e",
                                            "aa=b # c=d e",
                                            "aa=b c=d # e",
                                            "aa=# c",
                                            "aa=b #",
                                            "aa=b # ",
                                            "Na=b",
                                            "Ia=b",
                                            "#a=b",
                                            "a#=b",
                                            "xa=b\x01"
                                            "c",
                                            "a\x01=b",
                                            "a=b\rc",
                                            "a\r=b",
                                            std::string("a\0b=c\0d", 7),
                                            std::string("\0=\0", 3),
                                            "a=\xFF\xFE",
                                            "\xC3\xA9=\xC3\xA9",
                                            "Request failed: no",
                                            "a=\"x\" Request failed: no",
                                            "x=y=y=y=y=y=y=y=y",
                                            "x=y=y=y=y #y=y # y",
                                            "<html><body>no parameters</body></html>"});
}

INSTANTIATE_TEST_SUITE_P(
    Vendors, Vendor_Lines,
    testing::Values(
        Vendor{"UIC", cgi_test::uic_reader(), "UIC", "Orbisk::UIC::Client::response_to_parameter_map",
               "(?:root\\.)?(.+)=\"(.*)\"$", "", "a=\" \r", 5, true, false, false, true, true},
        Vendor{"Truen", cgi_test::truen_reader(), "Truen",
               "Orbisk::Truen::`anonymous-namespace'::response_to_parameter_map", "(?:root\\.)?(.+)=(.+)", "",
               "a= ", 6, true, true, false, true},
        Vendor{"TRENDnet", cgi_test::trendnet_reader(), "TRENDnet",
               "Orbisk::TRENDnet::`anonymous-namespace'::response_to_parameter_map", "^(.+)='?(.*?)'?$", "",
               "a=' ", 6},
        Vendor{"Samsung", cgi_test::samsung_reader(), "Samsung",
               "Orbisk::Samsung::`anonymous-namespace'::response_to_parameter_map", "(.+):\\s*(.*)", "",
               "a: \t\v", 5},
        Vendor{"PocketNet", cgi_test::pocketnet_reader(), "PocketNet",
               "Orbisk::PocketNet::{anonymous}::response_to_parameter_map", "^(.+)=\"?(.*?)\"?$", "", "a=\" ",
               6},
        Vendor{"i-Pro", cgi_test::i_pro_reader(), "Panasonic.i_Pro",
               "Orbisk::Panasonic::i_Pro::Client::response_to_parameter_map", "(.+)=(.*)", "", "a= ", 7},
        Vendor{"MOBOTIX", cgi_test::mobotix_reader(), "MOBOTIX",
               "Orbisk::MOBOTIX::`anonymous-namespace'::response_to_parameter_map", "^([^#IN].+)=([^# ]*)$",
               "^([^#IN].+)=([^# ]*)\\s*#\\s(.*)$", "a=# ", 6},
        Vendor{"LG", cgi_test::lg_reader(), "LG", "Orbisk::LG::{anonymous}::response_to_parameter_map",
               "^(.+?):(.*?)$", "", "a: ", 7},
        Vendor{"Hunt", cgi_test::hunt_reader(), "Hunt", "Orbisk::Hunt::{anonymous}::parse_response",
               "^([^=]*)=(.*)$", "", "a= ", 7, false, true, true},
        Vendor{"Edimax", cgi_test::edimax_reader(), "Edimax",
               "Orbisk::Edimax::{anonymous}::response_to_parameter_map", "(?:root\\.)?(.+)=(.*)", "",
               "a= ", 7, true}),
    [](const testing::TestParamInfo<Vendor>& info) {
        std::string name = info.param.name;
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

// --- the failure line of the UIC form ------------------------------------------------------------------

TEST(Failure_Line, is_recognised_where_the_expression_recognises_it)
{
    const Poco::RegularExpression expression("Request failed:\\s+(.*)");
    for (const std::string line :
         {"Request failed: gone", "x Request failed:\t\tgone away", "Request failed:", "Request failed:x",
          "Request failed:xRequest failed: second", "request failed: case", "Request failed: ",
          "Request failed:\v\fgone", "a=\"1\" Request failed: Request failed: twice", "Request failed:\r",
          "Request failed: \r", "Request failed:\r\r", "Request failed: gone \r", " Request failed: gone ",
          "Request failed:\rgone\r", "Request failed:x\r", "Request failed:xRequest failed:\r"}) {
        // The parser reads its lines as they are; the camera's message is the expression's less the CR
        // that ends a CRLF line.
        std::vector<std::string> strings;
        const bool matches = expression.split(line, strings) == 2;
        if (matches && !line.empty() && line.back() == '\r' && !strings[1].empty())
            strings[1].pop_back();
        std::istringstream in(line + "\n");
        Property_List result;
        std::string failure;
        try {
            UIC::Client::response_to_parameter_map(in, result);
        } catch (const Poco::ProtocolException&) {
        } catch (const Poco::RuntimeException& e) {
            failure = e.displayText();
        }
        const std::string expected =
            !matches ? ""
                     : "Runtime exception: Request failed" + (strings[1].empty() ? "" : ": " + strings[1]);
        EXPECT_EQ(failure, expected) << escaped(line);
    }
}

// --- the forms themselves -----------------------------------------------------------------------------

TEST(Line_Form, reads_name_value_and_note)
{
    CGI::Line_Form form = CGI::name_value_line(CGI::Value_Form::word);
    form.min_name_size = 2;
    CGI::Parameter_Line parameter;
    ASSERT_TRUE(CGI::read_noted_line(form, "size=640x480 \t# 160x120,640x480", parameter));
    EXPECT_EQ(parameter.name, "size");
    EXPECT_EQ(parameter.value, "640x480");
    EXPECT_EQ(parameter.note, "160x120,640x480");
    ASSERT_TRUE(CGI::read_parameter_line(form, "mode=", parameter));
    EXPECT_EQ(parameter.name, "mode");
    EXPECT_EQ(parameter.value, "");
    EXPECT_EQ(parameter.note, "");
    EXPECT_FALSE(CGI::read_parameter_line(form, "m=1", parameter));
    EXPECT_FALSE(CGI::read_noted_line(form, "size=640x480", parameter));
}

} // namespace

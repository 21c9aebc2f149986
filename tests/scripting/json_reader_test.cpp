/*
 * Checks the JSON Reader: round trips through the Writer, exact failure messages with their line,
 * column and offset, and the split between scan errors and parse errors. It also covers the
 * nesting bound, how offending tokens are quoted, where tokens begin, the limit on text length,
 * and large inputs meant to be read in linear time. read and written wrap Reader::Read and
 * Writer::Write around string streams. The Summary visitor condenses huge values into short text
 * for comparison. The Brackets stream buffer supplies endless '[' bytes to show that reading stops
 * at the depth bound.
 */
#include "scripting/json_reader.h"
#include "scripting/json_writer.h"

#include "repeated.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <vector>

using json::Reader;
using test_support::repeated;

namespace {

// Reads the whole string as one document; any Reader exception propagates to the caller.
json::UnknownElement read(const std::string& text)
{
    json::UnknownElement element;
    std::istringstream in(text);
    Reader::Read(element, in);
    return element;
}

// Serializes with the Writer, so expected texts use its layout: tab indentation and " : " between
// name and value.
std::string written(const json::UnknownElement& element)
{
    std::ostringstream out;
    json::Writer::Write(element, out);
    return out.str();
}

struct Read_Case {
    const char* text;
    const char* written; // the value read, written back
};

class Reads : public testing::TestWithParam<Read_Case> {};

TEST_P(Reads, the_value_of_any_kind)
{
    EXPECT_EQ(written(read(GetParam().text)), GetParam().written);
}

// Some cases trace quirks: "007" reads as 7, "-.5" and "1." are accepted although ".5" is not,
// "\/" becomes "/", and vertical tab and form feed count as whitespace. Values beyond a double's
// range become the largest finite double, written with 20 significant digits, or zero. Multibyte
// UTF-8 and the 0x01 byte pass through unchanged, and member order survives the round trip.
INSTANTIATE_TEST_SUITE_P(
    Documents, Reads,
    testing::Values(Read_Case{"42", "42"}, Read_Case{"true", "true"}, Read_Case{"false", "false"},
                    Read_Case{"null", "null"}, Read_Case{"\"x\"", "\"x\""},
                    Read_Case{" \t\r\n\v\f 7 \n", "7"}, Read_Case{"[]", "[]"}, Read_Case{"{}", "{}"},
                    Read_Case{"007", "7"}, Read_Case{"-2.5e1", "-25"}, Read_Case{"\"a\\/b\"", "\"a/b\""},
                    // Beyond the range of a double: the largest finite
                    // value, or zero.
                    Read_Case{"1e999", "1.7976931348623157081e+308"},
                    Read_Case{"-1E+999", "-1.7976931348623157081e+308"}, Read_Case{"1e-999", "0"},
                    Read_Case{"-.5", "-0.5"}, Read_Case{"1.", "1"}, Read_Case{"1.e2", "100"},
                    Read_Case{"\"\\b\\f\\n\\r\\t\\\"\\\\\"", "\"\\b\\f\\n\\r\\t\\\"\\\\\""},
                    Read_Case{"\"\xc3\xa9\x01\"", "\"\xc3\xa9\x01\""},
                    Read_Case{"{\"b\":1,\"a\":[1,null]}",
                              "{\n\t\"b\" : 1,\n\t\"a\" : [\n\t\t1,\n\t\tnull\n\t]\n}"}));

TEST(Reader, keeps_member_order_and_nests_values)
{
    // "z" comes first in the text although "a" sorts before it, so begin() naming "z" shows
    // insertion order is kept.
    const json::UnknownElement element = read("{\"z\": {\"y\": [true, \"s\"]}, \"a\": 1}");
    const json::Object& object = element;
    ASSERT_EQ(object.size(), 2u);
    EXPECT_EQ(object.begin()->name, "z");
    // UnknownElement converts to typed references, so nested values are reached by casting and
    // calling find at each level.
    const json::Array& array = static_cast<const json::Object&>(object.find("z")->element).find("y")->element;
    EXPECT_EQ(static_cast<const json::String&>(array[1]).value(), "s");
    EXPECT_TRUE(static_cast<const json::Boolean&>(array[0]).value());
}

struct Failure_Case {
    const char* text;
    const char* message;
    // Lines and columns here are zero-based.
    bool scan; // ScanException, else ParseException
    int line;
    int column; // of the scan location or of the parse exception's begin
};

class Fails : public testing::TestWithParam<Failure_Case> {};

TEST_P(Fails, with_the_exact_text_and_where)
{
    const Failure_Case& c = GetParam();
    // The handler that fires decides which kind was thrown, and the case's scan flag must agree
    // with it.
    try {
        read(c.text);
        FAIL() << "no exception for " << c.text;
    } catch (const Reader::ScanException& e) {
        EXPECT_TRUE(c.scan);
        EXPECT_EQ(std::string(e.what()), c.message);
        EXPECT_EQ(e.location.line, c.line);
        EXPECT_EQ(e.location.column, c.column);
    } catch (const Reader::ParseException& e) {
        EXPECT_FALSE(c.scan);
        EXPECT_EQ(std::string(e.what()), c.message);
        EXPECT_EQ(e.begin.line, c.line);
        EXPECT_EQ(e.begin.column, c.column);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, Fails,
    testing::Values(
        Failure_Case{"1 2", "Expected End of token stream; found 2", false, 0, 2},
        Failure_Case{"[1,]", "Unexpected token: ]", false, 0, 3},
        Failure_Case{"{\"a\":1,}", "Unexpected token: }", false, 0, 7},
        Failure_Case{"{1:2}", "Unexpected token: 1", false, 0, 1},
        Failure_Case{"1.2.3", "Unexpected character in NUMBER token: .", false, 0, 0},
        Failure_Case{"1-2", "Unexpected character in NUMBER token: -", false, 0, 0},
        Failure_Case{"+1", "Unexpected character in stream: +", true, 0, 0},
        Failure_Case{".5", "Unexpected character in stream: .", true, 0, 0},
        Failure_Case{"\"\\u0041\"", "Unrecognized escape sequence found in string: \\u", true, 0, 3},
        Failure_Case{"{\"a\":1,\n \"a\":2}", "Duplicate object member token: a", false, 1, 1},
        Failure_Case{"nul", "Expected string: null", true, 0, 3},
        Failure_Case{"nulx", "Expected string: null", true, 0, 4},
        Failure_Case{"truex", "Unexpected character in stream: x", true, 0, 4},
        Failure_Case{"\"open", "Expected string: \"", true, 0, 5},
        Failure_Case{"", "Unexpected end of token stream", false, 0, 0},
        Failure_Case{" \n ", "Unexpected end of token stream", false, 0, 0},
        Failure_Case{"[1,\n  2", "Unexpected end of token stream", false, 1, 2},
        Failure_Case{"[\n\n   @]", "Unexpected character in stream: @", true, 2, 3},
        Failure_Case{":", "Unexpected token: :", false, 0, 0},
        // A number is refused with the next byte of its value: the
        // first one the conversion does not take, or, when what it
        // takes is no number, the first one it cannot use.
        Failure_Case{"1e5e", "Unexpected character in NUMBER token: e", false, 0, 0},
        Failure_Case{"1.5E+2.", "Unexpected character in NUMBER token: .", false, 0, 0},
        Failure_Case{"-", "Unexpected character in NUMBER token: -", false, 0, 0},
        Failure_Case{"--1", "Unexpected character in NUMBER token: -", false, 0, 0},
        Failure_Case{"-e5", "Unexpected character in NUMBER token: -", false, 0, 0},
        Failure_Case{"[1e]", "Unexpected character in NUMBER token: e", false, 0, 1},
        Failure_Case{"0.5e+", "Unexpected character in NUMBER token: e", false, 0, 0},
        Failure_Case{"1e999.5", "Unexpected character in NUMBER token: .", false, 0, 0},
        // Read as a whole: a scan failure anywhere in the text
        // wins over a parse failure before it.
        Failure_Case{"[1,] @", "Unexpected character in stream: @", true, 0, 5},
        Failure_Case{"{\"a\":1,\"a\":2}\n nul", "Expected string: null", true, 1, 4},
        Failure_Case{"1 2 \"\\u\"", "Unrecognized escape sequence found in string: \\u", true, 0, 7},
        Failure_Case{"[1 2 -]", "Unexpected token: 2", false, 0, 3}));

TEST(Reader, refuses_nesting_beyond_its_bound)
{
    // One bracket past the bound fails at offset max_depth, the zero-based position of the first
    // bracket too many; exactly max_depth levels read without error.
    const std::string deep(Reader::max_depth + 1, '[');
    try {
        read(deep + std::string(Reader::max_depth + 1, ']'));
        FAIL();
    } catch (const Reader::ScanException& e) {
        EXPECT_EQ(std::string(e.what()), "Nesting too deep: [");
        EXPECT_EQ(e.location.offset, Reader::max_depth);
    }
    const std::string bound(Reader::max_depth, '[');
    EXPECT_NO_THROW(read(bound + std::string(Reader::max_depth, ']')));
}

// A failure quotes at most a short, printable excerpt of what the text
// holds, however long the token and whatever bytes it holds; an ordinary
// token is quoted as it is.
struct Quote_Case {
    std::string name;
    std::string text;
    std::string message;
};

// gtest prints the parameter by name only, instead of dumping megabytes of text into failure
// output.
void PrintTo(const Quote_Case& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<Quote_Case> quote_cases()
{
    // 1.6 MB of short lines; the failures quote the first 100 bytes.
    const std::string lines = repeated("line\n", 320000);
    const std::string quoted = repeated("line\\x0a", 20);
    // 1 << 20 sevens make a single number token of 1048576 bytes; only its first 100 bytes are
    // quoted.
    const std::string digits(1 << 20, '7');
    return {
        {"a_long_string_where_a_colon_belongs", "{\"a\" \"" + lines + "\"}", "Unexpected token: " + quoted},
        {"a_long_string_after_the_value", "1 \"" + lines + "\"",
         "Expected End of token stream; found " + quoted},
        {"a_long_name_twice", "{\"" + lines + "\":1,\"" + lines + "\":2}",
         "Duplicate object member token: " + quoted},
        {"a_long_number_as_a_name", "{" + digits + ":1}", "Unexpected token: " + digits.substr(0, 100)},
        {"a_control_byte_in_the_stream", "[\x01]", "Unexpected character in stream: \\x01"},
        {"an_escaped_control_byte", "\"\\\x1b\"", "Unrecognized escape sequence found in string: \\\\x1b"},
        {"a_short_string_where_a_colon_belongs", "{\"a\" \"b c\"}", "Unexpected token: b c"},
        {"a_string_of_two_byte_characters", "{\"a\" \"\xc3\xa9t\xc3\xa9\"}",
         "Unexpected token: \xc3\xa9t\xc3\xa9"},
        {"a_short_name_twice", "{\"a b\":1,\"a b\":2}", "Duplicate object member token: a b"},
    };
}

class Quoting_Failure : public testing::TestWithParam<Quote_Case> {};

TEST_P(Quoting_Failure, quotes_a_short_printable_excerpt)
{
    try {
        read(GetParam().text);
        FAIL() << "no exception";
    } catch (const json::Exception& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Each generated test is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Texts, Quoting_Failure, testing::ValuesIn(quote_cases()),
                         [](const testing::TestParamInfo<Quote_Case>& info) { return info.param.name; });

TEST(Reader, scans_where_each_token_begins_and_gives_each_whole_from_there)
{
    // Offsets: '{' 0, the string token 1, ':' 7, the newline 8, '[' 10, the number 11 to 15, ','
    // 16, true 18, ']' 22, '}' 23. The trailing space yields no token.
    std::istringstream in("{\"a\\n\" :\n [1.5e1, true]} ");
    Reader::InputStream input(in);
    // scan returns only the offset where each token begins; the tokens themselves are built later
    // from the text.
    const Reader::TokenList tokens = Reader::scan(input);
    EXPECT_EQ(tokens, (Reader::TokenList{0, 1, 7, 10, 11, 16, 18, 22, 23}));

    struct Expected {
        Reader::Token::Kind kind;
        std::string value;
        int line, column, offset, end_offset;
    };
    // The string token's value is the unescaped "a\n", while its extent from 1 to 6 covers both
    // quotes and the escape.
    const Expected expected[] = {
        {Reader::Token::object_begin, "{", 0, 0, 0, 1},  {Reader::Token::string, "a\n", 0, 1, 1, 6},
        {Reader::Token::member_assign, ":", 0, 7, 7, 8}, {Reader::Token::array_begin, "[", 1, 1, 10, 11},
        {Reader::Token::number, "1.5e1", 1, 2, 11, 16},  {Reader::Token::next_element, ",", 1, 7, 16, 17},
        {Reader::Token::boolean, "true", 1, 9, 18, 22},  {Reader::Token::array_end, "]", 1, 13, 22, 23},
        {Reader::Token::object_end, "}", 1, 14, 23, 24}};
    // The stream rebuilds each token from its offset in the buffered text; peek and get must
    // agree.
    Reader::TokenStream stream(input.text(), tokens);
    for (const Expected& e : expected) {
        ASSERT_FALSE(stream.eos());
        EXPECT_EQ(stream.peek().value, e.value);
        const Reader::Token token = stream.get();
        EXPECT_EQ(token.kind, e.kind) << e.value;
        EXPECT_EQ(token.value, e.value);
        EXPECT_EQ(token.begin.line, e.line) << e.value;
        EXPECT_EQ(token.begin.column, e.column) << e.value;
        EXPECT_EQ(token.begin.offset, e.offset) << e.value;
        EXPECT_EQ(token.end.offset, e.end_offset) << e.value;
    }
    EXPECT_TRUE(stream.eos());
    // Peeking past the end throws and points at the last token, offsets 23 to 24.
    try {
        stream.peek();
        FAIL();
    } catch (const Reader::ParseException& e) {
        EXPECT_EQ(std::string(e.what()), "Unexpected end of token stream");
        EXPECT_EQ(e.begin.offset, 23);
        EXPECT_EQ(e.begin.line, 1);
        EXPECT_EQ(e.end.offset, 24);
    }
}

TEST(Reader, refuses_a_text_longer_than_a_location_counts)
{
    // "[1,2]" is 5 bytes, so limits of 3 and 4 fail at the offset equal to the limit.
    for (int max_size : {3, 4}) {
        std::istringstream in("[1,2]");
        Reader::InputStream input(in, max_size);
        try {
            Reader::scan(input);
            FAIL() << max_size;
        } catch (const Reader::ScanException& e) {
            EXPECT_EQ(std::string(e.what()), "Text too long");
            EXPECT_EQ(e.location.offset, max_size);
        }
    }
    // Six bytes under a limit of six read without error, so a text exactly at the limit is
    // accepted, and the trailing space adds no token.
    std::istringstream in("[1,2] ");
    Reader::InputStream input(in, 6);
    EXPECT_EQ(Reader::scan(input).size(), 5u);
}

// A short account of a value: containers by their size and their last
// member or element, long strings by their length.
std::string summary(const json::UnknownElement& element);

// Each visit overwrites text; containers call summary recursively on their last child, so output
// stays short however big the value is.
class Summary : public json::ConstVisitor {
public:
    std::string text;

    void visit(const json::Null&) override { text = "null"; }
    void visit(const json::Boolean& value) override { text = value.value() ? "true" : "false"; }
    void visit(const json::Number& value) override { text = written(value); }
    void visit(const json::String& value) override
    {
        const std::size_t size = value.value().size();
        // Strings of up to 16 bytes are written in full; longer ones show only their byte count.
        text = size <= 16 ? written(value) : "string of " + std::to_string(size) + " bytes";
    }
    void visit(const json::Object& value) override
    {
        text = "{" + std::to_string(value.size());
        if (!value.empty())
            text += " " + std::prev(value.end())->name + ":" + summary(std::prev(value.end())->element);
        text += "}";
    }
    void visit(const json::Array& value) override
    {
        text = "[" + std::to_string(value.size());
        if (!value.empty())
            text += " " + summary(value[value.size() - 1]);
        text += "]";
    }
};

std::string summary(const json::UnknownElement& element)
{
    Summary visitor;
    element.accept(visitor);
    return visitor.text;
}

// Texts that a camera may send to make a reader slow or big: many members,
// deep nesting, long arrays, long strings and numbers. Each is read in time
// linear in its size: a reader that searched the members at each insert,
// copied each level into the next or tokenized the whole text before it
// refused a depth would take minutes here.
struct Hostile_Case {
    std::string name;
    std::string text;
    std::string value;   // summary of the value read; empty when reading fails
    std::string message; // of the failure
    bool scan = false;   // ScanException, else ParseException
    int offset = 0;      // of the scan location or of the parse exception's begin
    // Zero-based, like column.
    int line = 0;
    int column = 0;
};

void PrintTo(const Hostile_Case& c, std::ostream* out)
{
    *out << c.name;
}

// Builds a case that must read successfully and produce the given summary.
Hostile_Case reads(std::string name, std::string text, std::string value)
{
    Hostile_Case c;
    c.name = std::move(name);
    c.text = std::move(text);
    c.value = std::move(value);
    return c;
}

// Fails at the offset, on the line and column that the text gives there.
Hostile_Case fails(std::string name, std::string text, std::string message, bool scan, std::size_t offset)
{
    Hostile_Case c;
    c.name = std::move(name);
    c.message = std::move(message);
    c.scan = scan;
    c.offset = static_cast<int>(offset);
    c.line = static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
    // Offset 0 is guarded because offset - 1 would wrap around.
    const std::size_t newline = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
    c.column = static_cast<int>(newline == std::string::npos ? offset : offset - newline - 1);
    c.text = std::move(text);
    return c;
}

// Member count for the large-object cases.
const std::size_t many = 40000;

// {"m0":0,"m1":1,...} with the given separator after each comma.
std::string members(std::size_t count, const std::string& separator = "")
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += (i ? "," + separator : "") + "\"m" + std::to_string(i) + "\":" + std::to_string(i);
    return text;
}

// "0,1,2,..." up to count - 1, without brackets.
std::string numbers(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += (i ? "," : "") + std::to_string(i);
    return text;
}

std::vector<Hostile_Case> hostile_cases()
{
    std::vector<Hostile_Case> cases;
    // The summary expects the last member, m39999:39999.
    const std::string last = "m" + std::to_string(many - 1) + ":" + std::to_string(many - 1);
    cases.push_back(
        reads("many_members", "{" + members(many) + "}", "{" + std::to_string(many) + " " + last + "}"));

    // The text ends in a comma, so the repeated name's token begins at text.size(), which is where
    // the parse error must point.
    std::string text = "{" + members(many) + ",";
    cases.push_back(fails("many_members_the_last_a_repeat", text + "\"m0\":1}",
                          "Duplicate object member token: m0", false, text.size()));

    // One member a line, the one in the middle repeating the first.
    std::string lines = "{\n" + members(many / 2, "\n") + ",\n";
    // Offset of the repeated "m0" in the middle of the multi-line object.
    const std::size_t repeat = lines.size();
    lines += "\"m0\":1,\n" + members(many / 2, "\n") + "\n}";
    cases.push_back(
        fails("many_members_one_a_repeat", lines, "Duplicate object member token: m0", false, repeat));
    // The stray '@' comes after the duplicate, yet the scan error wins, located past the added
    // newline.
    cases.push_back(fails("many_members_one_a_repeat_and_a_stray_byte_at_the_end", lines + "\n@",
                          "Unexpected character in stream: @", true, lines.size() + 1));

    const std::size_t bound = json::Reader::max_depth;
    // Each level summarizes as "{1 a:", and the innermost value 0 closes the chain.
    cases.push_back(reads("objects_nested_to_the_bound",
                          repeated("{\"a\":", bound) + "0" + repeated("}", bound),
                          repeated("{1 a:", bound) + "0" + repeated("}", bound)));
    // Each "{\"a\":" takes 5 bytes, so the brace opening the level one past the bound sits at
    // bound * 5.
    cases.push_back(fails("objects_nested_past_the_bound",
                          repeated("{\"a\":", bound + 1) + "0" + repeated("}", bound + 1),
                          "Nesting too deep: {", true, bound * 5));
    // The innermost array is empty and summarizes as "[0]"; each of the bound - 1 enclosing arrays
    // shows "[1 ".
    cases.push_back(reads("arrays_nested_to_the_bound", repeated("[", bound) + repeated("]", bound),
                          repeated("[1 ", bound - 1) + "[0]" + repeated("]", bound - 1)));
    // The bound is refused where it is met, before what follows is read.
    cases.push_back(fails("arrays_nested_past_the_bound_before_a_stray_byte", repeated("[", bound + 1) + "@",
                          "Nesting too deep: [", true, bound));

    // 100000 numbers, summarizing as "[100000 99999]".
    const std::size_t long_array = 100000;
    const std::string array = "[" + numbers(long_array);
    cases.push_back(reads("long_array", array + "]",
                          "[" + std::to_string(long_array) + " " + std::to_string(long_array - 1) + "]"));
    // array.size() is the offset of the comma, so + 1 points at the ']'.
    cases.push_back(fails("long_array_with_a_comma_after_the_last", array + ",]", "Unexpected token: ]",
                          false, array.size() + 1));
    // The parse error points at the start of the bad number token, just after the comma.
    cases.push_back(fails("long_array_with_a_bad_number_last", array + ",1.2.3]",
                          "Unexpected character in NUMBER token: .", false, array.size() + 1));

    // 2 << 20 is 2097152 bytes of 'x'.
    const std::size_t long_string = 2 << 20;
    const std::string string = "\"" + std::string(long_string, 'x');
    cases.push_back(
        reads("long_string", string + "\"", "string of " + std::to_string(long_string) + " bytes"));
    // An unclosed string fails at the end of the text.
    cases.push_back(fails("long_string_never_closed", string, "Expected string: \"", true, string.size()));
    // 1048576 two-byte escapes, each unescaping to one byte.
    const std::string escapes = "\"" + repeated("\\n", long_string / 2);
    cases.push_back(reads("long_string_of_escapes", escapes + "\"",
                          "string of " + std::to_string(long_string / 2) + " bytes"));
    cases.push_back(fails("long_string_of_escapes_then_an_unknown_one", escapes + "\\u0041\"",
                          "Unrecognized escape sequence found in string: \\u", true, escapes.size() + 2));

    // A 1 << 20-digit fraction rounds to the nearest double, written with 20 significant digits.
    cases.push_back(reads("long_number", "0." + std::string(1 << 20, '1'), "0.11111111111111110494"));
    const std::string digits(1 << 20, '1');
    cases.push_back(reads("long_number_out_of_range", "[" + digits + "]", "[1 1.7976931348623157081e+308]"));
    // Out of range on its own reads as the largest double, but a second point makes the token fail
    // at its start, offset 1.
    cases.push_back(fails("long_number_out_of_range_then_a_second_point", "[" + digits + ".1.]",
                          "Unexpected character in NUMBER token: .", false, 1));
    return cases;
}

class Hostile_Text : public testing::TestWithParam<Hostile_Case> {};

TEST_P(Hostile_Text, is_read_or_refused_as_a_short_text_would_be)
{
    const Hostile_Case& c = GetParam();
    // A non-empty value means the case must read; otherwise it must fail with the listed kind,
    // message and location.
    if (!c.value.empty()) {
        EXPECT_EQ(summary(read(c.text)), c.value);
        return;
    }
    try {
        read(c.text);
        FAIL() << "no exception";
    } catch (const Reader::ScanException& e) {
        EXPECT_TRUE(c.scan);
        EXPECT_EQ(std::string(e.what()), c.message);
        EXPECT_EQ(e.location.offset, c.offset);
        EXPECT_EQ(e.location.line, c.line);
        EXPECT_EQ(e.location.column, c.column);
    } catch (const Reader::ParseException& e) {
        EXPECT_FALSE(c.scan);
        EXPECT_EQ(std::string(e.what()), c.message);
        EXPECT_EQ(e.begin.offset, c.offset);
        EXPECT_EQ(e.begin.line, c.line);
        EXPECT_EQ(e.begin.column, c.column);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Hostile_Text, testing::ValuesIn(hostile_cases()),
                         [](const testing::TestParamInfo<Hostile_Case>& info) { return info.param.name; });

// Hands out brackets, as many as a text of 16 MiB holds, counting them.
class Brackets : public std::streambuf {
public:
    // Bytes supplied so far, counted a full buffer at a time.
    std::size_t handed_out = 0;

protected:
    // Refills the whole 4096-byte buffer with '[' and returns the first one, until the 16 MiB
    // limit.
    int_type underflow() override
    {
        // 16u << 20 is 16777216 bytes; after that the stream reports end of file.
        if (handed_out >= (16u << 20))
            return traits_type::eof();
        std::fill(std::begin(buffer_), std::end(buffer_), '[');
        setg(buffer_, buffer_, std::end(buffer_));
        handed_out += sizeof buffer_;
        return traits_type::to_int_type('[');
    }

private:
    char buffer_[4096];
};

TEST(Reader, refuses_nesting_where_it_is_met_without_reading_on)
{
    Brackets brackets;
    std::istream in(&brackets);
    json::UnknownElement element;
    try {
        Reader::Read(element, in);
        FAIL();
    } catch (const Reader::ScanException& e) {
        EXPECT_EQ(std::string(e.what()), "Nesting too deep: [");
        EXPECT_EQ(e.location.offset, Reader::max_depth);
    }
    // At most one buffer has been handed out, so the reader stopped at the bound instead of
    // reading the whole text first.
    EXPECT_LE(brackets.handed_out, 4096u);
}

} // namespace

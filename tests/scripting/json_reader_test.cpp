#include "scripting/json_reader.h"
#include "scripting/json_writer.h"

#include <gtest/gtest.h>

#include <sstream>

using json::Reader;

namespace {

json::UnknownElement read(const std::string& text)
{
    json::UnknownElement element;
    std::istringstream in(text);
    Reader::Read(element, in);
    return element;
}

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

INSTANTIATE_TEST_SUITE_P(
    Documents, Reads,
    testing::Values(Read_Case{"42", "42"}, Read_Case{"true", "true"}, Read_Case{"false", "false"},
                    Read_Case{"null", "null"}, Read_Case{"\"x\"", "\"x\""},
                    Read_Case{" \t\r\n\v\f 7 \n", "7"}, Read_Case{"[]", "[]"}, Read_Case{"{}", "{}"},
                    Read_Case{"007", "7"}, Read_Case{"-2.5e1", "-25"}, Read_Case{"\"a\\/b\"", "\"a/b\""},
                    Read_Case{"\"\\b\\f\\n\\r\\t\\\"\\\\\"", "\"\\b\\f\\n\\r\\t\\\"\\\\\""},
                    Read_Case{"\"\xc3\xa9\x01\"", "\"\xc3\xa9\x01\""},
                    Read_Case{"{\"b\":1,\"a\":[1,null]}",
                              "{\n\t\"b\" : 1,\n\t\"a\" : [\n\t\t1,\n\t\tnull\n\t]\n}"}));

TEST(Reader, keeps_member_order_and_nests_values)
{
    const json::UnknownElement element = read("{\"z\": {\"y\": [true, \"s\"]}, \"a\": 1}");
    const json::Object& object = element;
    ASSERT_EQ(object.size(), 2u);
    EXPECT_EQ(object.begin()->name, "z");
    const json::Array& array = static_cast<const json::Object&>(object.find("z")->element).find("y")->element;
    EXPECT_EQ(static_cast<const json::String&>(array[1]).value(), "s");
    EXPECT_TRUE(static_cast<const json::Boolean&>(array[0]).value());
}

struct Failure_Case {
    const char* text;
    const char* message;
    bool scan; // ScanException, else ParseException
    int line;
    int column; // of the scan location or of the parse exception's begin
};

class Fails : public testing::TestWithParam<Failure_Case> {};

TEST_P(Fails, with_the_exact_text_and_where)
{
    const Failure_Case& c = GetParam();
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
    testing::Values(Failure_Case{"1 2", "Expected End of token stream; found 2", false, 0, 2},
                    Failure_Case{"[1,]", "Unexpected token: ]", false, 0, 3},
                    Failure_Case{"{\"a\":1,}", "Unexpected token: }", false, 0, 7},
                    Failure_Case{"{1:2}", "Unexpected token: 1", false, 0, 1},
                    Failure_Case{"1.2.3", "Unexpected character in NUMBER token: .", false, 0, 0},
                    Failure_Case{"1-2", "Unexpected character in NUMBER token: -", false, 0, 0},
                    Failure_Case{"+1", "Unexpected character in stream: +", true, 0, 0},
                    Failure_Case{".5", "Unexpected character in stream: .", true, 0, 0},
                    Failure_Case{"\"\\u0041\"", "Unrecognized escape sequence found in string: \\u", true, 0,
                                 3},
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
                    // A number the conversion cannot take whole is refused,
                    // not read as 0 or as the largest double.
                    Failure_Case{"-", "Unexpected character in NUMBER token: -", false, 0, 0},
                    Failure_Case{"--1", "Unexpected character in NUMBER token: --1", false, 0, 0},
                    Failure_Case{"1e999", "Unexpected character in NUMBER token: 1e999", false, 0, 0},
                    Failure_Case{"[1e]", "Unexpected character in NUMBER token: 1e", false, 0, 1}));

TEST(Reader, refuses_nesting_beyond_its_bound)
{
    const std::string deep(Reader::max_depth + 1, '[');
    try {
        read(deep + std::string(Reader::max_depth + 1, ']'));
        FAIL();
    } catch (const Reader::ParseException& e) {
        EXPECT_EQ(std::string(e.what()), "Nesting too deep: [");
        EXPECT_EQ(e.begin.offset, Reader::max_depth);
    }
    const std::string bound(Reader::max_depth, '[');
    EXPECT_NO_THROW(read(bound + std::string(Reader::max_depth, ']')));
}

} // namespace

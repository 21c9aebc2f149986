#include "orbisk/text.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <sstream>

using namespace Orbisk;

namespace {

TEST(Iequals, ascii_case_folding_over_equal_lengths)
{
    EXPECT_TRUE(iequals(std::string("ONVIF"), std::string("onvif")));
    EXPECT_TRUE(iequals(std::string("Panasonic i-Pro"), std::string("PANASONIC I-PRO")));
    EXPECT_FALSE(iequals(std::string("ONVIF"), std::string("ONVIFv1")));
    EXPECT_FALSE(iequals(std::string("\xC3\x89"), std::string("\xC3\xA9"))); // only ASCII folds
    // The comparison stops at an embedded NUL.
    EXPECT_TRUE(iequals(std::string("a\0b", 3), std::string("A\0c", 3)));
    EXPECT_TRUE(iequals("Hunt", "hUNT"));
    EXPECT_FALSE(iequals("Hunt", "Hun"));
    EXPECT_FALSE(iequals("[", "{")); // '[' is not an upper-case '{'
}

struct Int_Case {
    const char* text;
    bool parses;
    int value;
};

TEST(Parse_Int, decimal_then_hexadecimal_never_thousands)
{
    const Int_Case cases[] = {
        {"12", true, 12},          {"10", true, 10},  {"-7", true, -7},       {"ff", true, 255},
        {"1F", true, 31},          {" 42", true, 42}, {"ffffffff", true, -1}, {"1,5", false, 0},
        {"1.5", false, 0},         {"gg", false, 0},  {"", false, 0},         {"12 ", false, 0},
        {"99999999999", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int value = 1234;
        EXPECT_EQ(try_parse_int(c.text, value), c.parses);
        EXPECT_EQ(value, c.parses ? c.value : 1234); // untouched on failure
        if (c.parses)
            EXPECT_EQ(parse_int(c.text), c.value);
        else
            EXPECT_THROW(parse_int(c.text), Poco::SyntaxException);
    }
}

TEST(Parse_Bool, false_words_and_everything_else_true)
{
    const std::pair<const char*, bool> cases[] = {
        {"", false}, {"0", false}, {"disable", false}, {"FALSE", false}, {"OFF", false},
        {"1", true}, {"no", true}, {"on", true},       {"off ", true},   {"enable", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        bool value = !c.second;
        EXPECT_TRUE(try_parse_bool(value, c.first));
        EXPECT_EQ(value, c.second);
        EXPECT_EQ(parse_bool(c.first), c.second);
    }
}

TEST(Numbers, float_parsing_and_formatting)
{
    EXPECT_FLOAT_EQ(parse_float("0.75"), 0.75f);
    EXPECT_FLOAT_EQ(parse_float("-2"), -2.0f);
    EXPECT_THROW(parse_float("1,5"), Poco::SyntaxException);
    EXPECT_THROW(parse_float("abc"), Poco::SyntaxException);
    EXPECT_EQ(format_number(-15), "-15");
    EXPECT_EQ(format_number(0.5f), "0.5");
}

TEST(Read_Trimmed_Line, trims_and_reports_non_empty_lines)
{
    std::istringstream in("  first line \t\r\n   \nlast");
    std::string line = "stale";
    EXPECT_TRUE(read_trimmed_line(in, line));
    EXPECT_EQ(line, "first line");
    EXPECT_FALSE(read_trimmed_line(in, line));
    EXPECT_EQ(line, "");
    EXPECT_TRUE(read_trimmed_line(in, line));
    EXPECT_EQ(line, "last");
    // Past the end: no line, and not the previous one again.
    EXPECT_FALSE(read_trimmed_line(in, line));
    EXPECT_EQ(line, "");
}

TEST(Split, appends_the_tokens_between_any_separator)
{
    std::vector<std::string> tokens{"kept"};
    split(",a,,b;c,", tokens, ",;");
    EXPECT_EQ(tokens, (std::vector<std::string>{"kept", "a", "b", "c"}));
    split("", tokens, ",");
    split(",,,", tokens, ",");
    EXPECT_EQ(tokens.size(), 4u);
    split("whole", tokens, "");
    EXPECT_EQ(tokens.back(), "whole");
}

} // namespace

// The report's conventions and the guards that keep camera text in its place.
#include "report.h"
#include "safe_text.h"

#include "text_of.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>

namespace {

using test_support::text_of;

TEST(Report, indent_writes_two_blanks_per_level)
{
    // Two blanks per level, so level 5 gives ten.
    EXPECT_EQ(text_of(indent(0)), "");
    EXPECT_EQ(text_of(indent(1)), "  ");
    EXPECT_EQ(text_of(indent(5)), "          ");
}

TEST(Report, anchor_is_the_address_in_upper_case_hex_padded_to_the_pointer_width)
{
    // Two hex digits per byte of a pointer, so 0xab12 is padded with leading zeros to the full
    // width, and null gives all zeros.
    const auto digits = 2 * sizeof(void*);
    EXPECT_EQ(text_of(anchor_id(reinterpret_cast<const void*>(std::uintptr_t{0xab12}))),
              std::string(digits - 4, '0') + "AB12");
    EXPECT_EQ(text_of(anchor_id(nullptr)), std::string(digits, '0'));
    int a = 0;
    int b = 0;
    EXPECT_NE(text_of(anchor_id(&a)), text_of(anchor_id(&b)));
}

TEST(Report, error_entry_keeps_to_one_line)
{
    std::ostringstream out;
    // Level 3 gives six leading blanks; CR, LF and DEL each become one blank, which keeps the
    // entry on one line.
    write_error(out, 3, std::runtime_error("bad\r\nthing\x7f"));
    EXPECT_EQ(out.str(), "      Error: bad  thing \n");
}

struct Safe_Text_Case {
    const char* input;
    const char* report;
    const char* one_line;
    const char* gnuplot;
};

class Safe_Text : public testing::TestWithParam<Safe_Text_Case> {};

TEST_P(Safe_Text, each_form_neutralises_what_matters_where_it_goes)
{
    // report_value turns each control into a blank, and without_controls drops it.
    // gnuplot_string_text drops controls too and puts a backslash before double quotes, backquotes
    // and backslashes, while single quotes pass. UTF-8 bytes stay unchanged in all three.
    EXPECT_EQ(report_value(GetParam().input), GetParam().report);
    EXPECT_EQ(without_controls(GetParam().input), GetParam().one_line);
    EXPECT_EQ(gnuplot_string_text(GetParam().input), GetParam().gnuplot);
}

INSTANTIATE_TEST_SUITE_P(Cases, Safe_Text,
                         testing::Values(Safe_Text_Case{"Acme Cam-1: \"x\" 'y'", "Acme Cam-1: \"x\" 'y'",
                                                        "Acme Cam-1: \"x\" 'y'", "Acme Cam-1: \\\"x\\\" 'y'"},
                                         Safe_Text_Case{"a\nb\tc\x1b", "a b c ", "abc", "abc"},
                                         Safe_Text_Case{"`rm -rf x` \\n", "`rm -rf x` \\n", "`rm -rf x` \\n",
                                                        "\\`rm -rf x\\` \\\\n"},
                                         Safe_Text_Case{"caf\xc3\xa9", "caf\xc3\xa9", "caf\xc3\xa9",
                                                        "caf\xc3\xa9"}));

} // namespace

/*
 * Checks how Orbisk splits an Annex B byte stream into NAL units, and how it parses an
 * sprop-parameter-sets text into byte records, through table-driven parameterised tests. units_of
 * gathers what the splitter's callback reports into comparable vectors. The PrintTo overloads make
 * each case appear by its name in test output.
 */
#include "rtsp/h264_nal_units.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The callback gives only a pointer and a size, so each unit is copied into its own vector in the
// order it arrives; a stream with no unit gives an empty list.
std::vector<Bytes> units_of(const Bytes& stream)
{
    std::vector<Bytes> units;
    Orbisk::for_each_nal_unit(stream.data(), stream.size(), [&](const std::uint8_t* data, std::size_t size) {
        units.emplace_back(data, data + size);
    });
    return units;
}

struct Split_Case {
    const char* name;
    Bytes stream;
    std::vector<Bytes> units;
};

void PrintTo(const Split_Case& c, std::ostream* out)
{
    *out << c.name;
}

class NAL_Units : public testing::TestWithParam<Split_Case> {};

TEST_P(NAL_Units, come_out_whole_and_without_start_codes)
{
    EXPECT_EQ(units_of(GetParam().stream), GetParam().units);
}

// Zeros before a start code belong to no unit, and 00 00 03 stays inside its unit. Bytes with no
// start code at all form one unit, while a lone or cut-off start code gives none.
INSTANTIATE_TEST_SUITE_P(
    Streams, NAL_Units,
    testing::Values(Split_Case{"four_byte_start_codes",
                               {0, 0, 0, 1, 0x67, 1, 2, 0, 0, 0, 1, 0x68, 3},
                               {{0x67, 1, 2}, {0x68, 3}}},
                    Split_Case{"three_byte_start_codes",
                               {0, 0, 1, 0x09, 0x10, 0, 0, 1, 0x65, 0x88},
                               {{0x09, 0x10}, {0x65, 0x88}}},
                    Split_Case{"trailing_zero_bytes_are_padding",
                               {0, 0, 1, 0x41, 7, 0, 0, 0, 0, 0, 1, 0x41, 8, 0},
                               {{0x41, 7}, {0x41, 8}}},
                    // An emulation-prevented "00 00 03 01" is no start code.
                    Split_Case{
                        "emulation_prevention_kept", {0, 0, 1, 0x65, 0, 0, 3, 1, 9}, {{0x65, 0, 0, 3, 1, 9}}},
                    Split_Case{"no_start_code_at_all", {0x65, 1, 2, 3}, {{0x65, 1, 2, 3}}},
                    Split_Case{"start_code_only", {0, 0, 0, 1}, {}}, Split_Case{"empty", {}, {}},
                    Split_Case{"truncated_start_code", {0, 0}, {}}));

struct SProp_Case {
    const char* name;
    const char* text;
    std::vector<Bytes> records;
};

void PrintTo(const SProp_Case& c, std::ostream* out)
{
    *out << c.name;
}

class SProp_Parameter_Sets : public testing::TestWithParam<SProp_Case> {};

// An empty text gives no records. Otherwise n commas give n+1 records, so "," gives two empty
// ones, and a part that decodes to nothing still gives an empty record.
TEST_P(SProp_Parameter_Sets, give_one_record_per_comma_separated_part)
{
    EXPECT_EQ(Orbisk::parse_sprop_parameter_sets(GetParam().text), GetParam().records);
}

// The expected decodings of the two parts of the two_parts text, which the other cases reuse.
const Bytes sps{0x67, 0x42, 0x00, 0x0a, 0x96, 0x53, 0x05, 0x89, 0x88};
const Bytes pps{0x68, 0xcb, 0x8c, 0xb2};

INSTANTIATE_TEST_SUITE_P(
    Texts, SProp_Parameter_Sets,
    testing::Values(SProp_Case{"two_parts", "Z0IACpZTBYmI,aMuMsg==", {sps, pps}}, SProp_Case{"none", "", {}},
                    SProp_Case{"one_part", "aMuMsg==", {pps}},
                    // Empty parts, and a part that decodes to nothing, are
                    // records too.
                    SProp_Case{"trailing_comma", "Z0IACpZTBYmI,aMuMsg==,", {sps, pps, {}}},
                    SProp_Case{"empty_part_between", "Z0IACpZTBYmI,,aMuMsg==", {sps, {}, pps}},
                    SProp_Case{"only_a_comma", ",", {{}, {}}},
                    SProp_Case{"part_without_base64", "Z0IACpZTBYmI,!!!!", {sps, {}}}));

} // namespace

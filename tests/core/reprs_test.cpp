#include "orbisk/reprs.h"

#include <Poco/Exception.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Orbisk;
using testing::HasSubstr;

namespace {

// Every model name with the value the drivers rely on.
const std::vector<std::pair<const char*, int>> samsung_models = {
    {"SNB-1000", 1},    {"SNB-1001", 2},    {"SNB-2000", 3},   {"SNB-3000", 4},   {"SNB-5000", 5},
    {"SNB-5000TJ", 6},  {"SNB-7000", 7},    {"SNC-B2315", 8},  {"SNC-B2331", 9},  {"SNC-B2335", 10},
    {"SNC-B5368", 11},  {"SNC-B5395", 12},  {"SNC-B5399", 13}, {"SNC-C6225", 14}, {"SNC-C7225", 15},
    {"SNC-C7478", 16},  {"SNC-C7478C", 17}, {"SNC-M300", 18},  {"SND-1010", 19},  {"SND-1011", 20},
    {"SND-1080", 21},   {"SND-3080", 22},   {"SND-3080F", 23}, {"SND-5080", 24},  {"SND-5080F", 25},
    {"SND-7080", 26},   {"SNO-1080R", 27},  {"SNO-5080R", 28}, {"SNP-3120", 29},  {"SNP-3120V", 30},
    {"SNP-3120VH", 31}, {"SNP-3302", 32},   {"SNP-3371", 33},  {"SNP-3371H", 34}, {"SNP-3371TH", 35},
    {"SNP-3430H", 36},  {"SNP-5190H", 37},  {"SNP-5200", 38},  {"SNP-5200H", 39}, {"SNV-1080", 40},
    {"SNV-3080", 41},   {"SNV-3120", 42},   {"SNV-5010", 43},  {"SNV-5080", 44},  {"SNV-5080R", 45},
    {"SNV-7080", 46},   {"SNZ-5190", 47},   {"SNZ-5200", 48},  {"SPE-100", 49},   {"SPE-1600R", 50},
    {"SPE-400", 51},
};

// In table order, which the lookup follows.
const std::vector<std::pair<const char*, int>> i_pro_models = {
    {"WV-NP244", 9},  {"WV-NP240", 8},  {"WV-NF284", 4},   {"WV-NS202", 12}, {"WV-NS202A", 13},
    {"WV-NW484", 16}, {"WV-NS954", 15}, {"WV-NS950", 14},  {"WV-NW964", 19}, {"WV-NW960", 18},
    {"WV-NF302", 5},  {"WV-NP304", 10}, {"WV-NP1000", 6},  {"WV-NP1004", 7}, {"WJ-NT304", 2},
    {"WJ-NT314", 3},  {"WV-NP502", 11}, {"WV-NW502S", 17}, {"WJ-GXE500", 1}, {"WV-SP306", 28},
    {"WV-SP305", 27}, {"WV-SP302", 26}, {"WV-SF336", 23},  {"WV-SF335", 22}, {"WV-SF332", 21},
    {"WV-SC385", 20}, {"WV-SP105", 25}, {"WV-SP102", 24},
};

template <class Model>
void check_table(const Repr* table, const std::vector<std::pair<const char*, int>>& expected)
{
    std::size_t rows = 0;
    for (const Repr* row = table; row->name; ++row, ++rows) {
        ASSERT_LT(rows, expected.size());
        EXPECT_STREQ(row->name, expected[rows].first);
        EXPECT_EQ(row->value, expected[rows].second);
    }
    EXPECT_EQ(rows, expected.size());
    for (const auto& entry : expected) {
        Model model{};
        EXPECT_TRUE(from_repr<Model>(model, entry.first)) << entry.first;
        EXPECT_EQ(model, entry.second);
    }
}

TEST(Model_Tables, hold_every_model_with_its_value)
{
    check_table<Samsung::Model>(Samsung::model_reprs, samsung_models);
    check_table<Panasonic::i_Pro::Model>(Panasonic::i_Pro::model_reprs, i_pro_models);
}

TEST(From_Repr, matches_whole_names_ignoring_case)
{
    Samsung::Model samsung{};
    EXPECT_TRUE(from_repr(samsung, "snb-1000")); // the typed wrapper, found by argument type
    EXPECT_EQ(samsung, Samsung::SNB_1000);

    const std::string misses[] = {"SNB-100", "SNB-1000 ", " SNB-1000", "", std::string("SNB-1000\0x", 10)};
    for (const auto& text : misses) {
        Samsung::Model untouched = Samsung::SPE_400;
        EXPECT_FALSE(from_repr(untouched, text)) << text;
        EXPECT_EQ(untouched, Samsung::SPE_400);
    }

    Panasonic::i_Pro::Model i_pro{};
    EXPECT_TRUE(Panasonic::i_Pro::from_repr(i_pro, "wj-gxe500"));
    EXPECT_EQ(i_pro, Panasonic::i_Pro::WJ_GXE500);

    int value = 5;
    const Repr table[] = {{7, "Same"}, {8, "same"}, {0, nullptr}};
    EXPECT_TRUE(from_repr(value, "SAME", table));
    EXPECT_EQ(value, 7); // the first match wins
}

TEST(From_Repr, null_table_fails_the_bug_check)
{
    int value = 0;
    try {
        from_repr(value, "x", nullptr);
        FAIL();
    } catch (const Poco::NullPointerException& e) {
        EXPECT_THAT(e.message(), HasSubstr("reprs"));
    }
}

} // namespace

#include "orbisk/generic_types.h"
#include "orbisk/text.h"

#include "colliding_names.h"

#include <Poco/Exception.h>
#include <Poco/String.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

using Orbisk::Property_List;

namespace {

// A child list over a parent, as the drivers chain query defaults.
class Chained_Lists : public testing::Test {
protected:
    Chained_Lists() : child(&parent)
    {
        parent.add("Shared", "parent");
        parent.add("only_parent", "1");
        parent.add("Flag", "off");
        child.add("shared", "child");
        child.add("count", "1f");
        child.add("bad", "zz");
        child.add("thousands", "1,5");
    }

    Property_List parent;
    Property_List child;
};

TEST_F(Chained_Lists, lookups_take_the_own_value_first_then_the_parent)
{
    EXPECT_EQ(child.get("SHARED"), "child");
    EXPECT_EQ(child.get("Only_Parent"), "1");
    EXPECT_TRUE(child.has("ONLY_PARENT"));
    EXPECT_FALSE(child.has("missing"));
    EXPECT_FALSE(child.empty());
    EXPECT_EQ(child.get("missing", "default"), "default");
    EXPECT_EQ(child.get("shared", "default"), "child");
    try {
        child.get("missing");
        FAIL();
    } catch (const Poco::NotFoundException& e) {
        EXPECT_EQ(e.message(), "Value not found: missing");
    }
    // Iteration and emptiness concern the list's own properties only.
    Property_List empty_child(&parent);
    EXPECT_TRUE(empty_child.empty());
    EXPECT_EQ(empty_child.begin(), empty_child.end());
    EXPECT_EQ(std::distance(child.begin(), child.end()), 4);
}

TEST_F(Chained_Lists, numbers_and_flags)
{
    EXPECT_EQ(child.get_int("count"), 31); // not decimal: hexadecimal
    EXPECT_THROW(child.get_int("bad"), Poco::SyntaxException);
    EXPECT_THROW(child.get_int("thousands"), Poco::SyntaxException); // never fifteen
    EXPECT_THROW(child.get_int("missing"), Poco::NotFoundException);
    EXPECT_EQ(child.get_int("missing", 7), 7);
    EXPECT_EQ(child.get_int("only_parent", 7), 1);
    EXPECT_THROW(child.get_int("bad", 7), Poco::SyntaxException);

    int value = 99;
    EXPECT_FALSE(child.get_int("missing", value));
    EXPECT_FALSE(child.get_int("bad", value));
    EXPECT_EQ(value, 99);
    EXPECT_TRUE(child.get_int("count", value));
    EXPECT_EQ(value, 31);

    EXPECT_FALSE(child.get_bool("flag"));
    EXPECT_TRUE(child.get_bool("missing", true));
    EXPECT_TRUE(child.get_bool("shared", false));
    EXPECT_THROW(child.get_bool("missing"), Poco::NotFoundException);

    child.add("ratio", "0.25");
    EXPECT_FLOAT_EQ(child.get_float("ratio"), 0.25f);
    EXPECT_THROW(child.get_float("thousands"), Poco::SyntaxException);
    EXPECT_THROW(child.get_float("missing"), Poco::NotFoundException);
}

TEST_F(Chained_Lists, writes_touch_only_the_own_list)
{
    child.set("ONLY_PARENT", "2");
    EXPECT_EQ(child.get("only_parent"), "2");
    EXPECT_EQ(parent.get("only_parent"), "1");
    EXPECT_EQ((child.end() - 1)->name, "ONLY_PARENT");

    child.set("COUNT", 12);
    EXPECT_EQ(child.begin()[1].name, "count"); // the stored spelling stays
    EXPECT_EQ(child.begin()[1].value, "12");
    child.set("quality", 0.5f);
    EXPECT_EQ(child.get("quality"), "0.5");
    child.add("shared", 3); // names may repeat; the first one answers
    EXPECT_EQ(child.get("shared"), "child");

    child.clear();
    EXPECT_TRUE(child.empty());
    EXPECT_EQ(child.get("shared"), "parent");
}

// Names are found through an index; it must answer as a scan of the list in order would.
TEST(Property_List_Names, the_first_property_of_a_name_answers_whatever_came_before)
{
    Property_List list;
    list.add("Mode", "1");
    list.add("MODE", "2");
    list.set("mode", "3"); // the first of the name, in the stored spelling
    list.add("other", "4");
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Orbisk::Property& property : list)
        pairs.emplace_back(property.name, property.value);
    EXPECT_EQ(pairs, (std::vector<std::pair<std::string, std::string>>{
                         {"Mode", "3"}, {"MODE", "2"}, {"other", "4"}}));

    // A copy answers for itself, and an emptied list forgets every name.
    Property_List copy = list;
    copy.set("MoDe", "copy");
    EXPECT_EQ(copy.get("mode"), "copy");
    EXPECT_EQ(list.get("mode"), "3");
    Property_List moved = std::move(copy);
    EXPECT_EQ(moved.get("OTHER"), "4");
    list.clear();
    EXPECT_FALSE(list.has("mode"));
    list.set("MODE", "5");
    EXPECT_EQ(list.get("Mode"), "5");
    EXPECT_EQ(std::distance(list.begin(), list.end()), 1);

    // Names compare as iequals compares them: by length, then up to the first NUL, ASCII letters alone
    // folded.
    Property_List odd;
    odd.add(std::string("a\0b", 3), "nul");
    odd.set(std::string("A\0c", 3), "same");
    odd.set(std::string("a\0", 2), "shorter");
    odd.set("\xC3\x89", "upper");
    odd.set("\xC3\xA9", "lower");
    EXPECT_EQ(odd.get(std::string("a\0z", 3)), "same");
    EXPECT_EQ(odd.get(std::string("A\0", 2)), "shorter");
    EXPECT_EQ(odd.get("\xC3\x89"), "upper");
    EXPECT_EQ(std::distance(odd.begin(), odd.end()), 4);
}

TEST(Property_List_Names, a_long_answer_keeps_its_order_and_its_later_values)
{
    // As a parser stores a camera's answer of many parameters, one set each; a scan per set would take
    // minutes here.
    const int count = 100000;
    Property_List list;
    for (int i = 0; i < count; ++i)
        list.set("k" + std::to_string(i), "first");
    for (int i = count - 1; i >= 0; --i)
        list.set("K" + std::to_string(i), std::to_string(i));
    ASSERT_EQ(std::distance(list.begin(), list.end()), count);
    int i = 0;
    for (const Orbisk::Property& property : list) {
        ASSERT_EQ(property.name, "k" + std::to_string(i));
        ASSERT_EQ(property.value, std::to_string(i));
        ++i;
    }
    Property_List child(&list);
    EXPECT_EQ(child.get("K99999"), "99999");
    EXPECT_FALSE(child.has("k100000"));
}

// Every name of a small alphabet that holds each case the comparison meets (letters in both cases, the
// characters between the capitals and the small letters, NUL, a byte above 127), set in two orders: the
// index must answer as a scan with iequals does, whichever name it is asked for.
TEST(Property_List_Names, the_index_agrees_with_iequals_on_every_short_name)
{
    const std::string alphabet("aAb[_\0\xC3", 7);
    std::vector<std::string> names{std::string()};
    for (std::size_t first = 0, end = 1, size = 1; size <= 3; ++size, first = end, end = names.size())
        for (std::size_t i = first; i < end; ++i)
            for (const char c : alphabet)
                names.push_back(names[i] + c);
    std::vector<std::string> shuffled = names;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (const std::vector<std::string>* order : {&names, &shuffled}) {
        Property_List list;
        // What a scan of the pairs with iequals finds for a name.
        std::vector<std::pair<std::string, std::string>> scanned;
        const auto scan = [&](const std::string& name) {
            return std::find_if(scanned.begin(), scanned.end(),
                                [&](const auto& pair) { return Orbisk::iequals(pair.first, name); });
        };
        for (std::size_t i = 0; i < order->size(); ++i) {
            const std::string& name = (*order)[i];
            list.set(name, std::to_string(i));
            const auto same = scan(name);
            if (same != scanned.end())
                same->second = std::to_string(i);
            else
                scanned.emplace_back(name, std::to_string(i));
        }
        std::vector<std::pair<std::string, std::string>> stored;
        for (const Orbisk::Property& property : list)
            stored.emplace_back(property.name, property.value);
        ASSERT_EQ(stored, scanned);
        for (const std::string& name : names) {
            ASSERT_NE(scan(name), scanned.end());
            EXPECT_EQ(list.get(name), scan(name)->second);
        }
    }
}

// Names a camera could send to put every one in one bucket of the hash index the list once had: each is
// kept apart and found, in either letter case.
TEST(Property_List_Names, names_built_to_share_one_hash_are_each_their_own)
{
    const std::vector<std::string> names = test_support::names_of_one_former_hash(3000);
    Property_List list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The names are what they are built to be.
        ASSERT_EQ(test_support::former_name_hash(names[i]), test_support::former_name_hash(names[0]));
        list.set(names[i], "first");
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        list.set(Poco::toUpper(names[i]), std::to_string(i));
    ASSERT_EQ(static_cast<std::size_t>(std::distance(list.begin(), list.end())), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(list.begin()[i].name, names[i]);
        EXPECT_EQ(list.get(names[i]), std::to_string(i));
    }
}

TEST(Property_List_Join, writes_pairs_then_continues_with_non_empty_parents)
{
    Property_List grandparent;
    grandparent.add("g", "1");
    Property_List parent(&grandparent);
    parent.add("resolution", "640x480");
    Property_List query(&parent);
    query.add("action", "view");
    query.add("noaudio", "");
    query.add("fps", 15);

    std::string out = "/cgi?";
    Orbisk::join(out, query, "&", "=");
    EXPECT_EQ(out, "/cgi?action=view&noaudio&fps=15&resolution=640x480&g=1");

    // The chain ends at the first parent without own properties.
    parent.clear();
    out.clear();
    Orbisk::join(out, query, "&", "=");
    EXPECT_EQ(out, "action=view&noaudio&fps=15");

    // An empty list writes its parents without a leading separator.
    Property_List empty(&grandparent);
    out.clear();
    Orbisk::join(out, empty, "&", "=");
    EXPECT_EQ(out, "g=1");
}

} // namespace

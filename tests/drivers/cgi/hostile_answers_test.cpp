// Answers that a broken or hostile camera sends to each vendor's parameter parser: a long line without the
// separator (which a backtracking expression took minutes or an engine exception over), lines of many
// separators, and many parameters. Each is read in time linear in its size, with the outcome that the
// vendor's form gives a well-formed answer.
#include "repeated.h"
#include "vendor_readers.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

namespace {

using namespace Orbisk;
using cgi_test::Reader;
using test_support::repeated;

const std::size_t long_line = 1 << 20;
const int many = 20000;

struct Hostile_Case {
    const char* name;
    Reader read;
    std::function<std::string()> answer;
    // The start of the exception's display text, or empty when the answer is read without one.
    std::string failure;
    std::size_t stored;
    // One parameter that must be among those stored (none when the name is empty).
    std::string name_stored{};
    std::string value_stored{};
};

// "<before>0<between>v0<after>" and so on, one parameter a line.
std::function<std::string()> numbered(const std::string& before, const std::string& between,
                                      const std::string& after = "\n")
{
    return [=] {
        std::string answer;
        for (int i = 0; i < many; ++i)
            answer += before + std::to_string(i) + between + "v" + std::to_string(i) + after;
        return answer;
    };
}

std::function<std::string()> line_of(const std::string& text, std::size_t times, const std::string& end = "")
{
    return [=] { return repeated(text, times) + end + "\n"; };
}

class Hostile_Answer : public testing::TestWithParam<Hostile_Case> {};

TEST_P(Hostile_Answer, is_read_as_the_vendors_form_reads_it)
{
    const Hostile_Case& c = GetParam();
    Property_List result;
    std::string failure;
    try {
        c.read(c.answer(), result);
    } catch (const Poco::Exception& e) {
        failure = e.displayText().substr(0, c.failure.empty() ? 80 : c.failure.size());
    }
    EXPECT_EQ(failure, c.failure);
    EXPECT_EQ(static_cast<std::size_t>(std::distance(result.begin(), result.end())), c.stored);
    if (!c.name_stored.empty()) {
        EXPECT_EQ(result.get(c.name_stored, "(missing)"), c.value_stored);
    }
}

const std::string name_of_equals_line = "x" + repeated("=y", 4999);

INSTANTIATE_TEST_SUITE_P(
    Vendors, Hostile_Answer,
    testing::Values(
        // UIC: an HTML page for a brand probe, quotes that never close, and many parameters.
        Hostile_Case{"uic_long_line", cgi_test::uic_reader(), line_of("<p>no parameter</p>", long_line / 19),
                     "Protocol error: Unexpected UIC response line: <p>no parameter</p>", 0},
        Hostile_Case{"uic_unclosed_quotes", cgi_test::uic_reader(), line_of("a=\"", long_line / 3, "x"),
                     "Protocol error: Unexpected UIC response line: a=\"a=\"", 0},
        Hostile_Case{"uic_failure_line_after_long_text", cgi_test::uic_reader(),
                     line_of("Request failed:", long_line / 15, " gone"),
                     "Runtime exception: Request failed: gone", 0},
        Hostile_Case{"uic_many", cgi_test::uic_reader(), numbered("root.k", "=\"", "\"\n"), "", many,
                     "k19999", "v19999"},
        // Truen.
        Hostile_Case{"truen_long_line", cgi_test::truen_reader(), line_of("a", long_line),
                     "Protocol error: Unexpected Truen response line: aaaa", 0},
        Hostile_Case{"truen_many_equals", cgi_test::truen_reader(), line_of("=", long_line), "", 1,
                     std::string(long_line - 2, '='), "="},
        Hostile_Case{"truen_many", cgi_test::truen_reader(), numbered("root.k", "="), "", many, "k0", "v0"},
        // TRENDnet.
        Hostile_Case{"trendnet_long_line", cgi_test::trendnet_reader(), line_of("'a'", long_line / 3), "", 0},
        Hostile_Case{"trendnet_many", cgi_test::trendnet_reader(), numbered("k", "='", "'\n"), "", many,
                     "k19999", "v19999"},
        // Samsung: a long line without colon, and one of colons and blanks.
        Hostile_Case{"samsung_long_line", cgi_test::samsung_reader(), line_of("a ", long_line / 2), "", 0},
        Hostile_Case{"samsung_colons_and_blanks", cgi_test::samsung_reader(),
                     line_of(": ", long_line / 2, "x"), "", 1, repeated(": ", long_line / 2 - 1), "x"},
        Hostile_Case{"samsung_many", cgi_test::samsung_reader(), numbered("k", ": "), "", many, "k19999",
                     "v19999"},
        // PocketNet.
        Hostile_Case{"pocketnet_long_line", cgi_test::pocketnet_reader(), line_of("\"a\"", long_line / 3), "",
                     0},
        Hostile_Case{"pocketnet_many", cgi_test::pocketnet_reader(), numbered("k", "=\"", "\"\n"), "", many,
                     "k19999", "v19999"},
        // Panasonic i-Pro.
        Hostile_Case{"i_pro_long_line", cgi_test::i_pro_reader(), line_of("a", long_line), "", 0},
        Hostile_Case{"i_pro_many", cgi_test::i_pro_reader(), numbered("k", "="), "", many, "k19999",
                     "v19999"},
        // MOBOTIX: the line of "=y" that ended the device search, a long one of neither form, and many
        // noted lines.
        Hostile_Case{"mobotix_equals_line", cgi_test::mobotix_reader(), line_of("x", 1, repeated("=y", 5000)),
                     "", 1, name_of_equals_line, "y"},
        Hostile_Case{"mobotix_neither_form", cgi_test::mobotix_reader(), line_of("x=y", long_line / 3, " #"),
                     "", 0},
        Hostile_Case{"mobotix_words_before_a_late_note", cgi_test::mobotix_reader(),
                     line_of("xx", 1, repeated("=y ", long_line / 3) + "#n"), "", 0},
        Hostile_Case{"mobotix_many", cgi_test::mobotix_reader(), numbered("k", "=", " # a,b\n"), "", 2 * many,
                     "k19999_values", "a,b"},
        // LG.
        Hostile_Case{"lg_long_line", cgi_test::lg_reader(), line_of("a", long_line), "", 0},
        Hostile_Case{"lg_many", cgi_test::lg_reader(), numbered("k", ":"), "", many, "k19999", "v19999"},
        // Hunt: an entry without "=", one of broken markers, and many entries.
        Hostile_Case{"hunt_long_entry", cgi_test::hunt_reader(), line_of("a", long_line), "", 0},
        Hostile_Case{"hunt_broken_markers", cgi_test::hunt_reader(), line_of("<b<br", long_line / 5, "=1"),
                     "", 1},
        Hostile_Case{"hunt_many", cgi_test::hunt_reader(), numbered("k", "=", "<br>"), "", many, "k19999",
                     "v19999"},
        // Edimax.
        Hostile_Case{"edimax_long_line", cgi_test::edimax_reader(), line_of("root.a", long_line / 6), "", 0},
        Hostile_Case{"edimax_many", cgi_test::edimax_reader(), numbered("root.k", "="), "", many, "k19999",
                     "v19999"}),
    [](const testing::TestParamInfo<Hostile_Case>& info) { return std::string(info.param.name); });

} // namespace

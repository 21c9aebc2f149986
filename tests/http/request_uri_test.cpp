/*
 * Tests the building of request URIs from a path and a Property_List chain. make_request_uri
 * percent-encodes every name and value. make_encoded_request_uri writes them as given, except
 * blanks and line ends. encode_query_value encodes only what would reshape a query, and throws on
 * CR, LF and NUL. resolve_uri is checked with a relative reference, an absolute path, a dot
 * segment and a full URL.
 */
#include "orbisk/request_uri.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orbisk::Property_List;

namespace {

struct Uri_Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> own;
    std::vector<std::pair<std::string, std::string>> parent;
    const char* encoded;  // make_request_uri
    const char* verbatim; // make_encoded_request_uri
};

// Lets gtest name a case in its output by its name field instead of dumping the vectors.
void PrintTo(const Uri_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Request_Uri : public testing::TestWithParam<Uri_Case> {
protected:
    // Fills the parent first and links own to it last, so each case sees own's pairs followed by
    // the parent's. An own list with no pairs still yields the bare path even when its parent has
    // pairs.
    void SetUp() override
    {
        for (const auto& p : GetParam().parent)
            parent.add(p.first, p.second);
        for (const auto& p : GetParam().own)
            own.add(p.first, p.second);
        own.set_parent(&parent);
    }

    // Declared before own, so it is destroyed after own, which holds a pointer to it.
    Property_List parent;
    Property_List own;
};

TEST_P(Request_Uri, writes_the_path_and_the_pairs_of_the_list_and_its_parent)
{
    EXPECT_EQ(Orbisk::make_request_uri("/cgi-bin/x.cgi", own), GetParam().encoded);
    EXPECT_EQ(Orbisk::make_encoded_request_uri("/cgi-bin/x.cgi", own), GetParam().verbatim);
}

// In the hostile case the verbatim builder still encodes the blank, CR and LF (%20, %0D%0A), so no
// header line can be added. It passes '&', '=' and '#' as given, which the encoding builder turns
// into %26, %3D and %23.
INSTANTIATE_TEST_SUITE_P(
    Queries, Request_Uri,
    testing::Values(
        Uri_Case{"empty_list_gives_the_path_alone", {}, {}, "/cgi-bin/x.cgi", "/cgi-bin/x.cgi"},
        Uri_Case{"empty_list_ignores_its_parent", {}, {{"p", "1"}}, "/cgi-bin/x.cgi", "/cgi-bin/x.cgi"},
        Uri_Case{"empty_value_writes_the_name_alone",
                 {{"a", "1"}, {"b", ""}},
                 {},
                 "/cgi-bin/x.cgi?a=1&b",
                 "/cgi-bin/x.cgi?a=1&b"},
        Uri_Case{"parent_pairs_follow_in_order",
                 {{"action", "update"}},
                 {{"x", "1"}, {"y", "2"}},
                 "/cgi-bin/x.cgi?action=update&x=1&y=2",
                 "/cgi-bin/x.cgi?action=update&x=1&y=2"},
        Uri_Case{"hostile_value_cannot_add_a_pair_or_end_the_line",
                 {{"name", "a&b=c#d e\r\nX-Injected: 1"}, {"k&", ""}},
                 {},
                 "/cgi-bin/x.cgi?name=a%26b%3Dc%23d%20e%0D%0AX-Injected%3A%201&k%26",
                 "/cgi-bin/x.cgi?name=a&b=c#d%20e%0D%0AX-Injected:%201&k&"},
        Uri_Case{"reserved_percent_and_non_ascii_are_encoded_unreserved_kept",
                 {{"v", "50%+/?@!$'()*,;:[]"}, {"u", "A-z_0.9~\xc3\xa9"}},
                 {},
                 "/cgi-bin/x.cgi?v=50%25%2B%2F%3F%40%21%24%27%28%29%2A%2C%3B%3A%5B%5D&u=A-z_0.9~%C3%A9",
                 "/cgi-bin/x.cgi?v=50%+/?@!$'()*,;:[]&u=A-z_0.9~\xc3\xa9"},
        Uri_Case{"already_encoded_text_passes_the_verbatim_path",
                 {{"rs232outtext", "%FF%01%00"}},
                 {},
                 "/cgi-bin/x.cgi?rs232outtext=%25FF%2501%2500",
                 "/cgi-bin/x.cgi?rs232outtext=%FF%01%00"}),
    [](const testing::TestParamInfo<Uri_Case>& info) { return info.param.name; });

// The chain is own → empty_parent → grandparent. The URI must equal whatever join writes after
// "/p?" for the same chain, including how it handles the empty link in the middle.
TEST(Request_Uri, joins_parents_as_the_core_join_does)
{
    Property_List grandparent;
    grandparent.add("g", "1");
    Property_List empty_parent(&grandparent);
    Property_List own(&empty_parent);
    own.add("a", "1");

    std::string joined = "/p?";
    Orbisk::join(joined, own, "&", "=");
    EXPECT_EQ(Orbisk::make_request_uri("/p", own), joined);
}

TEST(Encode_Query_Value, encodes_what_shapes_the_query_and_keeps_what_means_itself)
{
    // Comma, colon and slash are kept here, while make_request_uri encodes ',' and ':' (%2C, %3A).
    EXPECT_EQ(Orbisk::encode_query_value("Az09-._~,:/"), "Az09-._~,:/");
    // A camera that does not decode its query gets these as they are.
    EXPECT_EQ(Orbisk::encode_query_value("*HOME*"), "*HOME*");
    // Characters that neither separate pairs nor start a fragment are kept, '?' and '@' included.
    EXPECT_EQ(Orbisk::encode_query_value("!$'()*?@[]\"<>\\^`{|}"), "!$'()*?@[]\"<>\\^`{|}");
    // Separators, escapes, the fragment, blanks, control characters and octets outside ASCII.
    EXPECT_EQ(Orbisk::encode_query_value("a b&c=d?e#f%g+h;i\tj\x7f\xc3\xa9"),
              "a%20b%26c%3Dd?e%23f%25g%2Bh%3Bi%09j%7F%C3%A9");
    EXPECT_EQ(Orbisk::encode_query_value(""), "");
    // CR, LF and NUL are refused with InvalidArgumentException rather than encoded. The NUL string
    // is built with an explicit length of 3 so it is not cut at the NUL.
    for (const std::string& text : {std::string("a\rb"), std::string("a\nb"), std::string("a\0b", 3)})
        EXPECT_THROW(Orbisk::encode_query_value(text), Poco::InvalidArgumentException);
}

TEST(Resolve_Uri, resolves_references_against_the_request_uri)
{
    // A relative reference replaces the last path segment, and ".." climbs one level. An absolute
    // path or full URL replaces the request URI, query included.
    EXPECT_EQ(Orbisk::resolve_uri("/a/b.cgi", "x.cgi"), "/a/x.cgi");
    EXPECT_EQ(Orbisk::resolve_uri("/a/b.cgi?q=1", "/c/d?e=2"), "/c/d?e=2");
    EXPECT_EQ(Orbisk::resolve_uri("/a/b.cgi", "../up.cgi"), "/up.cgi");
    EXPECT_EQ(Orbisk::resolve_uri("/a/b.cgi", "http://other:81/x"), "http://other:81/x");
}

} // namespace

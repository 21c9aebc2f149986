/*
 * Tests that HTTP_Cookie_Jar collects Set-Cookie headers from responses and writes them back as
 * one Cookie header. Each test builds responses with response_setting, feeds them to extract_from
 * in order, then reads the jar through cookie_headers or entries(). The parameterised cases pin
 * the ordering rules: name=value pairs go out oldest first, attributes are left out, a repeated
 * name replaces the earlier cookie and moves to the end, and names compare case-sensitively. The
 * remaining tests cover an empty jar, merging into a caller's Cookie header, the capacity limit
 * and debug logging.
 */
#include "orbisk/http_cookie_jar.h"

#include "log_capture.h"

#include <gmock/gmock.h>

#include <Poco/Net/HTTPRequest.h>

#include <string>

using Orbisk::HTTP_Cookie_Jar;
using test_support::Log_Capture;

namespace {

// Adds one Set-Cookie header per string in the given order, so a single response can carry several
// cookies, including the same name twice.
Poco::Net::HTTPResponse response_setting(const std::vector<std::string>& set_cookies)
{
    Poco::Net::HTTPResponse response;
    for (const std::string& set_cookie : set_cookies)
        response.add("Set-Cookie", set_cookie);
    return response;
}

// The Cookie headers that the jar puts on an empty request.
std::vector<std::string> cookie_headers(const HTTP_Cookie_Jar& jar, Poco::Net::HTTPRequest request = {})
{
    // Every Cookie header is collected after add_to, so a test can see whether the jar added none,
    // added one, or merged into a Cookie header the caller already set rather than adding a
    // second.
    jar.add_to(request);
    std::vector<std::string> values;
    for (const auto& header : request)
        if (header.first == "Cookie")
            values.push_back(header.second);
    return values;
}

// responses is a list of responses, each a list of Set-Cookie values, fed to the jar in order;
// cookie_header is the single Cookie header expected afterwards.
struct Jar_Case {
    const char* name;
    std::vector<std::vector<std::string>> responses;
    const char* cookie_header;
};

// Lets gtest print a failing parameter by its case name instead of raw bytes.
void PrintTo(const Jar_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Cookie_Jar_Order : public testing::TestWithParam<Jar_Case> {};

TEST_P(Cookie_Jar_Order, sends_one_header_of_name_value_pairs_oldest_first)
{
    HTTP_Cookie_Jar jar;
    for (const auto& set_cookies : GetParam().responses)
        jar.extract_from(response_setting(set_cookies));
    EXPECT_THAT(cookie_headers(jar), testing::ElementsAre(GetParam().cookie_header));
}

// The lambda turns each case name into the test name suffix, so names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Responses, Cookie_Jar_Order,
    testing::Values(
        Jar_Case{"attributes_stay_home", {{"a=1; Path=/; HttpOnly", "b=2; Max-Age=60"}}, "a=1; b=2"},
        Jar_Case{"same_name_twice_in_one_response_keeps_the_later", {{"a=1", "b=2", "a=3"}}, "b=2; a=3"},
        Jar_Case{"replacement_moves_to_the_end", {{"a=1", "b=2"}, {"a=3"}}, "b=2; a=3"},
        Jar_Case{"names_differing_in_case_are_distinct", {{"sid=1"}, {"SID=2"}}, "sid=1; SID=2"}),
    [](const testing::TestParamInfo<Jar_Case>& info) { return info.param.name; });

TEST(Cookie_Jar, empty_jar_adds_no_header_and_a_callers_cookie_is_merged_into_one)
{
    HTTP_Cookie_Jar jar;
    EXPECT_THAT(cookie_headers(jar), testing::IsEmpty());

    jar.extract_from(response_setting({"a=1"}));
    Poco::Net::HTTPRequest request;
    request.add("Cookie", "mine=0");
    EXPECT_THAT(cookie_headers(jar, request), testing::ElementsAre("mine=0; a=1"));
}

TEST(Cookie_Jar, holds_at_most_its_capacity_dropping_the_oldest)
{
    HTTP_Cookie_Jar jar;
    // The loop runs capacity + 1 times, so exactly one cookie overflows: with a capacity of N, c0
    // is dropped, c1 becomes the front and cN the back.
    for (std::size_t i = 0; i <= HTTP_Cookie_Jar::capacity; ++i)
        jar.extract_from(response_setting({"c" + std::to_string(i) + "=v"}));
    ASSERT_EQ(jar.entries().size(), HTTP_Cookie_Jar::capacity);
    EXPECT_EQ(jar.entries().front().cookie.getName(), "c1");
    EXPECT_EQ(jar.entries().back().cookie.getName(), "c" + std::to_string(HTTP_Cookie_Jar::capacity));
}

TEST(Cookie_Jar, logs_the_name_of_each_stored_cookie_but_never_its_value)
{
    HTTP_Cookie_Jar jar;
    Log_Capture capture;
    jar.extract_from(response_setting({"session=s3cr3t-token"}));
    const auto messages = capture.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].level, Orbisk::Log_Level::debug);
    // The whole text must match, so the message cannot contain the value s3cr3t-token; the prefix
    // holds the jar's address in hex and the method name.
    EXPECT_THAT(messages[0].text, testing::MatchesRegex("HTTP_Cookie_Jar\\[0x[0-9a-f]+\\] "
                                                        "Orbisk::HTTP_Cookie_Jar::extract_from: "
                                                        "Cookie \"session\" added"));
}

} // namespace

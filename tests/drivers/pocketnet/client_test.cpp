/*
 * Tests the PocketNet client against a fake HTTP camera built from an empty manifest. Covers how a
 * parameter CGI answer becomes a Property_List, the debug lines that parsing logs, and how update
 * and PTZ requests are built from property lists. Each test routes or falls back to canned answers
 * and calls the client. It then compares the stored pairs, the captured log messages or the
 * recorded request targets.
 */
#include "pocketnet_camera.h"

#include "log_capture.h"

#include <gtest/gtest.h>

namespace {

using namespace Orbisk;
using pocketnet_test::param_target;
using pocketnet_test::PocketNet_Camera;
using test_support::Answer;
using test_support::Log_Capture;

using Pairs = std::vector<std::pair<std::string, std::string>>;

// --- answers of the parameter CGI ---------------------------------------------------------------

struct Answer_Case {
    // name labels the instantiated case, answer is the raw body served for group G, and stored
    // holds the expected name/value pairs in result order.
    const char* name;
    std::string answer;
    Pairs stored;
};

class PocketNet_Answer : public testing::TestWithParam<Answer_Case> {};

TEST_P(PocketNet_Answer, stores_each_parameter_line_and_skips_the_others)
{
    PocketNet_Camera camera("");
    // Only the request for group G is routed, so the answer under test is the only one parsed.
    camera.http.route(param_target("G"), Answer::text(GetParam().answer));
    Property_List result;
    camera.client()->get_params(result, "G");
    Pairs stored;
    // Pairs are collected in iteration order, so each case checks order as well as content.
    for (const Property& property : result)
        stored.emplace_back(property.name, property.value);
    EXPECT_EQ(stored, GetParam().stored);
}

// The cases pin down the parsing. "A=b=c" splits at the last '=' into name "A=b" and value "c".
// "A=\"\"x\"\"" loses one quote from each end, leaving "\"x\"". "A=1\na=2" keeps the first
// spelling "A" but takes the later value "2".
INSTANTIATE_TEST_SUITE_P(
    PocketNet, PocketNet_Answer,
    testing::Values(Answer_Case{"quoted_value", "A.b=\"x y\"\n", {{"A.b", "x y"}}},
                    Answer_Case{"unquoted_value", "A.b=x y\n", {{"A.b", "x y"}}},
                    Answer_Case{"name_runs_to_the_last_equals", "A=b=c\n", {{"A=b", "c"}}},
                    Answer_Case{"one_quote_at_each_end_only", "A=\"\"x\"\"\n", {{"A", "\"x\""}}},
                    Answer_Case{"empty_values", "A=\nB=\"\"\n", {{"A", ""}, {"B", ""}}},
                    Answer_Case{"crlf_and_blanks", "  A=1  \r\n\r\nB=2\r\n", {{"A", "1"}, {"B", "2"}}},
                    Answer_Case{"other_lines_skipped", "A=1\n<html>\n=x\nB=2\n", {{"A", "1"}, {"B", "2"}}},
                    Answer_Case{"a_name_again_keeps_the_later_value", "A=1\na=2\n", {{"A", "2"}}}),
    cgi_test::Case_Name());

TEST(PocketNet_Answer_Log, names_each_parameter_and_notes_other_lines_at_debug_level)
{
    PocketNet_Camera camera("");
    // The second line holds an escape byte and no '='. Its log text must show the byte escaped as
    // \x1B.
    camera.http.route(param_target("G"), Answer::text("A=\"1\"\nno\x1b pair\n"));
    Log_Capture capture;
    Property_List result;
    camera.client()->get_params(result, "G");
    std::vector<Log_Message> lines;
    // Messages are filtered by the parser's function name so that other logging from the camera is
    // not counted.
    for (const Log_Message& message : capture.messages())
        if (message.text.find("response_to_parameter_map") != std::string::npos)
            lines.push_back(message);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].source, "PocketNet");
    EXPECT_EQ(lines[0].level, Log_Level::debug);
    EXPECT_EQ(lines[0].text,
              "Orbisk::PocketNet::{anonymous}::response_to_parameter_map: Parameter \"A\", value \"1\"");
    EXPECT_EQ(lines[1].level, Log_Level::debug);
    EXPECT_EQ(lines[1].text, "Orbisk::PocketNet::{anonymous}::response_to_parameter_map: Unexpected response "
                             "line \"no\\x1B pair\"");
}

// --- updates and PTZ requests ------------------------------------------------------------------

TEST(PocketNet_Client, updates_in_order_and_logs_the_answer)
{
    PocketNet_Camera camera("");
    // The fallback answers every target with "OK\r\n", so no route is needed per request.
    camera.http.set_fallback(Answer::text("OK\r\n"));
    auto client = camera.client();
    Log_Capture capture;
    client->set_params(Property_List());
    client->ptz(Property_List());
    // Empty property lists must send no request at all.
    EXPECT_TRUE(camera.targets().empty());

    Property_List values;
    values.add("B.b", "2");
    values.add("A.a", "1");
    client->set_params(values);
    client->ptz(values);
    // Pairs keep the order they were added, B.b before A.a, rather than being sorted.
    EXPECT_EQ(camera.targets(),
              (std::vector<std::string>{"/param.cgi?action=update&B.b=2&A.a=1", "/ptz.cgi?B.b=2&A.a=1"}));
    std::size_t responses = 0;
    for (const Log_Message& message : capture.messages()) {
        // The logged response shows CR and LF escaped. One such line is expected per sent request.
        if (message.text.find("Orbisk::PocketNet::Client::call: Response \"OK\\r\\n\"") == std::string::npos)
            continue;
        ++responses;
        EXPECT_EQ(message.source, "PocketNet");
        EXPECT_EQ(message.level, Log_Level::debug);
    }
    EXPECT_EQ(responses, 2u);
}

} // namespace

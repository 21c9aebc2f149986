/*
 * Tests the Edimax client against a fake camera. Reads route the parameter request for group "G"
 * to a plain-text answer and compare the stored pairs in order. One test checks that a
 * non-parameter line is noted once, at debug level, under the Edimax source. Another checks that
 * set_params sends nothing for an empty list and a single update request whose parameters keep the
 * order they were added in.
 */
#include "edimax_camera.h"

#include "log_capture.h"

#include <gtest/gtest.h>

namespace {

using namespace Orbisk;
using edimax_test::Edimax_Camera;
using edimax_test::param_target;
using test_support::Answer;
using test_support::Log_Capture;

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Every test uses the same setup: empty credentials, a ten-second timeout and no event.
boost::shared_ptr<Edimax::Client> client_of(const Edimax_Camera& camera)
{
    return boost::make_shared<Edimax::Client>(camera.http.endpoint(), Credentials(),
                                              boost::posix_time::seconds(10),
                                              boost::shared_ptr<Poco::Event>());
}

struct Answer_Case {
    const char* name;
    std::string answer;
    Pairs stored;
};

class Edimax_Answer : public testing::TestWithParam<Answer_Case> {};

TEST_P(Edimax_Answer, stores_each_parameter_line_and_skips_the_others)
{
    Edimax_Camera camera("");
    camera.http.route(param_target("G"), Answer::text(GetParam().answer));
    Property_List result;
    client_of(camera)->get_params(result, "G");
    Pairs stored;
    for (const Property& property : result)
        stored.emplace_back(property.name, property.value);
    EXPECT_EQ(stored, GetParam().stored);
}

// Worked case: " A= \r\n" is trimmed to "A=" and stores A with an empty value. The blank CRLF line
// and "OK" are skipped without being stored.
INSTANTIATE_TEST_SUITE_P(
    Edimax, Edimax_Answer,
    testing::Values(Answer_Case{"root_prefix_dropped", "root.A.b=1\n", {{"A.b", "1"}}},
                    Answer_Case{"without_prefix", "A.b=x y\n", {{"A.b", "x y"}}},
                    Answer_Case{"quotes_are_part_of_the_value", "A=\"1\"\n", {{"A", "\"1\""}}},
                    Answer_Case{"name_runs_to_the_last_equals", "root.A=b=c\n", {{"A=b", "c"}}},
                    Answer_Case{
                        "crlf_blanks_and_empty_value", " A= \r\n\r\nB=2\r\n", {{"A", ""}, {"B", "2"}}},
                    Answer_Case{"other_lines_skipped", "A=1\nOK\nB=2\n", {{"A", "1"}, {"B", "2"}}}),
    cgi_test::Case_Name());

TEST(Edimax_Answer_Log, notes_other_lines_at_debug_level)
{
    Edimax_Camera camera("");
    camera.http.route(param_target("G"), Answer::text("<html>\n"));
    Log_Capture capture;
    Property_List result;
    client_of(camera)->get_params(result, "G");
    EXPECT_TRUE(result.empty());
    std::size_t notes = 0;
    // Only exact matches are counted, and each one must carry the Edimax source and debug level.
    // The count of one shows the line is noted once.
    for (const Log_Message& message : capture.messages()) {
        if (message.text !=
            "Orbisk::Edimax::{anonymous}::response_to_parameter_map: Unexpected response line "
            "\"<html>\"")
            continue;
        ++notes;
        EXPECT_EQ(message.source, "Edimax");
        EXPECT_EQ(message.level, Log_Level::debug);
    }
    EXPECT_EQ(notes, 1u);
}

TEST(Edimax_Client, updates_in_order_and_nothing_for_an_empty_list)
{
    Edimax_Camera camera("");
    // The fallback answers every target, so set_params receives a reply whatever request it sends.
    camera.http.set_fallback(Answer::text("whatever\n"));
    auto client = client_of(camera);
    client->set_params(Property_List());
    Property_List values;
    values.add("B", "2");
    values.add("A", "1");
    client->set_params(values);
    // Holding a single target shows that the empty list sent nothing, and that B comes before A in
    // the order they were added.
    EXPECT_EQ(camera.targets(),
              std::vector<std::string>{"/camera-cgi/admin/param.cgi?action=update&B=2&A=1"});
}

} // namespace

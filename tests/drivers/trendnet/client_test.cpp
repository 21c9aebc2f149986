/*
 * Checks how the TRENDnet client reads a camera's name=value answer into a Property_List, and
 * which request targets its update and PTZ calls send. The parameterized cases feed each body
 * through Answer_Reader and compare the stored pairs in order. One test captures the debug line
 * written for a skipped line, and the last records the targets a fake camera receives.
 */
#include "trendnet_camera.h"

#include "log_capture.h"

#include <gtest/gtest.h>

namespace {

using namespace Orbisk;
using cgi_test::pairs_of;
using test_support::Log_Capture;
using trendnet_test::TRENDnet_Camera;

struct Line_Case {
    const char* name;
    const char* body;
    std::vector<std::pair<std::string, std::string>> stored;
};

class TRENDnet_Response : public testing::TestWithParam<Line_Case> {};

TEST_P(TRENDnet_Response, stores_plain_and_quoted_values_and_skips_other_lines)
{
    cgi_test::Answer_Reader<TRENDnet::Client> reader;
    Property_List result;
    reader.read(GetParam().body, result);
    EXPECT_EQ(pairs_of(result), GetParam().stored);
}

// A quote is stripped from either end on its own, and an inner quote stays. A trailing \r is
// dropped and the name runs to the last '='. A line without '=', or with an empty name, is
// skipped.
INSTANTIATE_TEST_SUITE_P(
    TRENDnet, TRENDnet_Response,
    testing::Values(Line_Case{"plain", "ProdType=Network Camera\n", {{"ProdType", "Network Camera"}}},
                    Line_Case{"quoted", "ProdType='Network Camera'\n", {{"ProdType", "Network Camera"}}},
                    Line_Case{"quoted_brand", "Brand='TRENDnet'\r\n", {{"Brand", "TRENDnet"}}},
                    Line_Case{"opening_quote_only", "A='x\n", {{"A", "x"}}},
                    Line_Case{"closing_quote_only", "A=x'\n", {{"A", "x"}}},
                    Line_Case{"inner_quote_kept", "A='it's'\n", {{"A", "it's"}}},
                    Line_Case{"empty_values", "A=\nB=''\n", {{"A", ""}, {"B", ""}}},
                    Line_Case{"name_runs_to_the_last_equals", "A=B=C\n", {{"A=B", "C"}}},
                    Line_Case{"dotted_name",
                              "ImageSource.I0.Sensor.Brightness=75\n",
                              {{"ImageSource.I0.Sensor.Brightness", "75"}}},
                    Line_Case{
                        "lines_without_equals_skipped", "A=1\n<html>\n=\nB=2\n", {{"A", "1"}, {"B", "2"}}}),
    [](const testing::TestParamInfo<Line_Case>& info) { return std::string(info.param.name); });

TEST(TRENDnet_Response_Log, a_skipped_line_is_logged_at_debug_level_with_the_parsers_prefix)
{
    cgi_test::Answer_Reader<TRENDnet::Client> reader;
    Property_List result;
    Log_Capture capture;
    // The escape byte shows in the log as \x1B, and the prefix names the parsing function.
    reader.read("<html>\x1b[2J\n", result);
    std::vector<std::string> lines;
    for (const Log_Message& message : capture.messages())
        if (message.source == "TRENDnet" && message.level == Log_Level::debug)
            lines.push_back(message.text);
    EXPECT_EQ(lines,
              std::vector<std::string>{"Orbisk::TRENDnet::`anonymous-namespace'::response_to_parameter_map: "
                                       "Unexpected response line \"<html>\\x1B[2J\""});
}

TEST(TRENDnet_Client, updates_and_ptz_commands_send_exactly_their_pairs)
{
    TRENDnet_Camera camera;
    camera.http.set_fallback(test_support::Answer::text("whatever the camera says\n"));
    TRENDnet::Client client(camera.http.endpoint(), Credentials(), boost::posix_time::seconds(10),
                            boost::shared_ptr<Poco::Event>());
    Property_List values;
    values.add("ImageSource.I0.Sensor.Brightness", 75);
    // set_params with an empty list sends no request, while ptz with one still sends ptctrl.cgi
    // without a query, so four calls give three targets.
    client.set_params(Property_List());
    client.set_params(values);
    client.ptz(Property_List());
    client.ptz(values);
    EXPECT_EQ(camera.targets(),
              (std::vector<std::string>{
                  "/cgi/admin/param.cgi?action=update&ImageSource.I0.Sensor.Brightness=75",
                  "/cgi/admin/ptctrl.cgi", "/cgi/admin/ptctrl.cgi?ImageSource.I0.Sensor.Brightness=75"}));
}

} // namespace

/*
 * Tests the Truen CGI client: how it parses a ReadParam answer into a Property_List, which httpapi
 * targets its reads, writes and PTZ commands request, and how it treats failed answers. Answer
 * lines are name=value pairs with an optional root. prefix. Any other line fails the whole answer
 * with a ProtocolException and an error log. Pairs parsed before that line stay stored. Writes
 * must be answered ok, and a failed read neither loses the values read before it nor is repeated.
 */
#include "truen_camera.h"

#include "log_capture.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

namespace {

using namespace Orbisk;
using cgi_test::pairs_of;
using test_support::Answer;
using test_support::Log_Capture;
using truen_test::read_target;
using truen_test::Truen_Camera;

// --- response lines ------------------------------------------------------------------------

struct Line_Case {
    const char* name;
    const char* body;
    std::vector<std::pair<std::string, std::string>> stored;
    // When set, the case expects this line in both the exception message and the logged error.
    const char* refused; // the line that fails the answer, or null
};

class Truen_Response : public testing::TestWithParam<Line_Case> {};

TEST_P(Truen_Response, stores_name_value_lines_and_refuses_any_other)
{
    const Line_Case& c = GetParam();
    // The reader feeds a body straight to the client's parser, with no HTTP in between.
    cgi_test::Answer_Reader<Truen::Client> reader;
    Property_List result;
    Log_Capture capture;
    try {
        reader.read(c.body, result);
        EXPECT_EQ(c.refused, nullptr);
    } catch (const Poco::ProtocolException& e) {
        ASSERT_NE(c.refused, nullptr) << e.displayText();
        EXPECT_EQ(e.message(), std::string("Unexpected Truen response line: ") + c.refused);
        bool logged = false;
        // The log message may appear anywhere in the capture. It must come from source "Truen" at
        // error level and quote the line.
        for (const Log_Message& message : capture.messages())
            logged =
                logged || (message.level == Log_Level::error && message.source == "Truen" &&
                           message.text == std::string("Unexpected response line \"") + c.refused + "\"");
        EXPECT_TRUE(logged);
    }
    // Checked after both branches: pairs before a refused line remain, and nothing after it is
    // stored.
    EXPECT_EQ(pairs_of(result), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Truen, Truen_Response,
    testing::Values(Line_Case{"root_prefix_dropped",
                              "root.NET_MAC=00:11:22:33:44:55\n",
                              {{"NET_MAC", "00:11:22:33:44:55"}},
                              nullptr},
                    Line_Case{"plain_name", "VID_CAPRESOLUTION=7\n", {{"VID_CAPRESOLUTION", "7"}}, nullptr},
                    Line_Case{"name_runs_to_the_last_equals", "A=B=C\n", {{"A=B", "C"}}, nullptr},
                    Line_Case{"crlf_and_blank_lines",
                              "\r\n  SYS_ISIPCAM=1 \r\n\r\nSER_PTZTYPE=3\r\n",
                              {{"SYS_ISIPCAM", "1"}, {"SER_PTZTYPE", "3"}},
                              nullptr},
                    Line_Case{"later_value_wins", "X=1\nx=2\n", {{"X", "2"}}, nullptr},
                    Line_Case{"empty_value_refused",
                              "NET_MAC=1\nSYS_BOARDID=\nSER_PTZTYPE=3\n",
                              {{"NET_MAC", "1"}},
                              "SYS_BOARDID="},
                    Line_Case{"line_without_equals_refused_after_the_earlier_pairs",
                              "NET_MAC=1\n<html>\nX=2\n",
                              {{"NET_MAC", "1"}},
                              "<html>"}),
    [](const testing::TestParamInfo<Line_Case>& info) { return std::string(info.param.name); });

TEST(Truen_Response_Limits, a_long_line_without_a_pair_fails_fast)
{
    // One "=" at the very end of a long line: no value, so no match, found in one pass.
    cgi_test::Answer_Reader<Truen::Client> reader;
    Property_List result;
    EXPECT_THROW(reader.read(std::string(4 * 1024 * 1024, 'a') + "=\n", result), Poco::ProtocolException);
}

// --- requests ------------------------------------------------------------------------------

TEST(Truen_Client_Requests, read_write_and_command_targets)
{
    Truen_Camera camera;
    camera.accept_commands();
    camera.http.route("/httpapi/ReadParam?action=readparam", Answer::text("\n"));
    Truen::Client client(camera.http.endpoint(), Credentials(), boost::posix_time::seconds(10),
                         boost::shared_ptr<Poco::Event>());
    Property_List values;
    values.add("AUD_ALGORITHM", 0);
    values.add("AUD_AUDIOMODE", 3);
    Property_List move;
    move.add("PTZ_MOVE", "stop");
    Property_List result;
    // An empty name list sends the bare readparam target. Listed names are each sent with =0.
    client.get_params(result, Property_List());
    client.get_params(result, Truen::parameter_names({"NET_MAC", "NET_RTSPPORT"}));
    // An empty write and an empty PTZ command send nothing, so six calls give four targets.
    client.set_params(Property_List());
    client.send_ptz(Property_List());
    client.set_params(values);
    client.send_ptz(move);
    EXPECT_EQ(camera.targets(),
              (std::vector<std::string>{
                  "/httpapi/ReadParam?action=readparam", read_target("NET_MAC=0&NET_RTSPPORT=0"),
                  "/httpapi/WriteParam?action=writeparam&AUD_ALGORITHM=0&AUD_AUDIOMODE=3",
                  "/httpapi/SendPTZ?action=sendptz&PTZ_MOVE=stop"}));
    // The second read fills NET_MAC from the fake's default answer.
    EXPECT_EQ(result.get("NET_MAC"), "00:11:22:33:44:55");
}

TEST(Truen_Client_Requests, an_answer_other_than_ok_fails_the_write)
{
    Truen_Camera camera;
    // An ok followed by CRLF is accepted, so the line end does not count against the answer.
    camera.http.route("/httpapi/WriteParam?action=writeparam&VID_QUALITY=1", Answer::text("ok\r\n"));
    camera.http.route("/httpapi/SendPTZ?action=sendptz&PTZ_MOVE=home", Answer::text("NG\x1b[2J\n"));
    Truen::Client client(camera.http.endpoint(), Credentials(), boost::posix_time::seconds(10),
                         boost::shared_ptr<Poco::Event>());
    Property_List quality;
    quality.add("VID_QUALITY", 1);
    EXPECT_NO_THROW(client.set_params(quality));
    Property_List home;
    home.add("PTZ_MOVE", "home");
    try {
        client.send_ptz(home);
        FAIL() << "no exception";
    } catch (const Poco::ProtocolException& e) {
        // The camera's text is quoted with its control characters made visible.
        EXPECT_EQ(e.message(), "Unexpected Truen answer: NG\\x1b[2J");
    }
}

TEST(Truen_Client_Requests, a_failed_read_keeps_the_earlier_values_and_is_not_repeated)
{
    Truen_Camera camera;
    camera.http.route(read_target("SER_PTZTYPE=0"), Answer::with_status(500));
    Truen::Client client(camera.http.endpoint(), Credentials(), boost::posix_time::seconds(10),
                         boost::shared_ptr<Poco::Event>());
    // The SER_PTZTYPE read fails with status 500. The second call returns NET_MAC from the first
    // read without asking again, as the two-target list shows.
    EXPECT_ANY_THROW(client.properties());
    EXPECT_EQ(client.properties().get("NET_MAC"), "00:11:22:33:44:55");
    EXPECT_EQ(camera.targets(), (std::vector<std::string>{read_target("NET_MAC=0&NET_RTSPPORT=0"),
                                                          read_target("SER_PTZTYPE=0")}));
}

} // namespace

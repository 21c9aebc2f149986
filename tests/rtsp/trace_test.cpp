// Runs GStreamer.
// The RTSP conversation that the engine dumps, as it reaches the log.

#include "rtsp/rtsp_trace.h"

#include "log_capture.h"
#include "rtsp/gstreamer_runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

using test_support::Log_Capture;

namespace {

std::vector<std::string> trace_lines(const Log_Capture& log)
{
    std::vector<std::string> lines;
    for (const auto& m : log.messages())
        if (m.source == "gstreamer")
            lines.push_back(m.text);
    return lines;
}

// The lines that rtspsrc writes for one message, as its log function gets
// them; header lines come from its key-value dumper.
void dump(Orbisk::RTSP_Trace& trace, const std::vector<std::pair<std::string, bool>>& lines)
{
    for (const auto& line : lines)
        trace.on_dump_line(line.first, line.second);
}

TEST(RTSP_Trace, a_request_and_its_answer_are_logged_line_by_line_without_credentials)
{
    Log_Capture log;
    Orbisk::RTSP_Trace trace(nullptr);
    dump(trace,
         {{"--------------------------------------------", false},
          {"RTSP request message 0x1", false},
          {" request line:", false},
          {"   method: 'DESCRIBE'", false},
          {"   uri:    'rtsp://camera/live'", false},
          {"   version: '1.0'", false},
          {" headers:", false},
          {"   key: 'Authorization', value: 'Basic dmlld2VyOnNlY3JldA=='", true},
          {"   key: 'Proxy-Authorization', value: 'Digest username=\"viewer\", response=\"0a1b\"'", true},
          {"   key: 'User-Agent', value: 'Orbisk v81.3.16'", true},
          {" body:", false},
          {"--------------------------------------------", false},
          {"RTSP response message 0x2", false},
          {" status line:", false},
          {"   code:   '200'", false},
          {"   reason: 'OK'", false},
          {"   version: '1.0", false},
          {" headers:", false},
          {"   key: 'Content-Type', value: 'application/sdp'", true},
          {"   key: 'Location', value: 'rtsp://viewer:s%40cret@other/live'", true},
          {"   key: 'Location', value: 'rtsp://h#viewer:s@cret@other?x@y'", true},
          {"   key: 'Location', value: 'rtsp://other/live@noon'", true},
          {" body: length 30", false},
          {" v=0\r\nm=video 0 RTP/AVP 96\r\n\x1b[2J\r\n(30)", false},
          {"--------------------------------------------", false}});
    EXPECT_EQ(trace_lines(log),
              (std::vector<std::string>{"DESCRIBE rtsp://camera/live RTSP/1.0", "Authorization: Basic",
                                        "Proxy-Authorization: Digest", "User-Agent: Orbisk v81.3.16",
                                        "RTSP/1.0 200 OK", "Content-Type: application/sdp",
                                        "Location: rtsp://other/live", "Location: rtsp://other?x@y",
                                        "Location: rtsp://other/live@noon", "v=0", "m=video 0 RTP/AVP 96",
                                        "\\x1b[2J"}));
    int code = 0;
    std::string reason;
    EXPECT_FALSE(trace.last_failure(code, reason));
}

TEST(RTSP_Trace, keeps_the_last_refusal_and_the_offered_methods)
{
    Log_Capture log;
    Orbisk::RTSP_Trace trace(nullptr);
    const std::vector<std::pair<std::string, bool>> options{{"RTSP request message 0x1", false},
                                                            {"   method: 'OPTIONS'", false},
                                                            {"   uri:    'rtsp://camera/live'", false},
                                                            {"   version: '1.0'", false}};
    dump(trace, options);
    dump(trace, {{"RTSP response message 0x2", false},
                 {"   code:   '200'", false},
                 {"   reason: 'OK'", false},
                 {"   version: '1.0", false},
                 {" headers:", false},
                 {"   key: 'Public', value: 'OPTIONS'", true},
                 {"   key: 'Public', value: 'GET_PARAMETER'", true}});
    EXPECT_EQ(trace.offered_methods(), "OPTIONS, GET_PARAMETER");

    dump(trace, options);
    dump(trace, {{"RTSP response message 0x3", false},
                 {"   code:   '454'", false},
                 {"   reason: 'Session Not Found'", false},
                 {"   version: '1.0", false}});
    int code = 0;
    std::string reason;
    ASSERT_TRUE(trace.last_failure(code, reason));
    EXPECT_EQ(code, 454);
    EXPECT_EQ(reason, "Session Not Found");

    // A new request makes the old refusal history.
    dump(trace, options);
    EXPECT_FALSE(trace.last_failure(code, reason));

    trace.on_keep_alive();
    EXPECT_TRUE(log.contains("on_keep_alive_timeout: Sending GET_PARAMETER"));
}

// The engine only logs the answer to its keep-alive: a refusal is logged as
// the keep-alive's failure, and is no refusal of a request the session made.
TEST(RTSP_Trace, a_refused_keep_alive_is_logged_as_its_failure)
{
    Log_Capture log;
    int session = 0;
    Orbisk::RTSP_Trace trace(&session);
    const auto answer = [&](const std::string& code, const std::string& reason) {
        dump(trace, {{"RTSP response message 0x3", false},
                     {"   code:   '" + code + "'", false},
                     {"   reason: '" + reason + "'", false},
                     {"   version: '1.0", false},
                     {"--------------------------------------------", false}});
    };
    trace.on_keep_alive();
    answer("200", "OK");
    trace.on_keep_alive();
    answer("451", "Parameter\x1b[2J Not Understood");
    const auto failures = log.texts_at(Orbisk::Log_Level::error);
    ASSERT_EQ(failures.size(), 1u) << testing::PrintToString(log.texts());
    const std::string tail = "] Orbisk::RTSP_Session_Impl::after_get_parameter: Failed with code 451, str "
                             "\"Parameter\\x1b[2J Not Understood\"";
    EXPECT_EQ(failures[0].compare(0, 13, "RTSP_Session["), 0) << failures[0];
    ASSERT_GT(failures[0].size(), tail.size());
    EXPECT_EQ(failures[0].substr(failures[0].size() - tail.size()), tail);
    int code = 0;
    std::string reason;
    EXPECT_FALSE(trace.last_failure(code, reason));
}

// The level of the engine's RTSP log category; the category exists once
// the element's plugin is loaded.
class RTSP_Trace_Level : public testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("GST_DEBUG"))
            GTEST_SKIP() << "GST_DEBUG sets the engine's levels";
        gst_object_unref(gst_object_ref_sink(Orbisk::make_element("rtspsrc")));
        category_ = _gst_debug_get_category("rtspsrc");
        ASSERT_NE(category_, nullptr);
    }

    GstDebugLevel level() const { return gst_debug_category_get_threshold(category_); }

    // The dump of a request and its answer, with the Session header given.
    void converse(Orbisk::RTSP_Trace& trace, const std::string& session)
    {
        dump(trace, {{"RTSP request message 0x1", false},
                     {"   method: 'SETUP'", false},
                     {"   uri:    'rtsp://camera/live/track1'", false},
                     {"   version: '1.0'", false},
                     {"--------------------------------------------", false},
                     {"RTSP response message 0x2", false},
                     {"   code:   '200'", false},
                     {"   reason: 'OK'", false},
                     {"   version: '1.0", false},
                     {" headers:", false},
                     {"   key: 'Session', value: '" + session + "'", true},
                     {"--------------------------------------------", false}});
    }

    GstDebugCategory* category_ = nullptr;
};

TEST_F(RTSP_Trace_Level, the_dump_is_on_only_while_an_answer_is_awaited)
{
    Orbisk::RTSP_Trace trace(nullptr);
    trace.on_request_sent();
    EXPECT_EQ(level(), GST_LEVEL_LOG);
    converse(trace, "1234");
    EXPECT_LT(level(), GST_LEVEL_DEBUG);
    EXPECT_LT(_gst_debug_min, GST_LEVEL_DEBUG);
}

struct Timeout_Case {
    const char* session;
    int due; // seconds after the last request
};

void PrintTo(const Timeout_Case& c, std::ostream* out)
{
    *out << c.session;
}

class RTSP_Trace_Keep_Alive : public RTSP_Trace_Level, public testing::WithParamInterface<Timeout_Case> {};

// The engine's keep-alive is announced at debug level: the level is raised
// from shortly before it is due, for as long as the engine takes to send it.
TEST_P(RTSP_Trace_Keep_Alive, is_watched_for_from_shortly_before_it_is_due)
{
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    Orbisk::RTSP_Trace trace(nullptr);
    trace.on_request_sent();
    converse(trace, GetParam().session);
    const auto sent = std::chrono::steady_clock::now();
    const auto due = sent + seconds(GetParam().due);

    trace.on_tick(due - seconds(2));
    EXPECT_LT(level(), GST_LEVEL_DEBUG);
    trace.on_tick(due - milliseconds(1000));
    EXPECT_EQ(level(), GST_LEVEL_DEBUG);

    // The announcement: the request's dump follows, then its answer.
    trace.on_keep_alive();
    EXPECT_EQ(level(), GST_LEVEL_LOG);
    dump(trace, {{"RTSP response message 0x3", false},
                 {"   code:   '200'", false},
                 {"   reason: 'OK'", false},
                 {"   version: '1.0", false},
                 {"--------------------------------------------", false}});
    EXPECT_LT(level(), GST_LEVEL_DEBUG);
    EXPECT_LT(_gst_debug_min, GST_LEVEL_DEBUG);
}

INSTANTIATE_TEST_SUITE_P(Session_Timeouts, RTSP_Trace_Keep_Alive,
                         testing::Values(Timeout_Case{"1234;timeout=30", 25},
                                         Timeout_Case{"1234; timeout=10", 8}, Timeout_Case{"1234", 55},
                                         Timeout_Case{"1234;timeout=0", 55},
                                         Timeout_Case{"1234;mode=x;timeout=10", 55},
                                         Timeout_Case{"1234;timeout=99999999999999999999", 24 * 3600 - 5}));

TEST_F(RTSP_Trace_Level, a_keep_alive_that_does_not_come_is_watched_for_a_while_only)
{
    using std::chrono::seconds;
    Orbisk::RTSP_Trace trace(nullptr);
    trace.on_request_sent();
    converse(trace, "1234;timeout=30");
    const auto sent = std::chrono::steady_clock::now();
    trace.on_tick(sent + seconds(24));
    EXPECT_EQ(level(), GST_LEVEL_DEBUG);
    trace.on_tick(sent + seconds(30));
    EXPECT_LT(level(), GST_LEVEL_DEBUG);
    trace.on_tick(sent + seconds(40));
    EXPECT_LT(level(), GST_LEVEL_DEBUG);
    trace.on_tick(sent + seconds(54));
    EXPECT_EQ(level(), GST_LEVEL_DEBUG);

    // A stopped session watches no more.
    trace.release();
    EXPECT_LT(level(), GST_LEVEL_DEBUG);
}

} // namespace

// The RTSP conversation that the engine dumps, as it reaches the log.

#include "rtsp_trace.h"

#include "log_capture.h"

#include <gtest/gtest.h>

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
          {" body: length 30", false},
          {" v=0\r\nm=video 0 RTP/AVP 96\r\n\x1b[2J\r\n(30)", false},
          {"--------------------------------------------", false}});
    EXPECT_EQ(trace_lines(log),
              (std::vector<std::string>{"DESCRIBE rtsp://camera/live RTSP/1.0", "Authorization: Basic",
                                        "Proxy-Authorization: Digest", "User-Agent: Orbisk v81.3.16",
                                        "RTSP/1.0 200 OK", "Content-Type: application/sdp", "v=0",
                                        "m=video 0 RTP/AVP 96", "\\x1b[2J"}));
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

} // namespace

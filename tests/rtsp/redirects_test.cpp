// Threaded: also run under ThreadSanitizer.
// Runs GStreamer.
// Where following a camera's redirects ends: past ten of them, and at one
// that names no address the engine can use; and what of such an address
// reaches the log.

#include "rtsp/rtsp_redirects.h"

#include "orbisk/rtsp_stream_manager.h"

#include "log_capture.h"
#include "recording_listener.h"
#include "rtsp_play.h"
#include "rtsp_wire.h"
#include "scripted_rtsp_peer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace std::string_literals;
using Orbisk::RTSP_Redirect;
using Orbisk::RTSP_Redirects;
using test_support::Log_Capture;
using test_support::play_rtsp;
using test_support::Recording_Listener;
using test_support::RTSP_Message;
using test_support::Scripted_RTSP_Peer;

namespace {

using Reply = Scripted_RTSP_Peer::Reply;

const std::string video_sdp = Scripted_RTSP_Peer::sdp({{"video", "H264/90000"}});

const char* const too_many = "network_error -1 Too many redirections";
const char* const no_usable_address =
    "network_error -1 The redirect names no usable address (302 Moved Temporarily)";

// The password that some redirects carry, which no log line may show.
const char* const password = "s3cr3t";

RTSP_Redirect redirect(const char* request, int code, const char* location)
{
    RTSP_Redirect r;
    r.request = request;
    r.code = code;
    r.reason = "Moved";
    r.location = location ? location : "";
    return r;
}

TEST(RTSP_Redirects, ten_are_followed_and_only_those_the_engine_follows_count)
{
    RTSP_Redirects redirects;
    // What the engine does not follow by itself neither counts nor ends
    // anything: it fails the request, or only logs the answer.
    for (const RTSP_Redirect& ignored :
         {redirect("SETUP", 302, nullptr), redirect("DESCRIBE", 303, nullptr), redirect("DESCRIBE", 307, "x"),
          redirect("keep-alive", 302, nullptr), redirect("TEARDOWN", 301, nullptr)})
        EXPECT_EQ(redirects.refusal_of(ignored), "") << ignored.request << ' ' << ignored.code;
    const char* const requests[] = {"OPTIONS", "DESCRIBE", "PLAY"};
    for (int i = 0; i < RTSP_Redirects::most_followed; ++i)
        EXPECT_EQ(redirects.refusal_of(redirect(requests[i % 3], i % 2 ? 301 : 302, "rtsp://127.0.0.1/s")),
                  "")
            << i;
    EXPECT_EQ(redirects.refusal_of(redirect("PLAY", 301, "rtsp://127.0.0.1/s")), "Too many redirections");
}

TEST(RTSP_Redirects, an_address_the_engine_cannot_parse_ends_at_once)
{
    for (const char* location :
         {"", "/other", "http://127.0.0.1/s", "rtsp://a@b@127.0.0.1:554/s", "rtsp://u@127.0.0.1:55x4/s"}) {
        RTSP_Redirects redirects;
        EXPECT_EQ(redirects.refusal_of(redirect("DESCRIBE", 302, location)),
                  "The redirect names no usable address (302 Moved)")
            << location;
    }
    RTSP_Redirects redirects;
    RTSP_Redirect odd = redirect("OPTIONS", 301, nullptr);
    odd.reason = "Gone\r\nX-Forged: 1";
    EXPECT_EQ(redirects.refusal_of(odd),
              "The redirect names no usable address (301 Gone\\x0d\\x0aX-Forged: 1)");
}

// The authority of a request's address: "127.0.0.1:<port>".
std::string authority_of(const std::string& uri)
{
    const std::size_t start = uri.find("://") + 3;
    return uri.substr(start, uri.find('/', start) - start);
}

Reply moved(const char* location)
{
    Reply reply;
    reply.status = "302 Moved Temporarily";
    if (location)
        reply.headers = {{"Location", location}};
    return reply;
}

Reply moved(const std::string& location)
{
    return moved(location.c_str());
}

struct Ending_Case {
    const char* name;
    const char* redirecting; // the request that the camera redirects
    // The camera's answer to that request for the address it names; none:
    // the ordinary answer.
    std::optional<Reply> (*answer)(const std::string& uri);
    const char* outcome;    // the listener's last event
    std::size_t redirected; // the redirecting answers of one session
};

void PrintTo(const Ending_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Redirect_Ending_Test : public testing::TestWithParam<Ending_Case> {
protected:
    Log_Capture log_;
    Orbisk::RTSP_Stream_Manager manager_;
};

bool is_failure(const std::string& event)
{
    return event.rfind("network_error", 0) == 0 || event.rfind("status", 0) == 0;
}

// A camera whose redirects lead nowhere: the session follows ten of them and
// only to addresses the engine can parse; the listener hears of the first
// it does not follow, once, and nothing more goes to any server from the
// moment that answer is read. No log line shows a redirect's password,
// whichever component wrote it.
TEST_P(Redirect_Ending_Test, the_session_reports_where_it_stops_following_and_sends_nothing_more)
{
    const Ending_Case& c = GetParam();
    Scripted_RTSP_Peer camera([&c](const RTSP_Message& request) {
        if (request.method() == c.redirecting)
            if (std::optional<Reply> reply = c.answer(request.uri()))
                return *reply;
        return Scripted_RTSP_Peer::standard(request, video_sdp);
    });
    const bool fails = is_failure(c.outcome);
    for (const int transport : {Orbisk::tcp, Orbisk::udp}) {
        SCOPED_TRACE(transport == Orbisk::tcp ? "tcp" : "udp");
        const std::size_t before = camera.requests().size();
        Recording_Listener listener;
        auto session = play_rtsp(manager_, camera.url("/av"), "video", listener, transport);
        const std::string outcome = c.outcome;
        ASSERT_TRUE(listener.wait_for_event(outcome.substr(0, outcome.find(' ')), std::chrono::seconds(20)))
            << testing::PrintToString(listener.events());
        // Stopped, the engine has sent all it ever will.
        session.reset();
        std::vector<std::string> failures;
        for (const std::string& event : listener.events())
            if (is_failure(event))
                failures.push_back(event);
        EXPECT_EQ(failures, fails ? std::vector<std::string>{c.outcome} : std::vector<std::string>{});

        std::vector<RTSP_Message> requests = camera.requests();
        requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(before));
        std::size_t redirected = 0;
        for (const RTSP_Message& request : requests)
            if (request.method() == c.redirecting && c.answer(request.uri()))
                ++redirected;
        EXPECT_EQ(redirected, c.redirected);
        if (fails) {
            ASSERT_FALSE(requests.empty());
            EXPECT_EQ(requests.back().method(), c.redirecting) << "nothing after the last redirect";
        }
    }
    for (const Orbisk::Log_Message& message : log_.messages())
        EXPECT_EQ(message.text.find(password), std::string::npos) << message.text;
}

INSTANTIATE_TEST_SUITE_P(
    Redirects, Redirect_Ending_Test,
    testing::Values(
        Ending_Case{"loop_to_the_same_address", "DESCRIBE",
                    [](const std::string& uri) -> std::optional<Reply> { return moved(uri); }, too_many, 11},
        Ending_Case{"loop_with_a_password", "DESCRIBE",
                    [](const std::string& uri) -> std::optional<Reply> {
                        return moved("rtsp://viewer:s3cr3t@" + authority_of(uri) + "/av");
                    },
                    too_many, 11},
        Ending_Case{"loop_to_a_new_address_each_time", "DESCRIBE",
                    [](const std::string& uri) -> std::optional<Reply> { return moved(uri + "/x"); },
                    too_many, 11},
        // The engine keeps the transport of the address it was given, and
        // so comes back to the same camera.
        Ending_Case{"loop_to_the_tls_address", "DESCRIBE",
                    [](const std::string& uri) -> std::optional<Reply> {
                        return moved("rtsps://" + authority_of(uri) + "/av");
                    },
                    too_many, 11},
        Ending_Case{"loop_in_the_answer_to_options", "OPTIONS",
                    [](const std::string& uri) -> std::optional<Reply> { return moved(uri); }, too_many, 11},
        Ending_Case{"loop_in_the_answer_to_play", "PLAY",
                    [](const std::string& uri) -> std::optional<Reply> { return moved(uri); }, too_many, 11},
        Ending_Case{"no_location", "DESCRIBE",
                    [](const std::string&) -> std::optional<Reply> { return moved(nullptr); },
                    no_usable_address, 1},
        Ending_Case{"empty_location", "DESCRIBE",
                    [](const std::string&) -> std::optional<Reply> { return moved(""); }, no_usable_address,
                    1},
        Ending_Case{"no_location_in_the_answer_to_play", "PLAY",
                    [](const std::string&) -> std::optional<Reply> { return moved(nullptr); },
                    no_usable_address, 1},
        Ending_Case{"http_address_with_a_password", "DESCRIBE",
                    [](const std::string& uri) -> std::optional<Reply> {
                        return moved("http://viewer:s3cr3t@" + authority_of(uri) + "/s");
                    },
                    no_usable_address, 1},
        Ending_Case{"relative_address", "DESCRIBE",
                    [](const std::string&) -> std::optional<Reply> { return moved("/other"); },
                    no_usable_address, 1},
        Ending_Case{
            "two_at_signs", "DESCRIBE",
            [](const std::string& uri)
                -> std::optional<Reply> { return moved("rtsp://viewer@s3cr3t@" + authority_of(uri) + "/s"); },
            no_usable_address, 1},
        // The engine fails a request with any other redirecting code.
        Ending_Case{"see_other", "DESCRIBE",
                    [](const std::string& uri) -> std::
                                                   optional<Reply> {
                                                       Reply reply = moved(uri);
                                                       reply.status = "303 See Other";
                                                       return reply;
                                                   },
                    "status 303 See Other", 1},
        Ending_Case{"two_redirects_and_then_the_stream", "DESCRIBE",
                    [](const std::string& uri) -> std::optional<Reply> {
                        if (uri.size() >= 6 && uri.compare(uri.size() - 6, 6, "/x/y/z") == 0)
                            return std::nullopt;
                        return moved(uri + (uri.back() == 'v' ? "/x/y" : "/z"));
                    },
                    "session_started", 2}),
    [](const testing::TestParamInfo<Ending_Case>& info) { return std::string(info.param.name); });

} // namespace

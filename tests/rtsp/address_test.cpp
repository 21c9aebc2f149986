// Threaded: also run under ThreadSanitizer.
// Runs GStreamer.
// The addresses that RTSP sessions take, and those they refuse before the
// engine sends anything: control characters anywhere, and schemes other
// than the transports whose server messages are bounded.

#include "orbisk/rtsp_stream_manager.h"
#include "rtsp/rtsp_address.h"

#include "log_capture.h"
#include "recording_listener.h"
#include "rtsp_play.h"
#include "rtsp_wire.h"
#include "scripted_rtsp_peer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

using namespace std::string_literals;
using Orbisk::RTSP_Stream_Manager;
using test_support::Log_Capture;
using test_support::play_rtsp;
using test_support::Recording_Listener;
using test_support::RTSP_Message;
using test_support::Scripted_RTSP_Peer;

namespace {

using Reply = Scripted_RTSP_Peer::Reply;

const std::string video_sdp = Scripted_RTSP_Peer::sdp({{"video", "H264/90000"}});

// The address with "{peer}" replaced by the peer's host and port.
std::string address_of(std::string pattern, const Scripted_RTSP_Peer& peer)
{
    const std::string mark = "{peer}";
    for (std::size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at))
        pattern.replace(at, mark.size(), peer.authority());
    return pattern;
}

// A plain server that asks for a Digest answer first, so that what an
// address puts into the user name would reach the wire.
Reply digest_server(const RTSP_Message& request)
{
    if (request.header("Authorization").empty()) {
        Reply reply;
        reply.status = "401 Unauthorized";
        reply.headers = {{"WWW-Authenticate", "Digest realm=\"cam\", nonce=\"0123456789abcdef\""}};
        return reply;
    }
    return Scripted_RTSP_Peer::standard(request, video_sdp);
}

struct Refused_Case {
    const char* name;
    std::string address; // "{peer}" stands for the peer's host and port
    const char* reason;
};

void PrintTo(const Refused_Case& c, std::ostream* out)
{
    *out << c.name;
}

const char* const control_character = "The address holds a control character";

// The password of the rows that hold one, which no log line may show.
const char* const password = "s3cr3t";

// Sessions of the manager, with the library's log captured.
template <class Case> class Session_Test : public testing::TestWithParam<Case> {
protected:
    Log_Capture log_;
    RTSP_Stream_Manager manager_;
};

class Refused_Address_Test : public Session_Test<Refused_Case> {};

// The refusal comes as the engine's own for an address it cannot use: a
// network error to the listener, nothing on the wire, not even a
// connection.
TEST_P(Refused_Address_Test, nothing_reaches_the_server_and_the_listener_hears_why)
{
    const Refused_Case& c = GetParam();
    Scripted_RTSP_Peer peer(digest_server);
    const std::string address = address_of(c.address, peer);
    for (const int transport : {Orbisk::tcp, Orbisk::udp}) {
        SCOPED_TRACE(transport == Orbisk::tcp ? "tcp" : "udp");
        Recording_Listener listener;
        auto session = play_rtsp(manager_, address, "video", listener, transport);
        ASSERT_TRUE(listener.wait_for_event("network_error")) << testing::PrintToString(listener.events());
        EXPECT_EQ(listener.events(), std::vector<std::string>{"network_error -1 "s + c.reason});
        session.reset();
    }
    EXPECT_EQ(peer.connections(), 0u);
    for (const RTSP_Message& request : peer.requests())
        EXPECT_EQ(request.header("X-Injected"), "") << request.start_line;
    EXPECT_TRUE(log_.contains("Orbisk::RTSP_Session_Impl::after_options: Failed with code -1, str \""s +
                              c.reason + "\""));
    EXPECT_FALSE(log_.contains("Sending OPTIONS"));
    for (const Orbisk::Log_Message& message : log_.messages())
        EXPECT_EQ(message.text.find(password), std::string::npos) << message.text;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, Refused_Address_Test,
    testing::Values(
        Refused_Case{"request_smuggled_in_the_query",
                     "rtsp://{peer}/av?x=1\r\nX-Injected: 1\r\n\r\nOPTIONS rtsp://{peer}/smuggled "
                     "RTSP/1.0\r\nCSeq: 9\r\n\r\n",
                     control_character},
        Refused_Case{"line_feed_in_the_path", "rtsp://{peer}/av\nX-Injected: 1", control_character},
        Refused_Case{"carriage_return_in_the_query", "rtsp://{peer}/av?x=\r", control_character},
        Refused_Case{"nul_in_the_path", "rtsp://{peer}/av\0X-Injected: 1"s, control_character},
        Refused_Case{"tab_in_the_path", "rtsp://{peer}/a\tv", control_character},
        Refused_Case{"del_in_the_path",
                     "rtsp://{peer}/a\x7f"
                     "v",
                     control_character},
        Refused_Case{"line_break_after_the_port", "rtsp://{peer}\r\nX-Injected: 1/av", control_character},
        Refused_Case{"line_break_in_the_user_info", "rtsp://us\r\ner:s3cr3t@{peer}/av", control_character},
        Refused_Case{"encoded_line_break_in_the_user_name", "rtsp://a%0D%0AX-Injected:%201:s3cr3t@{peer}/av",
                     "The user name of the address holds a control character"},
        // The engine ends the authority at the first '/' or '?' only, so
        // that to it "h#a..." is user information.
        Refused_Case{"user_name_behind_a_number_sign", "rtsp://h#a%0D%0AX-Injected:%201:s3cr3t@{peer}/av",
                     "The user name of the address holds a control character"},
        Refused_Case{"tunnelled_over_http", "rtsph://admin:s3cr3t@{peer}/av",
                     "RTSP tunnelled over HTTP (scheme \"rtsph\") is not supported"},
        Refused_Case{"tunnelled_in_capitals", "RTSPH://{peer}/av",
                     "RTSP tunnelled over HTTP (scheme \"RTSPH\") is not supported"},
        Refused_Case{"tunnelled_over_https", "rtspsh://{peer}/av",
                     "RTSP tunnelled over HTTP (scheme \"rtspsh\") is not supported"},
        Refused_Case{"description_in_the_address", "rtsp-sdp://{peer}/av",
                     "The scheme \"rtsp-sdp\" is not supported for RTSP"},
        // The engine takes any beginning of a scheme it knows, the empty
        // one too, as that scheme.
        Refused_Case{"beginning_of_a_scheme", "rts://{peer}/av",
                     "The scheme \"rts\" is not supported for RTSP"},
        Refused_Case{"empty_scheme", "://{peer}/av", "The scheme \"\" is not supported for RTSP"},
        Refused_Case{"unknown_scheme", "rtspx://{peer}/av", "The scheme \"rtspx\" is not supported for RTSP"},
        Refused_Case{"http", "http://{peer}/av", "The scheme \"http\" is not supported for RTSP"},
        Refused_Case{"long_scheme", std::string(5000, 'r') + "://{peer}/av",
                     "The scheme \"rrrrrrrrrrrrrrrr\" is not supported for RTSP"},
        Refused_Case{"no_scheme", "{peer}/av", "The address names no scheme"},
        // What comes before the first "://" is then the address itself,
        // credentials included.
        Refused_Case{"no_scheme_but_one_in_the_query", "admin:s3cr3t@{peer}/av?next=rtsp://{peer}/av",
                     "The address names no scheme"}),
    [](const testing::TestParamInfo<Refused_Case>& info) { return std::string(info.param.name); });

struct Ordinary_Case {
    const char* name;
    std::string address;     // "{peer}" as above
    std::string request_uri; // of DESCRIBE
    test_support::Loopback loopback;
    std::string logged;               // the address as the log shows it, "{peer}" as above
    std::vector<std::string> secrets; // of the user information, which no log line may show
};

void PrintTo(const Ordinary_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Ordinary_Address_Test : public testing::TestWithParam<Ordinary_Case> {};

TEST_P(Ordinary_Address_Test, the_session_describes_the_stream)
{
    const Ordinary_Case& c = GetParam();
    Scripted_RTSP_Peer::Options options;
    options.loopback = c.loopback;
    std::unique_ptr<Scripted_RTSP_Peer> peer;
    try {
        peer = std::make_unique<Scripted_RTSP_Peer>(
            [](const RTSP_Message& request) { return Scripted_RTSP_Peer::standard(request, video_sdp); },
            options);
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << e.what();
    }
    Log_Capture log;
    Recording_Listener listener;
    RTSP_Stream_Manager manager;
    auto session = play_rtsp(manager, address_of(c.address, *peer), "video", listener);
    ASSERT_TRUE(listener.wait_for_event("subsession_codec video H264"))
        << testing::PrintToString(listener.events());
    EXPECT_FALSE(listener.has_event("network_error"));
    for (const RTSP_Message& request : peer->requests()) {
        if (request.method() == "DESCRIBE") {
            EXPECT_EQ(request.uri(), address_of(c.request_uri, *peer));
        }
    }
    // The address that the session asks for, as it builds its client.
    EXPECT_TRUE(
        log.contains(Orbisk::Log_Level::debug, "Orbisk::RTSP_Session_Impl::RTSP_Session_Impl: URL \"" +
                                                   address_of(c.logged, *peer) + "\""))
        << testing::PrintToString(log.texts());
    for (const Orbisk::Log_Message& message : log.messages())
        for (const std::string& secret : c.secrets)
            EXPECT_EQ(message.text.find(secret), std::string::npos) << message.text;
}

INSTANTIATE_TEST_SUITE_P(Addresses, Ordinary_Address_Test,
                         testing::Values(Ordinary_Case{"query",
                                                       "rtsp://{peer}/av?x=1&y=%0D%0A",
                                                       "rtsp://{peer}/av?x=1&y=%0D%0A",
                                                       test_support::Loopback::ipv4,
                                                       "rtsp://{peer}/av?x=1&y=%0D%0A",
                                                       {}},
                                         Ordinary_Case{"percent_encoded_user_info",
                                                       "rtsp://us%40er:p%40ss%3Aw%25rd%0D@{peer}/av",
                                                       "rtsp://{peer}/av",
                                                       test_support::Loopback::ipv4,
                                                       "rtsp://{peer}/av",
                                                       {"p%40ss", "p@ss", "us%40er", "us@er"}},
                                         Ordinary_Case{"typed_user_info",
                                                       "rtsp://admin:p@ss:w0rd@{peer}/av",
                                                       "rtsp://{peer}/av",
                                                       test_support::Loopback::ipv4,
                                                       "rtsp://{peer}/av",
                                                       {"p@ss", "w0rd"}},
                                         Ordinary_Case{"empty_password",
                                                       "rtsp://admin:@{peer}/av",
                                                       "rtsp://{peer}/av",
                                                       test_support::Loopback::ipv4,
                                                       "rtsp://{peer}/av",
                                                       {"admin"}},
                                         Ordinary_Case{"scheme_in_capitals",
                                                       "RTSP://{peer}/av",
                                                       "rtsp://{peer}/av",
                                                       test_support::Loopback::ipv4,
                                                       "RTSP://{peer}/av",
                                                       {}},
                                         Ordinary_Case{"rtp_over_tcp_only",
                                                       "rtspt://{peer}/av",
                                                       "rtsp://{peer}/av",
                                                       test_support::Loopback::ipv4,
                                                       "rtspt://{peer}/av",
                                                       {}},
                                         Ordinary_Case{"ipv6_literal",
                                                       "rtsp://{peer}/av",
                                                       "rtsp://{peer}/av",
                                                       test_support::Loopback::ipv6,
                                                       "rtsp://{peer}/av",
                                                       {}}),
                         [](const testing::TestParamInfo<Ordinary_Case>& info) {
                             return std::string(info.param.name);
                         });

struct Redirect_Case {
    const char* name;
    const char* redirecting; // the request that the camera answers with its redirect
    std::string location;    // "{peer}" stands for the other server's host and port
    // The network error of a refused address; for one that is followed, the
    // event that the other server's answers bring and the user name of
    // their Digest answer (empty without one).
    const char* refusal;
    const char* event;
    const char* user;
};

void PrintTo(const Redirect_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Redirect_Test : public Session_Test<Redirect_Case> {};

bool holds_control_character(const RTSP_Message& request)
{
    const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
    if (std::any_of(request.start_line.begin(), request.start_line.end(), control))
        return true;
    for (const auto& header : request.headers)
        if (std::any_of(header.first.begin(), header.first.end(), control) ||
            std::any_of(header.second.begin(), header.second.end(), control))
            return true;
    return false;
}

// A camera that redirects the session to another server, which asks for a
// Digest answer. The address it names is held to the rule of the first
// address: one the rule refuses gets nothing from the session, not even on
// the connection that the engine opens to it, the listener hears why as for
// a first address, and the session says nothing more to anyone; another is
// followed, with the Digest answer for its user.
TEST_P(Redirect_Test, the_address_named_by_the_camera_is_held_to_the_rule_of_the_first)
{
    const Redirect_Case& c = GetParam();
    Scripted_RTSP_Peer other(digest_server);
    const std::string location = address_of(c.location, other);
    Scripted_RTSP_Peer camera([&c, location](const RTSP_Message& request) {
        if (request.method() != c.redirecting)
            return Scripted_RTSP_Peer::standard(request, video_sdp);
        Reply reply;
        reply.status = "302 Moved Temporarily";
        reply.headers = {{"Location", location}};
        return reply;
    });
    const bool refused = *c.refusal != '\0';
    std::size_t sessions = 0;
    for (const int transport : {Orbisk::tcp, Orbisk::udp}) {
        SCOPED_TRACE(transport == Orbisk::tcp ? "tcp" : "udp");
        Recording_Listener listener;
        auto session = play_rtsp(manager_, camera.url("/av"), "video", listener, transport);
        ++sessions;
        const std::string awaited = refused ? "network_error" : c.event;
        ASSERT_TRUE(listener.wait_for_event(awaited)) << testing::PrintToString(listener.events());
        session.reset();
        // A redirect that answers PLAY comes after the description.
        std::vector<std::string> events;
        if (std::string(c.redirecting) == "PLAY")
            events.push_back("subsession_codec video H264");
        events.push_back("network_error -1 "s + c.refusal);
        if (refused)
            EXPECT_EQ(listener.events(), events);
        else
            EXPECT_FALSE(listener.has_event("network_error")) << testing::PrintToString(listener.events());
        ASSERT_TRUE(other.wait_for_closed_connections(other.connections()));
    }
    const std::vector<RTSP_Message> received = other.requests();
    for (const RTSP_Message& request : received)
        EXPECT_FALSE(holds_control_character(request)) << testing::PrintToString(request.start_line);
    for (const Orbisk::Log_Message& message : log_.messages())
        EXPECT_EQ(message.text.find(password), std::string::npos) << message.text;
    if (refused) {
        EXPECT_EQ(other.bytes_received(), 0u);
        EXPECT_EQ(camera.count(c.redirecting), sessions) << "nothing goes back to the camera either";
        EXPECT_TRUE(
            log_.contains(Orbisk::Log_Level::error, "Failed with code -1, str \""s + c.refusal + "\""));
        return;
    }
    EXPECT_FALSE(received.empty());
    std::size_t answered = 0;
    for (const RTSP_Message& request : received)
        if (!request.header("Authorization").empty()) {
            ++answered;
            EXPECT_THAT(request.header("Authorization"),
                        testing::StartsWith("Digest username=\""s + c.user + "\""));
        }
    EXPECT_EQ(answered > 0, *c.user != '\0');
}

const char* const user_name_control_character = "The user name of the address holds a control character";

INSTANTIATE_TEST_SUITE_P(
    Redirects, Redirect_Test,
    testing::Values(
        // A request of the camera's making in the user name, which the
        // engine decodes and would write into its Digest answer.
        Redirect_Case{"request_smuggled_in_the_user_name", "DESCRIBE",
                      "rtsp://a%0d%0a%0d%0aOPTIONS%20*%20RTSP%2f1.0%0d%0aX-Smuggled:s3cr3t@{peer}/s",
                      user_name_control_character, "", ""},
        Redirect_Case{"smuggled_in_the_answer_to_play", "PLAY",
                      "rtsp://a%0d%0aX-Smuggled:%201:s3cr3t@{peer}/s", user_name_control_character, "", ""},
        // The engine then sends DESCRIBE for the new address on the
        // camera's connection.
        Redirect_Case{"smuggled_in_the_answer_to_options", "OPTIONS",
                      "rtsp://a%0d%0aX-Smuggled:%201:s3cr3t@{peer}/s", user_name_control_character, "", ""},
        Redirect_Case{"user_name_behind_a_number_sign", "DESCRIBE",
                      "rtsp://h#a%0d%0aX-Smuggled:%201:s3cr3t@{peer}/s", user_name_control_character, "", ""},
        Redirect_Case{"raw_byte_0x01_in_the_path", "DESCRIBE",
                      "rtsp://{peer}/a\x01"
                      "b",
                      control_character, "", ""},
        Redirect_Case{"del_in_the_path", "DESCRIBE",
                      "rtsp://{peer}/a\x7f"
                      "b",
                      control_character, "", ""},
        Redirect_Case{"nul_in_the_user_name", "DESCRIBE", "rtsp://a%00b:s3cr3t@{peer}/s",
                      user_name_control_character, "", ""},
        // The engine reads a tab inside a header value as a blank: the
        // address it follows holds none, and the new server gets the blank,
        // as it would get one of a first address.
        Redirect_Case{"tab_in_the_path", "DESCRIBE", "rtsp://{peer}/a\tb", "", "status 401 Unauthorized", ""},
        Redirect_Case{"ordinary", "DESCRIBE", "rtsp://user:s3cr3t@{peer}/moved", "", "session_started",
                      "user"},
        Redirect_Case{"ordinary_in_the_answer_to_play", "PLAY", "rtsp://user:s3cr3t@{peer}/moved", "",
                      "session_started", "user"},
        Redirect_Case{"ordinary_with_an_empty_password", "DESCRIBE", "rtsp://user:@{peer}/moved", "",
                      "session_started", "user"},
        Redirect_Case{"ordinary_with_encoded_user_information", "DESCRIBE",
                      "rtsp://us%40er:p%3As3cr3t@{peer}/moved", "", "session_started", "us@er"}),
    [](const testing::TestParamInfo<Redirect_Case>& info) { return std::string(info.param.name); });

// What a log line may show of a text that holds addresses: each without its
// user information, as the engine and our own reading take it; text that
// names no address is left alone.
TEST(RTSP_Address, a_text_shows_its_addresses_without_user_information)
{
    const std::pair<const char*, const char*> cases[] = {
        // The engine's line for an address it cannot parse.
        {"Not a valid RTSP url 'http://viewer:s3cr3t@127.0.0.1:46829/s' (-2)",
         "Not a valid RTSP url 'http://127.0.0.1:46829/s' (-2)"},
        {"from rtsp://a:s3cr3t@h1/x to rtsps://b:s3cr3t@h2?y", "from rtsp://h1/x to rtsps://h2?y"},
        {"rtsp://h#viewer:s@cr3t@other?x@y", "rtsp://other?x@y"},
        // No '/' or '?' ends the authority: the rest of the line goes too.
        {"'rtsp://viewer:s3cr3t@cam' (-2)", "'rtsp://cam' (-2)"},
        {"'rtsp://cam' by viewer@home", "'rtsp://home"},
        // An address that ends where the next begins.
        {"x://ab://viewer:s3cr3t@h/", "x://ab://h/"},
        {"rtsp://viewer:s3cr3t@a://b@c/", "rtsp://a://c/"},
        {"rtsp://other/live@noon", "rtsp://other/live@noon"},
        {"mail viewer@example.com, rtsp:///path", "mail viewer@example.com, rtsp:///path"},
        {"://@", "://"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Orbisk::text_without_user_info(c.first), c.second) << c.first;
}

// A camera may name another address in a redirect, and the session does
// not see it: the engine follows it with the transport of the address it
// was given, so a tunnelled scheme there opens no tunnel, and the new
// server's messages are bounded as the first one's.
TEST(RTSP_Redirect, a_redirect_to_a_tunnelled_address_keeps_the_transport_and_its_bound)
{
    Scripted_RTSP_Peer target([](const RTSP_Message& request) {
        Reply reply = Scripted_RTSP_Peer::standard(request, video_sdp);
        if (request.method() == "DESCRIBE")
            reply.endless = "X-Filler: abcdefghijklmnopqrstuvwxyz\r\n";
        return reply;
    });
    Scripted_RTSP_Peer redirecting([&target](const RTSP_Message& request) {
        if (request.method() != "DESCRIBE")
            return Scripted_RTSP_Peer::standard(request, video_sdp);
        Reply reply;
        reply.status = "302 Moved Temporarily";
        reply.headers = {{"Location", "rtsph://" + target.authority() + "/moved"}};
        return reply;
    });
    Recording_Listener listener;
    RTSP_Stream_Manager manager;
    auto session = play_rtsp(manager, redirecting.url("/av"), "video", listener);
    ASSERT_TRUE(listener.wait_for_event("network_error", std::chrono::seconds(20)))
        << testing::PrintToString(listener.events());
    EXPECT_EQ(listener.events(),
              std::vector<std::string>{"network_error -1 The server's message exceeds 1048576 bytes"});
    const std::vector<RTSP_Message> requests = target.requests();
    ASSERT_FALSE(requests.empty());
    for (const RTSP_Message& request : requests)
        EXPECT_THAT(request.start_line, testing::EndsWith(" RTSP/1.0")) << "an RTSP request, not a tunnel's";
}

} // namespace

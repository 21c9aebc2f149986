// Threaded: also run under ThreadSanitizer.
// Runs GStreamer.
// RTSP sessions against peers that refuse, fall silent, lack what is
// wanted or end their streams.

#include "orbisk/rtsp_stream_manager.h"

#include "rtsp/rtsp_session_impl.h"

#include "log_capture.h"
#include "recording_listener.h"
#include "rtsp_play.h"
#include "rtsp_wire.h"
#include "scripted_rtsp_peer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using Orbisk::RTSP_Stream_Manager;
using test_support::Log_Capture;
using test_support::play_rtsp;
using test_support::Recording_Listener;
using test_support::RTSP_Message;
using test_support::Scripted_RTSP_Peer;

namespace {

using Reply = Scripted_RTSP_Peer::Reply;

// A peer that answers as a plain server offering the description, except
// that the given method gets the given status.
Scripted_RTSP_Peer::Script refusing(const std::string& method, const std::string& status,
                                    const std::string& sdp)
{
    return [method, status, sdp](const RTSP_Message& request) {
        if (request.method() == method) {
            Reply reply;
            reply.status = status;
            return reply;
        }
        return Scripted_RTSP_Peer::standard(request, sdp);
    };
}

const std::string video_sdp = Scripted_RTSP_Peer::sdp({{"video", "H264/90000"}});

class RTSP_Failure_Test : public testing::Test {
protected:
    boost::shared_ptr<Orbisk::Media_Session> open(const std::string& url, const std::string& medium = "video",
                                                  int transport = Orbisk::tcp)
    {
        return play_rtsp(manager_, url, medium, listener_, transport);
    }

    Log_Capture log_;
    Recording_Listener listener_;
    RTSP_Stream_Manager manager_;
};

TEST_F(RTSP_Failure_Test, a_refused_connection_is_a_network_error_with_a_negative_code)
{
    auto session = open("rtsp://127.0.0.1:" + std::to_string(test_support::closed_port()) + "/x");
    ASSERT_TRUE(listener_.wait_for_event("network_error"));
    const auto events = listener_.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_LT(std::stoi(events[0].substr(std::string("network_error ").size())), 0) << events[0];
    EXPECT_TRUE(log_.contains("RTSP_Session["));
    EXPECT_TRUE(log_.contains("Orbisk::RTSP_Session_Impl::after_options: Failed with code -"));
}

struct Refusal_Case {
    const char* method;
    const char* status;
    const char* event;
    const char* handler;
    std::size_t teardowns; // on release: only when something was set up
};

void PrintTo(const Refusal_Case& c, std::ostream* out)
{
    *out << c.method << " " << c.status;
}

class Refusal_Test : public RTSP_Failure_Test, public testing::WithParamInterface<Refusal_Case> {};

TEST_P(Refusal_Test, a_refused_request_reports_the_status_and_its_reason)
{
    const Refusal_Case& c = GetParam();
    Scripted_RTSP_Peer peer(refusing(c.method, c.status, video_sdp));
    auto session = open(peer.url("/stream"));
    ASSERT_TRUE(listener_.wait_for_event("status"));
    EXPECT_TRUE(listener_.has_event(c.event)) << testing::PrintToString(listener_.events());
    EXPECT_FALSE(listener_.has_event("session_started"));
    EXPECT_FALSE(listener_.has_event("network_error"));
    EXPECT_EQ(peer.count("PLAY"), std::string(c.method) == "PLAY" ? 1u : 0u);
    EXPECT_TRUE(log_.contains(std::string(c.handler) + ": Failed with code "));
    session.reset();
    EXPECT_EQ(peer.count("TEARDOWN"), c.teardowns);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, Refusal_Test,
    testing::Values(Refusal_Case{"OPTIONS", "401 Unauthorized", "status 401 Unauthorized",
                                 "Orbisk::RTSP_Session_Impl::after_options", 0},
                    Refusal_Case{"DESCRIBE", "500 Internal Server Error", "status 500 Internal Server Error",
                                 "Orbisk::RTSP_Session_Impl::after_describe", 0},
                    Refusal_Case{"SETUP", "454 Session Not Found", "status 454 Session Not Found",
                                 "Orbisk::RTSP_Session_Impl::after_setup", 0},
                    Refusal_Case{"PLAY", "454 Session Not Found", "status 454 Session Not Found",
                                 "Orbisk::RTSP_Session_Impl::after_play", 1}));

TEST_F(RTSP_Failure_Test, a_description_without_the_wanted_medium_sets_up_nothing)
{
    Scripted_RTSP_Peer peer([](const RTSP_Message& r) {
        return Scripted_RTSP_Peer::standard(r, Scripted_RTSP_Peer::sdp({{"audio", "PCMU/8000"}}));
    });
    auto session = open(peer.url("/stream"));
    ASSERT_TRUE(listener_.wait_for_event("subsession_not_found video"));
    ASSERT_TRUE(
        listener_.wait([&] { return log_.contains("No subsessions initiated, will not send PLAY"); }));
    session.reset();
    EXPECT_EQ(peer.count("SETUP"), 0u);
    EXPECT_EQ(peer.count("PLAY"), 0u);
    EXPECT_EQ(peer.count("TEARDOWN"), 0u);
    EXPECT_EQ(listener_.events(), std::vector<std::string>{"subsession_not_found video"});
    EXPECT_TRUE(log_.contains("No \"video\" subsession found"));
}

TEST_F(RTSP_Failure_Test, a_description_that_is_not_sdp_is_invalid_content)
{
    Scripted_RTSP_Peer peer([](const RTSP_Message& r) {
        Reply reply = Scripted_RTSP_Peer::standard(r, video_sdp);
        if (r.method() == "DESCRIBE")
            reply.headers = {{"Content-Type", "text/html"}};
        return reply;
    });
    auto session = open(peer.url("/stream"));
    ASSERT_TRUE(listener_.wait_for_event("invalid_content"));
    EXPECT_EQ(listener_.events(), std::vector<std::string>{"invalid_content"});
    EXPECT_TRUE(log_.contains("Couldn't parse session description, error \""));
    EXPECT_EQ(peer.count("SETUP"), 0u);
}

TEST_F(RTSP_Failure_Test, a_payload_format_without_depayloader_cannot_be_initiated)
{
    Scripted_RTSP_Peer peer([](const RTSP_Message& r) {
        return Scripted_RTSP_Peer::standard(r, Scripted_RTSP_Peer::sdp({{"video", "X-NOVEL/90000"}}));
    });
    auto session = open(peer.url("/stream"));
    ASSERT_TRUE(listener_.wait_for_event("network_error"));
    ASSERT_TRUE(
        listener_.wait([&] { return log_.contains("No subsessions initiated, will not send PLAY"); }));
    session.reset();
    EXPECT_EQ(listener_.events(), (std::vector<std::string>{
                                      "subsession_codec video X-NOVEL",
                                      "network_error -1 No depayloader for the \"X-NOVEL\" payload format"}));
    EXPECT_TRUE(log_.contains("Couldn't initiate subsession, error \"No depayloader"));
    EXPECT_EQ(peer.count("SETUP"), 0u);
    EXPECT_EQ(peer.count("TEARDOWN"), 0u);
}

// The engine and the session look a payload type's attributes up: with
// format parameters repeated by the ten thousand (in a description that
// stays within the bound on a server message), anything but one pass over
// them would take minutes here.
TEST_F(RTSP_Failure_Test, format_parameters_repeated_many_times_are_read_in_one_pass)
{
    const int repeats = 35000;
    std::string sdp = video_sdp;
    for (int i = 0; i < repeats; ++i)
        sdp += "a=fmtp:97 x\r\n";
    sdp += "a=fmtp:96 packetization-mode=1;sprop-parameter-sets=Z0IACpZTBYmI,aMljiA==\r\n";
    for (int i = 0; i < repeats; ++i)
        sdp += "a=fmtp:96 x\r\n";
    Scripted_RTSP_Peer peer([sdp](const RTSP_Message& r) { return Scripted_RTSP_Peer::standard(r, sdp); });
    auto session = open(peer.url("/stream"));
    // Near a mebibyte of description: give it the same time to parse as the
    // other descriptions of that size, where allocation is slow.
    ASSERT_TRUE(listener_.wait_for_frames("video", 2, std::chrono::seconds(60)));
    EXPECT_EQ(listener_.frames("video"),
              (std::vector<std::string>{std::string("\x67\x42\x00\x0a\x96\x53\x05\x89\x88", 9),
                                        std::string("\x68\xc9\x63\x88", 4)}));
    EXPECT_TRUE(log_.contains("Parsed 2 records"));
    EXPECT_EQ(peer.count("SETUP"), 1u);
}

// Each comma-separated part of the parameter sets is one frame, an empty
// part an empty one, ahead of the stream.
TEST_F(RTSP_Failure_Test, an_empty_parameter_set_part_is_an_empty_frame)
{
    const std::string sdp =
        video_sdp + "a=fmtp:96 packetization-mode=1;sprop-parameter-sets=Z0IACpZTBYmI,,aMljiA==\r\n";
    Scripted_RTSP_Peer peer([sdp](const RTSP_Message& r) { return Scripted_RTSP_Peer::standard(r, sdp); });
    auto session = open(peer.url("/stream"));
    ASSERT_TRUE(listener_.wait_for_frames("video", 3));
    EXPECT_EQ(listener_.frames("video"),
              (std::vector<std::string>{std::string("\x67\x42\x00\x0a\x96\x53\x05\x89\x88", 9), "",
                                        std::string("\x68\xc9\x63\x88", 4)}));
    EXPECT_TRUE(log_.contains("Parsed 3 records"));
    EXPECT_FALSE(listener_.has_event("network_error"));
}

std::string rtp_packet(std::uint8_t payload_type, std::uint16_t sequence, std::uint32_t timestamp,
                       std::uint32_t ssrc, const std::string& payload)
{
    std::string p;
    p += static_cast<char>(0x80);
    p += static_cast<char>(payload_type);
    p += static_cast<char>(sequence >> 8);
    p += static_cast<char>(sequence & 0xff);
    for (int shift = 24; shift >= 0; shift -= 8)
        p += static_cast<char>((timestamp >> shift) & 0xff);
    for (int shift = 24; shift >= 0; shift -= 8)
        p += static_cast<char>((ssrc >> shift) & 0xff);
    return p + payload;
}

// An empty receiver report followed by a BYE of the source.
std::string rtcp_bye(std::uint32_t ssrc)
{
    std::string ssrc_bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        ssrc_bytes += static_cast<char>((ssrc >> shift) & 0xff);
    return std::string("\x80\xc9\x00\x01", 4) + ssrc_bytes + std::string("\x81\xcb\x00\x01", 4) + ssrc_bytes;
}

// Answers PLAY and then sends, interleaved, RTP packets of the payload
// type and whatever comes after them.
Scripted_RTSP_Peer::Script streaming(const std::string& sdp, std::uint8_t payload_type,
                                     const std::vector<std::string>& payloads, const std::string& then)
{
    return [=](const RTSP_Message& request) {
        Reply reply = Scripted_RTSP_Peer::standard(request, sdp);
        if (request.method() == "PLAY") {
            std::uint16_t sequence = 100;
            std::uint32_t timestamp = 1000;
            for (const auto& payload : payloads) {
                reply.after += test_support::interleaved(
                    0, rtp_packet(payload_type, sequence++, timestamp, 0x1234, payload));
                timestamp += 160;
            }
            reply.after += then;
        }
        return reply;
    };
}

TEST_F(RTSP_Failure_Test, rtcp_bye_over_interleaved_tcp_is_logged_and_ends_nothing_else)
{
    const std::vector<std::string> payloads(5, std::string(160, '\x7f'));
    Scripted_RTSP_Peer peer(streaming(Scripted_RTSP_Peer::sdp({{"audio", "PCMU/8000"}}), 96, payloads,
                                      test_support::interleaved(1, rtcp_bye(0x1234))));
    auto session = open(peer.url("/stream"), "audio");
    ASSERT_TRUE(listener_.wait([&] { return log_.contains("Received BYE"); }));
    ASSERT_TRUE(listener_.wait_for_frames("audio", 1));
    EXPECT_FALSE(listener_.has_event("network_error"));
    EXPECT_FALSE(listener_.has_event("status"));
}

TEST_F(RTSP_Failure_Test, other_media_of_unknown_format_deliver_their_rtp_payloads)
{
    const std::vector<std::string> payloads{"first payload", "second payload", "third payload"};
    Scripted_RTSP_Peer peer(
        streaming(Scripted_RTSP_Peer::sdp({{"application", "X-METADATA/90000"}}), 96, payloads, ""));
    auto session = open(peer.url("/stream"), "application");
    ASSERT_TRUE(listener_.wait_for_frames("application", 3));
    EXPECT_EQ(listener_.frames("application"), payloads);
    EXPECT_TRUE(listener_.has_event("subsession_codec application X-METADATA"));
}

TEST_F(RTSP_Failure_Test, a_silent_server_is_not_reported_before_the_deadline_and_release_is_prompt)
{
    Scripted_RTSP_Peer peer([](const RTSP_Message&) {
        Reply reply;
        reply.silent = true;
        return reply;
    });
    auto session = open(peer.url("/stream"));
    ASSERT_TRUE(peer.wait_for("OPTIONS"));
    // What could come would come on the loop; a second stream that fails
    // quickly shows that the loop has run meanwhile.
    Recording_Listener other;
    auto refused = play_rtsp(
        manager_, "rtsp://127.0.0.1:" + std::to_string(test_support::closed_port()) + "/x", "video", other);
    ASSERT_TRUE(other.wait_for_event("network_error"));
    EXPECT_TRUE(listener_.events().empty());
    const auto before = std::chrono::steady_clock::now();
    session.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    EXPECT_TRUE(listener_.events().empty());
}

// The engine's keep-alive comes when the server's session is about to time
// out (over UDP; over TCP it also comes after a quiet spell); a refusal of it
// is logged, and the stream goes on.
TEST_F(RTSP_Failure_Test, a_refused_keep_alive_is_logged_and_reported_to_no_one)
{
    Scripted_RTSP_Peer peer([](const RTSP_Message& request) {
        Reply reply = Scripted_RTSP_Peer::standard(request, video_sdp);
        if (request.method() == "SETUP")
            reply.headers.back().second = "12345678;timeout=5";
        if (request.method() == "GET_PARAMETER")
            reply.status = "451 Parameter\x1b[2J Not Understood";
        return reply;
    });
    auto session = open(peer.url("/stream"), "video", Orbisk::udp);
    ASSERT_TRUE(listener_.wait_for_event("session_started"));
    ASSERT_TRUE(peer.wait_for("GET_PARAMETER", 1, std::chrono::seconds(30)));
    ASSERT_TRUE(log_.wait_for(Orbisk::Log_Level::error,
                              "Orbisk::RTSP_Session_Impl::after_get_parameter: Failed with code 451, str "
                              "\"Parameter\\x1b[2J Not Understood\""));
    EXPECT_TRUE(log_.contains("RTSP_Session["));
    EXPECT_EQ(peer.count("TEARDOWN"), 0u);
    EXPECT_FALSE(listener_.has_event("status"));
    EXPECT_FALSE(listener_.has_event("network_error"));
}

// A camera that falls silent does not hold its session for ever: the
// request it leaves unanswered is given up at the deadline.
TEST_F(RTSP_Failure_Test, a_server_that_stops_answering_is_a_network_error_at_the_deadline)
{
    Scripted_RTSP_Peer peer([](const RTSP_Message& request) {
        Reply reply = Scripted_RTSP_Peer::standard(request, video_sdp);
        reply.silent = request.method() == "DESCRIBE";
        return reply;
    });
    const auto started = std::chrono::steady_clock::now();
    auto session = open(peer.url("/stream"));
    ASSERT_TRUE(
        listener_.wait_for_event("network_error", Orbisk::rtsp_answer_deadline + std::chrono::seconds(30)))
        << testing::PrintToString(listener_.events());
    EXPECT_GE(std::chrono::steady_clock::now() - started, Orbisk::rtsp_answer_deadline);
    const auto events = listener_.events();
    ASSERT_EQ(events.size(), 1u) << testing::PrintToString(events);
    EXPECT_LT(std::stoi(events[0].substr(std::string("network_error ").size())), 0) << events[0];
    EXPECT_TRUE(log_.contains(Orbisk::Log_Level::error,
                              "Orbisk::RTSP_Session_Impl::after_describe: Failed with code -"));
    EXPECT_EQ(peer.count("SETUP"), 0u);
}

// The schemes that the sessions take: plain RTSP and RTSP over TLS, each
// with both RTP transports or one. The engine reads the server through a
// TCP connection for the plain ones and through a TLS connection over it
// for the others.
const char* const every_transport[] = {"rtsp", "rtspu", "rtspt", "rtsps", "rtspsu", "rtspst"};

bool over_tls(const std::string& scheme)
{
    return scheme.compare(0, 5, "rtsps") == 0;
}

// A peer that speaks the transport of the scheme.
std::unique_ptr<Scripted_RTSP_Peer> peer_for(const std::string& scheme, Scripted_RTSP_Peer::Script script)
{
    Scripted_RTSP_Peer::Options options;
    options.tls = over_tls(scheme);
    return std::make_unique<Scripted_RTSP_Peer>(std::move(script), options);
}

std::string address_of(const std::string& scheme, const Scripted_RTSP_Peer& peer)
{
    return scheme + "://" + peer.authority() + "/stream";
}

// The RTP transport that the scheme allows: rtspu and rtspsu name UDP alone.
int transport_of(const std::string& scheme)
{
    return scheme.back() == 'u' ? Orbisk::udp : Orbisk::tcp;
}

// Each case once over each transport.
template <class Case> std::vector<Case> over_every_transport(std::initializer_list<Case> cases)
{
    std::vector<Case> all;
    for (const Case& c : cases)
        for (const char* scheme : every_transport) {
            all.push_back(c);
            all.back().scheme = scheme;
        }
    return all;
}

template <class Case> std::string case_name(const testing::TestParamInfo<Case>& info)
{
    return std::string(info.param.name) + "_over_" + info.param.scheme;
}

struct Endless_Case {
    const char* name;
    bool silent;      // no status line first
    std::string text; // sent over and over
    const char* scheme = "rtsp";
};

void PrintTo(const Endless_Case& c, std::ostream* out)
{
    *out << c.name << " over " << c.scheme;
}

// A server that answers DESCRIBE with what never ends.
class Endless_Answer_Test : public RTSP_Failure_Test, public testing::WithParamInterface<Endless_Case> {
protected:
    void SetUp() override
    {
        const Endless_Case endless = GetParam();
        peer_ = peer_for(endless.scheme, [endless](const RTSP_Message& request) {
            Reply reply = Scripted_RTSP_Peer::standard(request, video_sdp);
            if (request.method() == "DESCRIBE") {
                reply.silent = endless.silent;
                reply.endless = endless.text;
            }
            return reply;
        });
        session_ = open(address_of(endless.scheme, *peer_), "video", transport_of(endless.scheme));
        ASSERT_TRUE(peer_->wait_for("DESCRIBE"));
        ASSERT_TRUE(peer_->wait_for_endless_bytes(64 * 1024));
    }

    // Releases the session on a thread of its own; false when that takes
    // longer than the limit, and the peer is then stopped, which lets the
    // release end.
    bool released_within(std::chrono::seconds limit)
    {
        auto released = std::async(std::launch::async, [this] { session_.reset(); });
        const bool in_time = released.wait_for(limit) == std::future_status::ready;
        peer_.reset();
        released.wait();
        return in_time;
    }

    void TearDown() override { released_within(std::chrono::seconds(0)); }

    std::unique_ptr<Scripted_RTSP_Peer> peer_;
    boost::shared_ptr<Orbisk::Media_Session> session_;
};

// The engine takes note of a stop only between reads.
TEST_P(Endless_Answer_Test, release_returns_within_a_few_seconds)
{
    EXPECT_TRUE(released_within(std::chrono::seconds(5)));
}

// Lines of some hundred bytes: the engine allocates per line, and where
// allocation records whole stacks, a mebibyte of short lines would take the
// engine tens of seconds to reach the bound.
const Endless_Case header_lines{"header_lines", false, "X-Filler: " + std::string(200, 'f') + "\r\n"};
const Endless_Case one_line{"one_header_line", false, "a"};

INSTANTIATE_TEST_SUITE_P(Answers, Endless_Answer_Test,
                         testing::ValuesIn(over_every_transport(
                             {header_lines, one_line,
                              Endless_Case{"interleaved_packets", true,
                                           test_support::interleaved(5, std::string(100, 'x'))}})),
                         case_name<Endless_Case>);

class Endless_Message_Test : public Endless_Answer_Test {};

// The engine keeps what it has read of a message until the message ends.
TEST_P(Endless_Message_Test, the_engine_reads_a_message_only_up_to_a_bound)
{
    ASSERT_TRUE(listener_.wait_for_event("network_error", std::chrono::seconds(60)));
    EXPECT_EQ(listener_.events(),
              std::vector<std::string>{"network_error -1 The server's message exceeds 1048576 bytes"});
    EXPECT_TRUE(log_.contains("The server's message exceeds 1048576 bytes, the connection is closed"));
    EXPECT_TRUE(released_within(std::chrono::seconds(5)));
}

INSTANTIATE_TEST_SUITE_P(Messages, Endless_Message_Test,
                         testing::ValuesIn(over_every_transport({header_lines, one_line})),
                         case_name<Endless_Case>);

// The answer to DESCRIBE as one message of the given size, headers and
// body: the description padded with attributes of a payload type that no
// medium uses.
Reply describe_answer_of_size(const RTSP_Message& request, std::size_t size)
{
    Reply reply = Scripted_RTSP_Peer::standard(request, video_sdp);
    std::string head = "RTSP/1.0 " + reply.status + "\r\nCSeq: " + request.header("CSeq") + "\r\n";
    for (const auto& h : reply.headers)
        head += h.first + ": " + h.second + "\r\n";
    head += "Content-Length: \r\n\r\n";
    // The digits of the body's length count too.
    std::size_t body = 0;
    for (std::size_t digits = 1; digits < 20 && body == 0; ++digits)
        if (size > head.size() + digits && std::to_string(size - head.size() - digits).size() == digits)
            body = size - head.size() - digits;
    const std::string filler = "a=fmtp:97 x\r\n";
    const std::size_t last = std::string("a=x-pad:\r\n").size();
    std::string sdp = video_sdp;
    while (sdp.size() + filler.size() + last <= body)
        sdp += filler;
    reply.body = sdp + "a=x-pad:" + std::string(body - sdp.size() - last, 'y') + "\r\n";
    return reply;
}

struct Burst_Case {
    const char* name;
    std::size_t size; // of the whole answer
    bool refused;
    const char* scheme = "rtsp"; // of the stream's URL
};

void PrintTo(const Burst_Case& c, std::ostream* out)
{
    *out << c.name << " over " << c.scheme;
}

class Burst_Test : public RTSP_Failure_Test, public testing::WithParamInterface<Burst_Case> {};

// The bound holds on the bytes as the engine reads them: an answer that
// arrives in one burst, however fast, is refused before the engine has read
// it whole, let alone parsed it.
TEST_P(Burst_Test, a_describe_answer_past_the_bound_is_refused_as_it_is_read)
{
    const Burst_Case c = GetParam();
    const auto peer_holder = peer_for(c.scheme, [c](const RTSP_Message& request) {
        if (request.method() == "DESCRIBE")
            return describe_answer_of_size(request, c.size);
        return Scripted_RTSP_Peer::standard(request, video_sdp);
    });
    const Scripted_RTSP_Peer& peer = *peer_holder;
    auto session = open(address_of(c.scheme, peer), "video", transport_of(c.scheme));
    if (!c.refused) {
        // Some 80,000 attributes take seconds to parse where allocation is
        // slow (sanitizers recording whole stacks, a busy machine).
        ASSERT_TRUE(peer.wait_for("SETUP", 1, std::chrono::seconds(60)))
            << testing::PrintToString(listener_.events());
        // The listener hears of the codec on the session's own thread, not before the peer sees SETUP.
        EXPECT_TRUE(listener_.wait_for_event("subsession_codec video H264"));
        EXPECT_FALSE(listener_.has_event("network_error"));
        return;
    }
    ASSERT_TRUE(listener_.wait_for_event("network_error")) << testing::PrintToString(listener_.events());
    ASSERT_TRUE(peer.wait_for_closed_connections(1));
    EXPECT_EQ(listener_.events(),
              std::vector<std::string>{"network_error -1 The server's message exceeds 1048576 bytes"});
    EXPECT_TRUE(log_.contains("The server's message exceeds 1048576 bytes, the connection is closed"));
    EXPECT_FALSE(log_.contains("Session description received"));
    const auto before = std::chrono::steady_clock::now();
    session.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_EQ(peer.count("SETUP"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Burst_Test,
    testing::ValuesIn(over_every_transport({Burst_Case{"as_long_as_the_bound", 1 << 20, false},
                                            Burst_Case{"one_byte_past_the_bound", (1 << 20) + 1, true},
                                            Burst_Case{"eight_times_the_bound", 8 << 20, true}})),
    case_name<Burst_Case>);

} // namespace

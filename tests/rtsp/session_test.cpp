// Threaded: also run under ThreadSanitizer.
// Runs GStreamer.
// RTSP sessions against a real RTSP server on loopback.

#include "orbisk/rtsp_stream_manager.h"

#include "log_capture.h"
#include "recording_listener.h"
#include "rtsp_play.h"
#include "rtsp_server_suite.h"
#include "rtsp_wire.h"
#include "scripted_rtsp_peer.h"

#include <gtest/gtest.h>

#include <glib.h>
#include <gst/gst.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

using Orbisk::RTSP_Stream_Manager;
using test_support::Log_Capture;
using test_support::play_rtsp;
using test_support::Recording_Listener;
using test_support::RTSP_Test_Server;

namespace {

// Each test gets its own listener_ and manager_; members are destroyed in reverse order of
// declaration, so manager_ goes before listener_.
class RTSP_Session_Test : public test_support::RTSP_Server_Suite {
protected:
    // Both overloads pass the fixture's listener and manager to play_rtsp with TCP as the default
    // transport; the second asks for several media in one session.
    boost::shared_ptr<Orbisk::Media_Session> play(const std::string& mount, const std::string& medium,
                                                  int transport = Orbisk::tcp)
    {
        return play_rtsp(manager_, server_->url(mount), medium, listener_, transport);
    }
    boost::shared_ptr<Orbisk::Media_Session>
    play(const std::string& mount, std::initializer_list<const char*> media, int transport = Orbisk::tcp)
    {
        return play_rtsp(manager_, server_->url(mount), media, listener_, transport);
    }

    Recording_Listener listener_;
    RTSP_Stream_Manager manager_;
};

// Keeps the events that begin with prefix, in their order: compare(0, prefix.size(), prefix) is
// zero only for a match at the start, so "subsession_codec" keeps "subsession_codec audio PCMU".
std::vector<std::string> of_kind(const std::vector<std::string>& events, const std::string& prefix)
{
    std::vector<std::string> kept;
    std::copy_if(events.begin(), events.end(), std::back_inserter(kept),
                 [&](const std::string& e) { return e.compare(0, prefix.size(), prefix) == 0; });
    return kept;
}

TEST_F(RTSP_Session_Test, audio_and_video_are_both_set_up_and_delivered)
{
    auto session = play("/av", {"audio", "video"});
    ASSERT_TRUE(listener_.wait_for_frames("video", 5));
    ASSERT_TRUE(listener_.wait_for_frames("audio", 5));
    // Two SETUP requests, one for each medium.
    EXPECT_EQ(server_->count("SETUP"), 2u);
    auto codecs = of_kind(listener_.events(), "subsession_codec");
    // Sorted because the test does not fix which medium's codec is reported first.
    std::sort(codecs.begin(), codecs.end());
    EXPECT_EQ(codecs,
              (std::vector<std::string>{"subsession_codec audio PCMU", "subsession_codec video H264"}));
    EXPECT_FALSE(listener_.has_event("subsession_not_found"));
}

TEST_F(RTSP_Session_Test, a_medium_that_the_description_lacks_is_reported_and_the_rest_plays)
{
    // The /h264 description has video alone, so audio is reported missing while video is still set
    // up and played.
    auto session = play("/h264", {"audio", "video"});
    ASSERT_TRUE(listener_.wait_for_frames("video", 5));
    // Waiting for statistics too lets the checks below see that they cover video only.
    ASSERT_TRUE(listener_.wait([&] { return !listener_.last_statistics().empty(); }));
    EXPECT_TRUE(listener_.has_event("subsession_not_found audio"));
    EXPECT_TRUE(listener_.has_event("subsession_codec video H264"));
    // One SETUP and one PLAY: the missing medium is never requested.
    EXPECT_EQ(server_->count("SETUP"), 1u);
    EXPECT_EQ(server_->count("PLAY"), 1u);
    EXPECT_EQ(listener_.frame_count("audio"), 0u);
    const auto statistics = listener_.last_statistics();
    EXPECT_EQ(statistics.size(), 1u);
    EXPECT_EQ(statistics.count("video"), 1u);
}

TEST_F(RTSP_Session_Test, events_come_in_order_on_one_thread_one_at_a_time)
{
    // Over UDP, the first two events must be the codec report and then session_started.
    auto session = play("/h264", "video", Orbisk::udp);
    ASSERT_TRUE(listener_.wait_for_frames("video", 10));
    const auto events = listener_.events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "subsession_codec video H264");
    EXPECT_EQ(events[1], "session_started");
    // All callbacks run on one thread, which is not the test's, and never overlap.
    EXPECT_EQ(listener_.threads().size(), 1u);
    EXPECT_NE(*listener_.threads().begin(), std::this_thread::get_id());
    EXPECT_FALSE(listener_.overlapped());
}

struct Codec_Case {
    const char* mount;
    const char* medium;
    const char* codec;
    std::vector<const char*> properties; // names, in order; values come from the SDP
};

// Names each instance by its codec in gtest's output.
void PrintTo(const Codec_Case& c, std::ostream* out)
{
    *out << c.codec;
}

class Codec_Test : public RTSP_Session_Test, public testing::WithParamInterface<Codec_Case> {};

TEST_P(Codec_Test, codec_name_and_properties_equal_the_description)
{
    const Codec_Case& c = GetParam();
    // The medium's fmtp parameters from the server's own DESCRIBE answer are the reference the
    // expected values are read from.
    const std::string fmtp =
        test_support::sdp_format_parameters(test_support::describe(server_->url(c.mount)), c.medium);
    auto session = play(c.mount, c.medium);
    ASSERT_TRUE(listener_.wait_for_frames(c.medium, 3));
    EXPECT_TRUE(listener_.has_event(std::string("subsession_codec ") + c.medium + " " + c.codec))
        << testing::PrintToString(listener_.events());

    std::vector<std::pair<std::string, std::string>> expected;
    for (const char* name : c.properties) {
        std::string value = test_support::format_parameter(fmtp, name);
        // A property missing from fmtp is expected as "0", except config, which stays empty; e.g.
        // an AAC fmtp without indexLength gives the pair ("indexLength", "0").
        if (std::string(name) != "config" && value.empty())
            value = "0";
        expected.emplace_back(name, value);
    }
    // Compared as an ordered list of name and value pairs, so the order given in c.properties
    // matters.
    EXPECT_EQ(listener_.property_values(c.medium), expected);
    // Only MP4V-ES and AAC list properties; for them the fmtp must carry config, and
    // properties_updated must come before session_started in the events.
    if (!c.properties.empty()) {
        EXPECT_FALSE(test_support::format_parameter(fmtp, "config").empty());
        // The properties come before the session starts.
        const auto events = listener_.events();
        const auto properties =
            std::find(events.begin(), events.end(), std::string("properties_updated ") + c.medium);
        EXPECT_LT(properties - events.begin(),
                  std::find(events.begin(), events.end(), "session_started") - events.begin());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, Codec_Test,
    testing::Values(Codec_Case{"/h264", "video", "H264", {}}, Codec_Case{"/jpeg", "video", "JPEG", {}},
                    Codec_Case{"/mp4v", "video", "MP4V-ES", {"config"}},
                    Codec_Case{"/aac",
                               "audio",
                               "MPEG4-GENERIC",
                               {"config", "indexDeltaLength", "indexLength", "sizeLength"}},
                    Codec_Case{"/pcmu", "audio", "PCMU", {}}));

struct Length_Case {
    const char* name;
    const char* index_delta_length;
    const char* index_length;
    const char* size_length;
    std::vector<std::pair<std::string, std::string>> properties;
};

void PrintTo(const Length_Case& c, std::ostream* out)
{
    *out << c.name;
}

// Not on the shared server: each case runs against a scripted peer serving a hand-made
// description.
class Length_Test : public testing::TestWithParam<Length_Case> {};

// The lengths of an AAC stream are read as decimal numbers: the digits and
// their sign, whatever follows them left out; beyond an int they saturate.
TEST_P(Length_Test, mpeg4_generic_lengths_are_decimal_numbers)
{
    const Length_Case& c = GetParam();
    // The case's lengths are spliced into the fmtp line as raw text, so malformed values reach the
    // session unchanged; config=1210 is fixed and passes through as it is.
    const std::string sdp =
        test_support::Scripted_RTSP_Peer::sdp({{"audio", "MPEG4-GENERIC/44100/2"}}) +
        "a=fmtp:96 streamtype=5;mode=AAC-hbr;config=1210;indexDeltaLength=" + c.index_delta_length +
        ";indexLength=" + c.index_length + ";sizeLength=" + c.size_length + "\r\n";
    // The peer answers each request with its standard reply, carrying this description.
    test_support::Scripted_RTSP_Peer peer([sdp](const test_support::RTSP_Message& r) {
        return test_support::Scripted_RTSP_Peer::standard(r, sdp);
    });
    Recording_Listener listener;
    RTSP_Stream_Manager manager;
    auto session = play_rtsp(manager, peer.url("/stream"), "audio", listener);
    ASSERT_TRUE(listener.wait_for_event("properties_updated audio"))
        << testing::PrintToString(listener.events());
    EXPECT_EQ(listener.property_values("audio"), c.properties);
}

// Traced: "-3" keeps its sign, "12x" drops the trailing x to give 12, "x13" has no leading digits
// and gives 0, "99999999999" saturates to 2147483647 and its negative to -2147483648, and an empty
// value gives 0.
INSTANTIATE_TEST_SUITE_P(Values, Length_Test,
                         testing::Values(Length_Case{"negative_and_trailing_text",
                                                     "-3",
                                                     "12x",
                                                     "x13",
                                                     {{"config", "1210"},
                                                      {"indexDeltaLength", "-3"},
                                                      {"indexLength", "12"},
                                                      {"sizeLength", "0"}}},
                                         Length_Case{"beyond_an_int",
                                                     "99999999999",
                                                     "-99999999999",
                                                     "",
                                                     {{"config", "1210"},
                                                      {"indexDeltaLength", "2147483647"},
                                                      {"indexLength", "-2147483648"},
                                                      {"sizeLength", "0"}}}));

// Decodes, despite its name: base64 text in, raw bytes out; the length from GLib keeps any zero
// bytes in the string.
std::string base64(const std::string& text)
{
    gsize length = 0;
    guchar* data = g_base64_decode(text.c_str(), &length);
    std::string bytes(reinterpret_cast<const char*>(data), length);
    g_free(data);
    return bytes;
}

TEST_F(RTSP_Session_Test, h264_parameter_sets_of_the_description_come_first_then_bare_nal_units)
{
    // The description's sprop-parameter-sets is two base64 units separated by a comma; the checks
    // below expect the first to be an SPS and the second a PPS.
    const std::string sprop = test_support::format_parameter(
        test_support::sdp_format_parameters(test_support::describe(server_->url("/h264")), "video"),
        "sprop-parameter-sets");
    const std::size_t comma = sprop.find(',');
    ASSERT_NE(comma, std::string::npos);

    auto session = play("/h264", "video");
    ASSERT_TRUE(listener_.wait_for_frames("video", 8));
    const auto frames = listener_.frames("video");
    EXPECT_EQ(frames[0], base64(sprop.substr(0, comma)));
    EXPECT_EQ(frames[1], base64(sprop.substr(comma + 1)));
    // The low five bits of an H.264 NAL header are its type: 7 is a sequence parameter set, 8 a
    // picture parameter set.
    EXPECT_EQ(frames[0][0] & 0x1f, 7);
    EXPECT_EQ(frames[1][0] & 0x1f, 8);
    // Then the stream as the server sends it, its own parameter sets once in
    // the first access unit: the engine puts none in front of it.
    const auto type = [](const std::string& unit) { return unit.empty() ? 0 : unit[0] & 0x1f; };
    std::map<int, int> before_first_slice;
    // Counts each NAL type from the third frame up to the first slice, type 1 or 5; at most one
    // SPS and one PPS may appear there.
    for (auto unit = frames.begin() + 2; unit != frames.end() && type(*unit) != 1 && type(*unit) != 5; ++unit)
        ++before_first_slice[type(*unit)];
    EXPECT_LE(before_first_slice[7], 1);
    EXPECT_LE(before_first_slice[8], 1);
    // Each frame must be one bare NAL unit: a leading start code's zero byte would give type 0 and
    // fail the 1 to 12 range.
    for (const auto& frame : frames) {
        ASSERT_GE(frame.size(), 1u);
        EXPECT_EQ(frame[0] & 0x80, 0) << "forbidden bit set: a start code was left in";
        const int type = frame[0] & 0x1f;
        EXPECT_TRUE(type >= 1 && type <= 12) << "NAL unit type " << type;
    }
}

struct Transport_Case {
    const char* mount;
    int transport;
    const char* setup_transport; // in the Transport header of SETUP
};

void PrintTo(const Transport_Case& c, std::ostream* out)
{
    *out << c.mount << " transport " << c.transport;
}

class Transport_Test : public RTSP_Session_Test, public testing::WithParamInterface<Transport_Case> {};

TEST_P(Transport_Test, frames_arrive_over_the_chosen_transport)
{
    const Transport_Case& c = GetParam();
    auto session = play(c.mount, "video", c.transport);
    ASSERT_TRUE(listener_.wait_for_frames("video", 10));
    const auto requests = server_->requests();
    // Only the first SETUP is examined; its Transport header names RTP/AVP/TCP for interleaved
    // TCP, or carries client_port= for UDP.
    const auto setup =
        std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.method == "SETUP"; });
    ASSERT_NE(setup, requests.end());
    EXPECT_NE(setup->transport.find(c.setup_transport), std::string::npos) << setup->transport;
    EXPECT_EQ(setup->user_agent, "Orbisk v81.3.16");
}

INSTANTIATE_TEST_SUITE_P(Transports, Transport_Test,
                         testing::Values(Transport_Case{"/h264-tcp", Orbisk::tcp, "RTP/AVP/TCP"},
                                         Transport_Case{"/h264-udp", Orbisk::udp, "client_port="},
                                         // Any value other than 1 means UDP.
                                         Transport_Case{"/h264-udp", 0, "client_port="}));

// The receive buffer sizes of a new UDP socket as the system reports them:
// its own, and the one granted when asked for the size.
std::pair<int, int> udp_receive_buffer(int asked)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    int before = -1;
    int granted = -1;
    // before is the socket's default size; granted is what getsockopt reports after asking, which
    // the system may round or cap and need not equal asked.
    socklen_t length = sizeof before;
    ::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &before, &length);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &asked, sizeof asked);
    length = sizeof granted;
    ::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &granted, &length);
    ::close(fd);
    return {before, granted};
}

// The RTP socket of "video" gets a larger receive buffer, those of other
// media keep the system's; over TCP there is no RTP socket.
TEST_F(RTSP_Session_Test, the_video_rtp_socket_alone_gets_a_larger_receive_buffer)
{
    // 786432 bytes is 768 KiB; the expected log line below gives the size granted for this request
    // as the new video buffer size.
    const auto sizes = udp_receive_buffer(786432);
    ASSERT_GE(sizes.first, 0);
    for (const int transport : {Orbisk::udp, Orbisk::tcp}) {
        SCOPED_TRACE(transport == Orbisk::udp ? "udp" : "tcp");
        Log_Capture log;
        Recording_Listener listener;
        auto session = play_rtsp(manager_, server_->url("/av"), {"audio", "video"}, listener, transport);
        ASSERT_TRUE(listener.wait_for_frames("video", 3));
        ASSERT_TRUE(listener.wait_for_frames("audio", 3));
        // The log is read only after release, once the session has ended.
        session.reset();
        std::vector<std::string> resized;
        // Keeps what follows the first "] " of each resize line.
        for (const auto& text : log.texts_at(Orbisk::Log_Level::debug))
            if (text.find("Socket buffer resized") != std::string::npos)
                resized.push_back(text.substr(text.find("] ") + 2));
        // No resize is expected over TCP or when the default already reaches 786432; otherwise
        // exactly one line, so the audio socket keeps its default: e.g. with a default of 212992
        // the line reads "from 212992 to" the granted size.
        if (transport == Orbisk::tcp || sizes.first >= 786432) {
            EXPECT_EQ(resized, std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(resized, std::vector<std::string>{
                               "Orbisk::RTSP_Session_Impl::setup_subsession: Socket buffer resized from " +
                               std::to_string(sizes.first) + " to " + std::to_string(sizes.second)});
    }
}

TEST_F(RTSP_Session_Test, statistics_count_received_and_expected_packets)
{
    auto session = play("/av", {"audio", "video"}, Orbisk::udp);
    // Waits until statistics cover both media; each must count some packets and never more
    // received than expected.
    ASSERT_TRUE(listener_.wait([&] { return listener_.last_statistics().size() == 2; }));
    for (const auto& s : listener_.last_statistics()) {
        EXPECT_GT(s.second.packets_received, 0) << s.first;
        EXPECT_GE(s.second.packets_expected, s.second.packets_received) << s.first;
    }
}

TEST_F(RTSP_Session_Test, medium_names_are_compared_with_case)
{
    Log_Capture log;
    // Asking for "Video" against a description with "video" finds nothing; the session then stops
    // before any SETUP and sends no TEARDOWN.
    auto session = play("/h264", "Video");
    ASSERT_TRUE(listener_.wait_for_event("subsession_not_found Video"));
    // Waits for the log line saying PLAY will not be sent, so the counts below are taken after the
    // session gave up.
    ASSERT_TRUE(listener_.wait([&] { return log.contains("No subsessions initiated, will not send PLAY"); }));
    session.reset();
    EXPECT_EQ(server_->count("SETUP"), 0u);
    EXPECT_EQ(server_->count("PLAY"), 0u);
    EXPECT_EQ(server_->count("TEARDOWN"), 0u);
    EXPECT_FALSE(listener_.has_event("network_error"));
    EXPECT_FALSE(listener_.has_event("session_started"));
}

TEST_F(RTSP_Session_Test, release_after_play_sends_teardown)
{
    Log_Capture log;
    auto session = play("/h264", "video");
    ASSERT_TRUE(listener_.wait_for_frames("video", 3));
    session.reset();
    EXPECT_TRUE(server_->wait_for("TEARDOWN"));
    // Release goes straight to TEARDOWN with no PAUSE, and the subsession's packet statistics are
    // logged on the way.
    EXPECT_EQ(server_->count("PAUSE"), 0u);
    EXPECT_TRUE(log.contains("Sending TEARDOWN"));
    EXPECT_TRUE(log.contains("Subsession \"video\", packets expected "));
}

} // namespace

namespace {

// Index of the first text containing fragment, or texts.size() when none does, so a found index
// compares below the size.
std::size_t index_of(const std::vector<std::string>& texts, const std::string& fragment)
{
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i].find(fragment) != std::string::npos)
            return i;
    return texts.size();
}

// Finds the registered debug category named rtspsrc, or nullptr; the list is freed but the
// categories it points to are not.
GstDebugCategory* rtspsrc_category()
{
    GSList* categories = gst_debug_get_all_categories();
    GstDebugCategory* found = nullptr;
    for (GSList* item = categories; item && !found; item = item->next)
        if (std::string(gst_debug_category_get_name(static_cast<GstDebugCategory*>(item->data))) == "rtspsrc")
            found = static_cast<GstDebugCategory*>(item->data);
    g_slist_free(categories);
    return found;
}

// The engine's message dump is at its log level, where GStreamer weighs
// every debug statement of the pipeline for each packet: it is on while an
// answer is awaited, off while the session streams and after it ends.
TEST_F(RTSP_Session_Test, the_engine_dump_is_off_while_the_session_streams_and_after_it)
{
    if (std::getenv("GST_DEBUG"))
        GTEST_SKIP() << "GST_DEBUG sets the engine's levels";
    auto session = play("/h264", "video");
    ASSERT_TRUE(listener_.wait_for_frames("video", 3));
    GstDebugCategory* category = rtspsrc_category();
    ASSERT_NE(category, nullptr);
    // Both the rtspsrc threshold and _gst_debug_min, GStreamer's global lower bound on enabled
    // levels, must stay below LOG while frames flow.
    EXPECT_LT(gst_debug_category_get_threshold(category), GST_LEVEL_LOG);
    EXPECT_LT(_gst_debug_min, GST_LEVEL_LOG);
    session.reset();
    ASSERT_TRUE(server_->wait_for("TEARDOWN"));
    // And again after TEARDOWN, once the session has ended.
    EXPECT_LT(gst_debug_category_get_threshold(category), GST_LEVEL_LOG);
    EXPECT_LT(_gst_debug_min, GST_LEVEL_LOG);
}

TEST_F(RTSP_Session_Test, the_steps_are_logged_in_order_and_the_engine_traces_the_conversation)
{
    Log_Capture log;
    auto session = play("/h264", "video");
    ASSERT_TRUE(listener_.wait_for_frames("video", 3));
    const auto texts = log.texts();
    const std::vector<std::string> steps{"start: Sending OPTIONS",
                                         "after_options: Sending DESCRIBE",
                                         "after_describe: Session description received",
                                         "setup_subsession: Searching for \"video\" subsession",
                                         "setup_subsession: Subsession \"video\" found, codec \"H264\"",
                                         "setup_subsession: Sending SETUP",
                                         "setup_subsession: Sending PLAY",
                                         "after_play: Playing"};
    // Each step must be found and must not come before the previous one; index_of gives the first
    // occurrence, and equal indexes pass.
    std::size_t previous = 0;
    for (const auto& step : steps) {
        const std::size_t at = index_of(texts, step);
        ASSERT_LT(at, texts.size()) << step;
        EXPECT_GE(at, previous) << step;
        previous = at;
    }
    EXPECT_TRUE(log.contains("Parsed 2 records"));

    std::vector<std::string> trace;
    // The engine's trace is the debug messages from the gstreamer source; it must hold the
    // DESCRIBE request line, the User-Agent header, an OK status line and the SDP media line.
    for (const auto& m : log.messages())
        if (m.source == "gstreamer" && m.level == Orbisk::Log_Level::debug)
            trace.push_back(m.text);
    EXPECT_LT(index_of(trace, "DESCRIBE " + server_->url("/h264") + " RTSP/1.0"), trace.size());
    EXPECT_LT(index_of(trace, "User-Agent: Orbisk v81.3.16"), trace.size());
    EXPECT_LT(index_of(trace, "RTSP/1.0 200 OK"), trace.size());
    EXPECT_LT(index_of(trace, "m=video 0 RTP/AVP 96"), trace.size());
}

TEST(RTSP_Keep_Alive, the_server_session_is_kept_alive_with_get_parameter)
{
    RTSP_Test_Server::Options options;
    // A 2-second session timeout makes a keep-alive due soon after PLAY.
    options.session_timeout = 2;
    RTSP_Test_Server server(options);
    server.start();
    Log_Capture log;
    Recording_Listener listener;
    RTSP_Stream_Manager manager;
    auto session = play_rtsp(manager, server.url("/h264"), "video", listener, Orbisk::udp);
    ASSERT_TRUE(server.wait_for("GET_PARAMETER"));
    EXPECT_TRUE(listener.wait([&] { return log.contains("on_keep_alive_timeout: Sending GET_PARAMETER"); }));
    // Every GET_PARAMETER sent as keep-alive carries an empty body.
    for (const auto& r : server.requests()) {
        if (r.method == "GET_PARAMETER") {
            EXPECT_EQ(r.body_size, 0u);
        }
    }
}

struct Auth_Case {
    RTSP_Test_Server::Auth auth;
    const char* scheme;
    bool encoded; // user-info percent-encoded, or typed as it is
};

void PrintTo(const Auth_Case& c, std::ostream* out)
{
    *out << c.scheme << (c.encoded ? " encoded" : " plain");
}

class RTSP_Auth_Test : public testing::TestWithParam<Auth_Case> {
protected:
    static constexpr const char* user = "viewer";
    // The password holds '@' and ':', which break a URL's user-info unless percent-encoded.
    static constexpr const char* password = "p@ss:w0rd";

    std::string url_with(RTSP_Test_Server& server, const std::string& secret)
    {
        // Encoded cases build the URL through the server; plain ones type the secret raw, so the
        // URL holds the password's '@' and ':' unescaped.
        if (GetParam().encoded)
            return server.url("/h264", user, secret);
        return "rtsp://" + std::string(user) + ":" + secret + "@127.0.0.1:" + std::to_string(server.port()) +
               "/h264";
    }

    RTSP_Test_Server::Options options()
    {
        RTSP_Test_Server::Options o;
        o.auth = GetParam().auth;
        o.user = user;
        o.password = password;
        return o;
    }
};

TEST_P(RTSP_Auth_Test, credentials_in_the_url_authenticate_and_never_reach_the_log)
{
    RTSP_Test_Server server(options());
    server.start();
    Log_Capture log;
    Recording_Listener listener;
    RTSP_Stream_Manager manager;
    auto session = play_rtsp(manager, url_with(server, password), "video", listener);
    ASSERT_TRUE(listener.wait_for_frames("video", 3)) << testing::PrintToString(listener.events());
    session.reset();
    bool authorized = false;
    for (const auto& r : server.requests())
        authorized = authorized || r.authorization_scheme == GetParam().scheme;
    EXPECT_TRUE(authorized);

    // 16 is the length of "viewer:p@ss:w0rd"; its base64 is the Basic credential, checked absent
    // from every log message along with the raw password and its percent-encoded start "p%40ss".
    gchar* basic = g_base64_encode(reinterpret_cast<const guchar*>("viewer:p@ss:w0rd"), 16);
    const std::string secrets[] = {password, "p%40ss", basic};
    g_free(basic);
    for (const auto& m : log.messages())
        for (const auto& secret : secrets)
            EXPECT_EQ(m.text.find(secret), std::string::npos) << m.text;
}

TEST_P(RTSP_Auth_Test, a_wrong_password_is_refused_with_401)
{
    RTSP_Test_Server server(options());
    server.start();
    Recording_Listener listener;
    RTSP_Stream_Manager manager;
    auto session = play_rtsp(manager, url_with(server, "wrong"), "video", listener);
    ASSERT_TRUE(listener.wait_for_event("status"));
    EXPECT_TRUE(listener.has_event("status 401 ")) << testing::PrintToString(listener.events());
    EXPECT_EQ(listener.frame_count("video"), 0u);
}

// Basic is tried with the password typed raw, Digest with percent-encoded user-info.
INSTANTIATE_TEST_SUITE_P(Schemes, RTSP_Auth_Test,
                         testing::Values(Auth_Case{RTSP_Test_Server::Auth::basic, "Basic", false},
                                         Auth_Case{RTSP_Test_Server::Auth::digest, "Digest", true}));

} // namespace

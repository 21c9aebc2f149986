// Threaded: also run under ThreadSanitizer.
#include "orbisk/http_session.h"
#include "orbisk/http_stream_manager.h"

#include "fake_http_camera.h"
#include "log_capture.h"
#include "recording_listener.h"

#include <gmock/gmock.h>

#include <Poco/Exception.h>
#include <Poco/Net/HTTPResponse.h>

#include <boost/asio/io_service.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/bind/bind.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <regex>
#include <thread>

using Orbisk::Credentials;
using Orbisk::HTTP_Stream_Manager;
using Orbisk::Media_Session;
using test_support::Answer;
using test_support::Auth_Config;
using test_support::Auth_Scheme;
using test_support::Fake_Http_Camera;
using test_support::Log_Capture;
using test_support::multipart_head;
using test_support::Recorded_Request;
using test_support::Recording_Listener;
using test_support::Stream_Writer;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The timeout for sessions that are expected to keep streaming. Tests that expect a session to end
// use short_timeout instead.
const boost::posix_time::time_duration stream_timeout = boost::posix_time::seconds(5);
// Long enough for any loopback step of a sanitized build, short enough that
// a session ending by its timeout keeps the test fast.
const boost::posix_time::time_duration short_timeout = boost::posix_time::milliseconds(500);
// The event the listener records when a session ends by its timeout: a network error with code 0.
const std::string timeout_event = "network_error 0 Success";
// The largest frame a session delivers. Larger multipart parts are reported as invalid_content,
// and data offers never exceed this many bytes.
const std::size_t max_frame = 8 * 1024 * 1024;

Poco::URI stream_url(const Fake_Http_Camera& camera, const std::string& target,
                     const Credentials& credentials = Credentials())
{
    const std::string user_info = Orbisk::to_user_info(credentials);
    return Poco::URI("http://" + (user_info.empty() ? std::string() : user_info + '@') +
                     "127.0.0.1:" + std::to_string(camera.port()) + target);
}

// A JPEG-like picture of the given size: markers around bytes that differ
// from picture to picture, with the line ends and dashes a body search could
// trip over.
std::string picture(unsigned seed, std::size_t size)
{
    // The line ends and dashes right after the start marker put boundary-like text inside the
    // body, where a parser that searches bodies for delimiters would split the frame.
    std::string bytes = "\xFF\xD8\r\n--\n-";
    // A seeded linear congruential sequence makes each picture repeatable, so the expected frame
    // can be rebuilt by calling picture() again.
    std::uint32_t state = seed * 2654435761u + 1;
    // Stops two bytes short of size so the end marker still fits.
    while (bytes.size() + 2 < size) {
        state = state * 1664525u + 1013904223u;
        bytes.push_back(static_cast<char>(state >> 24));
    }
    bytes += "\xFF\xD9";
    // The header alone is already 7 bytes, so small sizes are cut. For size 1 the loop never runs,
    // 9 bytes are built and only "\xFF" is kept. Size 3 keeps "\xFF\xD8\r".
    return bytes.substr(0, size);
}

std::string one_picture_response(const std::string& picture)
{
    // No Content-Length is sent, so the body ends when the connection closes.
    return "HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\n\r\n" + picture;
}

// Answers every request with the next picture and closes, as a camera's
// snapshot URL does.
test_support::Route_Handler one_picture_per_request(std::vector<std::string> pictures)
{
    // The counter lives in a shared_ptr so every copy of the handler advances the same index. It
    // is atomic so requests handled at the same time still take distinct indices.
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    return [pictures, next](const Recorded_Request&) {
        // The index wraps modulo the list size, so pictures repeat in order: 0, 1, 0, 1, … for two
        // pictures.
        return Answer::raw_bytes(one_picture_response(pictures[(*next)++ % pictures.size()]));
    };
}

// Writes the bytes in pieces of the given size (all at once for 0).
Answer sent_in_pieces(const std::string& bytes, std::size_t piece)
{
    return Answer::streamed([bytes, piece](Stream_Writer& writer) {
        // A piece of 0 means one step of the whole size. An empty byte string writes nothing.
        const std::size_t step = piece == 0 ? bytes.size() : piece;
        // Stops at the first write that reports failure instead of sending the rest.
        for (std::size_t at = 0; at < bytes.size(); at += step)
            if (!writer.write(bytes.substr(at, step)))
                return;
    });
}

std::string jpeg_part(const std::string& picture)
{
    // Uses "frame" as the boundary, matching multipart_head("frame").
    return test_support::multipart_part("frame", "image/jpeg", picture);
}

// An endless multipart stream, one part per pause, until the session goes.
Answer endless_multipart(std::chrono::milliseconds pause, std::size_t picture_size = 2000)
{
    // Sends the multipart head once, then part i built from picture(i, picture_size) after each
    // pause.
    return Answer::endless(
        test_support::multipart_head("frame"),
        [picture_size](unsigned i) { return jpeg_part(picture(i, picture_size)); }, pause);
}

// The pauses before restarts, in milliseconds, as the session logged them.
std::vector<int> restart_pauses(const Log_Capture& capture)
{
    std::vector<int> pauses;
    // Each match yields one restart pause, in the order the lines were logged, so tests can
    // compare the sequence directly.
    const std::regex pause("waiting ([0-9]+) ms before restarting");
    std::smatch match;
    for (const auto& text : capture.texts())
        if (std::regex_search(text, match, pause))
            pauses.push_back(std::stoi(match[1]));
    return pauses;
}

// Members are built in declaration order and destroyed in reverse, so capture exists before and
// after everything else in the fixture that may log.
class Http_Stream : public testing::Test {
protected:
    Log_Capture capture;
    Fake_Http_Camera camera;
    HTTP_Stream_Manager manager;
    Recording_Listener listener;

    // The defaults give an unauthenticated session in mode 0 with the long timeout. Frames are
    // recorded under the name "video".
    boost::shared_ptr<Media_Session> stream(const std::string& target,
                                            const boost::posix_time::time_duration& timeout = stream_timeout,
                                            const Credentials& credentials = Credentials(), int auth_mode = 0)
    {
        return manager.create_session(stream_url(camera, target, credentials),
                                      listener.frame_callback("video"), &listener, auth_mode, timeout);
    }
};

// --- multipart bodies ----------------------------------------------------------

enum class Part_Header { content_type, content_length_only, none };

// One way a camera may shape a multipart body, rendered by multipart_response and expected to give
// the same four frames every time.
struct Multipart_Variant {
    std::string name;
    std::string newline;
    std::string content_type; // before "; boundary="
    // The boundary exactly as it appears in the Content-Type header, which may be quoted or
    // already start with dashes.
    std::string boundary_parameter;
    std::string delimiter; // the text of each boundary line
    std::string preamble;
    // When true, no newline comes before the first delimiter, so it starts right after the header
    // block or preamble.
    bool first_delimiter_at_offset_0;
    Part_Header part_header;
    std::size_t piece; // bytes per write, 0 for all at once
};

// Lets gtest print the case name instead of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const Multipart_Variant& variant)
{
    return out << variant.name;
}

// Sizes of 5000, 1 and 70000 bytes, plus a picture that ends in "--". That last one puts text
// resembling a closing delimiter right before the real delimiter line.
const std::vector<std::string> variant_pictures = {picture(1, 5000), picture(2, 1), picture(3, 70000),
                                                   picture(4, 300) + "--"};

std::string multipart_response(const Multipart_Variant& v)
{
    const std::string& nl = v.newline;
    std::string bytes = "HTTP/1.0 200 OK" + nl + "Content-Type: " + v.content_type +
                        "; boundary=" + v.boundary_parameter + nl + nl + v.preamble;
    for (std::size_t i = 0; i < variant_pictures.size(); ++i) {
        const std::string& picture = variant_pictures[i];
        // The newline before each delimiter belongs to the delimiter, not to the preceding body,
        // so frames must arrive without it.
        if (i > 0 || !v.first_delimiter_at_offset_0)
            bytes += nl;
        bytes += v.delimiter + nl;
        // The quality parameter on the part's media type is what the test later expects as the
        // "quality" property.
        if (v.part_header == Part_Header::content_type)
            bytes += "Content-Type: image/jpeg; quality=80" + nl;
        // Content-Length is written unless the part has no header at all. In that case only the
        // blank line separates delimiter and body.
        if (v.part_header != Part_Header::none)
            bytes += "Content-Length: " + std::to_string(picture.size()) + nl;
        bytes += nl + picture;
    }
    // The final delimiter carries the closing "--" followed by a newline.
    return bytes + nl + v.delimiter + "--" + nl;
}

class Multipart_Body : public Http_Stream, public testing::WithParamInterface<Multipart_Variant> {};

TEST_P(Multipart_Body, delivers_each_part_byte_for_byte)
{
    const Multipart_Variant& variant = GetParam();
    // Writing in pieces of 7 or 3 bytes splits delimiters and header lines across reads.
    camera.route("/video.mjpg", sent_in_pieces(multipart_response(variant), variant.piece));
    const auto session = stream("/video.mjpg");

    ASSERT_TRUE(listener.wait_for_frames("video", variant_pictures.size()));
    const auto frames = listener.frames("video");
    for (std::size_t i = 0; i < variant_pictures.size(); ++i)
        EXPECT_EQ(frames[i], variant_pictures[i]) << "frame " << i;
    const auto events = listener.events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "session_started");
    // The part's media type names its properties; a part without one has none.
    const bool typed = variant.part_header == Part_Header::content_type;
    const std::string type = typed ? "image" : "";
    EXPECT_EQ(events[1], "properties_updated " + type);
    const auto properties = listener.properties(type);
    ASSERT_TRUE(properties);
    if (typed) {
        EXPECT_EQ(properties->get("quality"), "80");
    } else {
        EXPECT_TRUE(properties->empty());
    }
    // The session and the listener must hold the same Property_List object, not equal copies.
    EXPECT_EQ(dynamic_cast<Orbisk::HTTP_Session&>(*session).properties(), properties);
    // Four parts with identical headers produce a single properties update, not one per part.
    EXPECT_EQ(listener.count("properties_updated"), 1u);
    EXPECT_EQ(listener.count("invalid_content"), 0u);
}

// The variants cover CRLF and bare LF line ends, a boundary parameter that is quoted or already
// dashed, and a preamble containing a near-miss delimiter. They also cover a first delimiter at
// offset 0, parts without Content-Type or headers, an uppercase multipart subtype, and delivery in
// small pieces.
INSTANTIATE_TEST_SUITE_P(
    Variants, Multipart_Body,
    testing::Values(
        Multipart_Variant{"crlf", "\r\n", "multipart/x-mixed-replace", "myboundary", "--myboundary", "",
                          false, Part_Header::content_type, 0},
        Multipart_Variant{"lf", "\n", "multipart/x-mixed-replace", "myboundary", "--myboundary", "", false,
                          Part_Header::content_type, 0},
        Multipart_Variant{"boundary_parameter_with_dashes", "\r\n", "multipart/x-mixed-replace",
                          "--myboundary", "--myboundary", "", false, Part_Header::content_type, 0},
        Multipart_Variant{"quoted_boundary_parameter", "\r\n", "multipart/x-mixed-replace", "\"my boundary\"",
                          "--my boundary", "", false, Part_Header::content_type, 0},
        Multipart_Variant{"preamble", "\r\n", "multipart/x-mixed-replace", "myboundary", "--myboundary",
                          "This is a multipart stream.\r\n--not the boundary", false,
                          Part_Header::content_type, 0},
        Multipart_Variant{"first_boundary_at_offset_0", "\r\n", "multipart/x-mixed-replace", "myboundary",
                          "--myboundary", "", true, Part_Header::content_type, 0},
        Multipart_Variant{"dashed_boundary_at_offset_0", "\n", "multipart/x-mixed-replace", "--myboundary",
                          "--myboundary", "", true, Part_Header::content_type, 0},
        Multipart_Variant{"part_without_content_type", "\r\n", "multipart/x-mixed-replace", "myboundary",
                          "--myboundary", "", false, Part_Header::content_length_only, 0},
        Multipart_Variant{"part_without_header", "\r\n", "multipart/x-mixed-replace", "myboundary",
                          "--myboundary", "", true, Part_Header::none, 0},
        Multipart_Variant{"mixed_subtype_any_case", "\r\n", "Multipart/MIXED", "myboundary", "--myboundary",
                          "", false, Part_Header::content_type, 0},
        Multipart_Variant{"crlf_in_small_pieces", "\r\n", "multipart/x-mixed-replace", "myboundary",
                          "--myboundary", "preamble", false, Part_Header::content_type, 7},
        Multipart_Variant{"lf_in_small_pieces", "\n", "multipart/x-mixed-replace", "myboundary",
                          "--myboundary", "", true, Part_Header::none, 3}),
    [](const testing::TestParamInfo<Multipart_Variant>& info) { return info.param.name; });

TEST_F(Http_Stream, a_part_larger_than_a_frame_may_be_is_reported_and_skipped)
{
    const std::string before = picture(1, 1000);
    const std::string after = picture(2, 1000);
    // The oversized part is max_frame plus 1 MiB. The delimiter written after the last picture
    // closes that part so it can be delivered. The pause then keeps the connection open so no
    // restart interferes.
    camera.route("/video.mjpg", Answer::streamed([&](Stream_Writer& writer) {
                     writer.write(multipart_head("frame") + jpeg_part(before)) &&
                         writer.write(jpeg_part(std::string(max_frame + 1024 * 1024, 'x'))) &&
                         writer.write(jpeg_part(after) + "--frame\r\n") &&
                         writer.pause(std::chrono::seconds(10));
                 }));
    const auto session = stream("/video.mjpg");

    ASSERT_TRUE(listener.wait_for_frames("video", 2));
    EXPECT_THAT(listener.frames("video"), ElementsAre(before, after));
    // The oversized part is skipped and reported once as invalid_content, not as a network error,
    // and the stream carries on.
    EXPECT_EQ(listener.count("invalid_content"), 1u);
    EXPECT_EQ(listener.count("network_error"), 0u);
}

TEST_F(Http_Stream, a_live_stream_outlasts_many_timeouts)
{
    camera.route("/video.mjpg", endless_multipart(std::chrono::milliseconds(50)));
    // Parts arrive every 50 ms against a 500 ms timeout. The stream survives only if the deadline
    // moves with received data rather than running from the request.
    const auto session = stream("/video.mjpg", short_timeout);

    // 30 parts take three times the timeout.
    ASSERT_TRUE(listener.wait_for_frames("video", 30));
    EXPECT_EQ(listener.count("network_error"), 0u);
    // One request in all shows that the session never timed out and restarted.
    EXPECT_EQ(camera.request_count(), 1u);
}

TEST_F(Http_Stream, a_multipart_stream_that_ends_starts_over)
{
    // The body ends with the closing delimiter, so each connection yields one frame and then ends.
    const std::string bytes = multipart_head("frame") + jpeg_part(picture(1, 100)) + "--frame--\r\n";
    camera.route("/video.mjpg", Answer::raw_bytes(bytes));
    const auto session = stream("/video.mjpg");

    ASSERT_TRUE(listener.wait_for_frames("video", 3));
    // Three frames need at least three connections. properties_updated stays at one because each
    // connection brings the same part header.
    EXPECT_GE(camera.request_count(), 3u);
    EXPECT_EQ(listener.frames("video")[2], picture(1, 100));
    EXPECT_EQ(listener.count("properties_updated"), 1u);
}

// --- plain bodies -------------------------------------------------------------

TEST_F(Http_Stream, one_picture_per_request_becomes_a_stream)
{
    // The sizes range from 3 bytes, where picture() gives "\xFF\xD8\r", to 100000 bytes.
    const std::vector<std::string> pictures = {picture(1, 4000), picture(2, 100000), picture(3, 10),
                                               picture(4, 20000), picture(5, 3)};
    camera.route("/snapshot.jpg", one_picture_per_request(pictures));
    const auto session = stream("/snapshot.jpg");

    ASSERT_TRUE(listener.wait_for_frames("video", pictures.size()));
    const auto frames = listener.frames("video");
    for (std::size_t i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(frames[i], pictures[i]) << "frame " << i;
    // Each picture is its own connection, so session_started and requests number at least one per
    // frame, and none of these normal closes counts as a network error.
    EXPECT_GE(listener.count("session_started"), pictures.size());
    EXPECT_GE(camera.request_count(), pictures.size());
    EXPECT_EQ(listener.count("network_error"), 0u);
    EXPECT_TRUE(capture.contains("Received 1 frames, reset"));
    EXPECT_TRUE(capture.contains("Trying to restart"));
}

TEST_F(Http_Stream, one_picture_per_request_is_asked_again_at_once)
{
    camera.route("/snapshot.jpg", one_picture_per_request({picture(1, 4000), picture(2, 10)}));
    const auto session = stream("/snapshot.jpg");

    // Paused restarts would take a minute for these.
    ASSERT_TRUE(listener.wait_for_frames("video", 20));
    // An empty pause list means each restart after a delivered frame is sent without delay.
    EXPECT_EQ(restart_pauses(capture), std::vector<int>());
}

TEST_F(Http_Stream, requests_the_root_for_an_empty_path_with_the_library_headers)
{
    camera.route("/", one_picture_per_request({picture(1, 10)}));
    // The URI has no path, and the request line must still read "GET /".
    const auto session =
        manager.create_session(Poco::URI("http://127.0.0.1:" + std::to_string(camera.port())),
                               listener.frame_callback("video"), &listener, 0, stream_timeout);

    ASSERT_TRUE(listener.wait_for_frames("video", 1));
    const Recorded_Request request = camera.requests().at(0);
    EXPECT_EQ(request.request_line, "GET / HTTP/1.0");
    EXPECT_EQ(request.get("Host"), "127.0.0.1:" + std::to_string(camera.port()));
    EXPECT_EQ(request.get("User-Agent"), "Orbisk v81.3.16");
    // No credentials were given, so no Authorization header may be sent.
    EXPECT_FALSE(request.has("Authorization"));
}

TEST_F(Http_Stream, sends_the_starting_cookies_and_keeps_those_the_camera_sets)
{
    Poco::Net::HTTPResponse with_cookie;
    with_cookie.add("Set-Cookie", "start=1");
    Orbisk::HTTP_Cookie_Jar jar;
    // The jar starts with start=1, taken from a response's Set-Cookie header.
    jar.extract_from(with_cookie);
    // The answers are served in turn. Only the first one sets session=abc.
    camera.route("/snapshot.jpg",
                 std::vector<Answer>{Answer::text(picture(1, 10), "image/jpeg").set_cookie("session=abc"),
                                     Answer::text(picture(2, 10), "image/jpeg")});
    const auto session =
        manager.create_session(stream_url(camera, "/snapshot.jpg"), jar, listener.frame_callback("video"),
                               &listener, 0, stream_timeout);

    ASSERT_TRUE(listener.wait_for_frames("video", 2));
    const auto requests = camera.requests();
    EXPECT_EQ(requests.at(0).get("Cookie"), "start=1");
    // The second request carries the starting cookie and the new one, in that order, joined into a
    // single Cookie header.
    EXPECT_EQ(requests.at(1).get("Cookie"), "start=1; session=abc");
    EXPECT_EQ(requests.at(1).count("Cookie"), 1u);
}

TEST_F(Http_Stream, a_request_header_too_long_for_its_buffer_is_reported_and_not_sent)
{
    Poco::Net::HTTPResponse with_cookies;
    // 30 cookies of 108 or 109 bytes each, plus "; " between them, make a Cookie header of about
    // 3318 bytes.
    for (int i = 0; i < 30; ++i)
        with_cookies.add("Set-Cookie", "cookie" + std::to_string(i) + '=' + std::string(100, 'v'));
    Orbisk::HTTP_Cookie_Jar jar;
    jar.extract_from(with_cookies);
    const auto session =
        manager.create_session(stream_url(camera, "/snapshot.jpg"), jar, listener.frame_callback("video"),
                               &listener, 0, short_timeout);

    ASSERT_TRUE(listener.wait_for_event(timeout_event));
    // The overlong header is reported as a network error. The session then ends by its timeout
    // without ever retrying.
    EXPECT_THAT(listener.events(), ElementsAre("network_error 90 Message too long", timeout_event));
    // Zero requests shows that not even a truncated request reached the camera.
    EXPECT_EQ(camera.request_count(), 0u);
}

// --- raw data -------------------------------------------------------------------

TEST_F(Http_Stream, a_data_session_offers_again_what_its_callback_left)
{
    std::string body;
    // Multiplying by 7 and casting cycles through every byte value, NUL included, so the offers
    // are compared as binary data.
    for (int i = 0; i < 3000; ++i)
        body.push_back(static_cast<char>(i * 7));
    std::promise<void> first_offer_seen;
    auto first_offer = first_offer_seen.get_future().share();
    camera.route("/GetStream.cgi", Answer::streamed([&, first_offer](Stream_Writer& writer) {
                     writer.write("HTTP/1.0 200 OK\r\n\r\n" + body.substr(0, 1500));
                     // The second half is withheld until the callback has seen its first offer, so
                     // that offer holds exactly the first 1500 bytes.
                     if (first_offer.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
                         writer.write(body.substr(1500));
                     writer.pause(std::chrono::seconds(10));
                 }));
    std::mutex mutex;
    std::vector<std::string> offers;
    std::condition_variable offered;
    const auto session = manager.create_data_session(
        stream_url(camera, "/GetStream.cgi"),
        [&](const char* data, std::size_t size) -> std::size_t {
            std::lock_guard<std::mutex> lock(mutex);
            offers.emplace_back(data, size);
            offered.notify_all();
            if (offers.size() == 1)
                first_offer_seen.set_value();
            // The callback consumes 100 bytes of the first offer and none after. The 1400
            // unconsumed bytes are offered again ahead of the second half, so offers[1] is body
            // from byte 100 on, 2900 bytes.
            return offers.size() == 1 ? 100 : 0;
        },
        &listener, 0, stream_timeout);

    std::unique_lock<std::mutex> lock(mutex);
    // Waits under the same mutex the callback locks, so offers is read only while the callback is
    // not writing to it.
    ASSERT_TRUE(offered.wait_for(lock, std::chrono::seconds(10), [&] { return offers.size() >= 2; }));
    EXPECT_EQ(offers[0], body.substr(0, 1500));
    EXPECT_EQ(offers[1], body.substr(100));
    EXPECT_EQ(listener.events().at(0), "session_started");
}

TEST_F(Http_Stream, data_a_callback_never_uses_is_dropped_when_the_buffer_is_full)
{
    camera.route("/GetStream.cgi", Answer::streamed([](Stream_Writer& writer) {
                     // Sends 9 MiB of body with no frame structure, then holds the connection
                     // open.
                     writer.write("HTTP/1.0 200 OK\r\n\r\n") &&
                         writer.write(std::string(max_frame + 1024 * 1024, 'd')) &&
                         writer.pause(std::chrono::seconds(10));
                 }));
    std::atomic<std::size_t> largest_offer{0};
    const auto session = manager.create_data_session(
        stream_url(camera, "/GetStream.cgi"),
        [&](const char*, std::size_t size) -> std::size_t {
            // Keeps the largest offer seen. Because the callback never consumes anything, each
            // offer is the whole buffered data.
            largest_offer = std::max<std::size_t>(largest_offer, size);
            return 0;
        },
        &listener, 0, stream_timeout);

    ASSERT_TRUE(listener.wait_for_event("invalid_content"));
    // The buffer grows to exactly max_frame before invalid_content is reported.
    EXPECT_EQ(largest_offer, max_frame);
}

// --- authentication ------------------------------------------------------------

const Credentials camera_credentials("ad:min", "p@ss:w/rd%41?");

class Authenticated_Stream : public Http_Stream, public testing::WithParamInterface<Auth_Scheme> {
protected:
    // Offers only the scheme under test and expects the credentials from camera_credentials.
    // nonce_uses is passed on to the fake camera as given.
    Auth_Config auth(int nonce_uses = -1) const
    {
        Auth_Config config;
        config.offered = {GetParam()};
        config.username = camera_credentials.username;
        config.password = camera_credentials.password;
        config.nonce_uses = nonce_uses;
        return config;
    }

    // Neither the raw password nor the encoded user info may appear in any captured log line.
    void expect_no_secret_logged() const
    {
        for (const auto& text : capture.texts()) {
            EXPECT_THAT(text, testing::Not(HasSubstr("p@ss"))) << text;
            EXPECT_THAT(text, testing::Not(HasSubstr(Orbisk::to_user_info(camera_credentials)))) << text;
        }
    }
};

TEST_P(Authenticated_Stream, answers_the_challenge_with_the_urls_credentials_on_every_restart)
{
    camera.require_auth(auth());
    camera.route("/snapshot.jpg", one_picture_per_request({picture(1, 500), picture(2, 600)}));
    const auto session = stream("/snapshot.jpg", stream_timeout, camera_credentials);

    ASSERT_TRUE(listener.wait_for_frames("video", 4));
    EXPECT_EQ(listener.frames("video")[0], picture(1, 500));
    // The first request goes out without credentials and is challenged, so verdict 0 is rejected
    // with no scheme. Every later request, restarts included, must be accepted. Four frames need
    // at least 1 + 4 verdicts.
    const auto verdicts = camera.auth_verdicts();
    ASSERT_GE(verdicts.size(), 5u);
    EXPECT_FALSE(verdicts[0].accepted);
    EXPECT_EQ(verdicts[0].scheme, "");
    for (std::size_t i = 1; i < verdicts.size(); ++i)
        EXPECT_TRUE(verdicts[i].accepted) << i << ": " << verdicts[i].reason;
    EXPECT_EQ(listener.count("status"), 0u);
    EXPECT_EQ(restart_pauses(capture), std::vector<int>()) << "a challenge is answered at once";
    expect_no_secret_logged();
}

TEST_P(Authenticated_Stream, rejected_credentials_are_reported_once)
{
    camera.require_auth(auth());
    camera.route("/snapshot.jpg", one_picture_per_request({picture(1, 500)}));
    // Wrong credentials on the URL. The camera still expects the right ones.
    const auto session = stream("/snapshot.jpg", short_timeout, Credentials("admin", "wrong"));

    ASSERT_TRUE(listener.wait_for_event(timeout_event));
    // After the unauthenticated request and one rejected answer to the challenge, the 401 is
    // reported once. No third request follows, and the session ends by its timeout.
    EXPECT_THAT(listener.events(), ElementsAre("status 401 Unauthorized", timeout_event));
    EXPECT_EQ(camera.request_count(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Schemes, Authenticated_Stream,
                         testing::Values(Auth_Scheme::basic, Auth_Scheme::digest),
                         [](const testing::TestParamInfo<Auth_Scheme>& info) {
                             // Gives each instantiation a readable name, "basic" or "digest".
                             return info.param == Auth_Scheme::basic ? "basic" : "digest";
                         });

TEST_F(Http_Stream, a_stale_digest_nonce_is_answered_with_the_fresh_one)
{
    Auth_Config config;
    config.username = camera_credentials.username;
    config.password = camera_credentials.password;
    // The fake camera is set to nonce_uses 2. Across six frames at least two verdicts must be
    // stale, and none may surface as a status event.
    config.nonce_uses = 2;
    camera.require_auth(config);
    camera.route("/snapshot.jpg", one_picture_per_request({picture(1, 500)}));
    const auto session = stream("/snapshot.jpg", stream_timeout, camera_credentials);

    ASSERT_TRUE(listener.wait_for_frames("video", 6));
    std::size_t stale = 0;
    for (const auto& verdict : camera.auth_verdicts())
        stale += verdict.stale ? 1 : 0;
    EXPECT_GE(stale, 2u);
    EXPECT_EQ(listener.count("status"), 0u);
}

TEST_F(Http_Stream, authentication_mode_1_sends_basic_credentials_with_the_first_request)
{
    Auth_Config config;
    config.offered = {Auth_Scheme::basic};
    config.username = camera_credentials.username;
    config.password = camera_credentials.password;
    camera.require_auth(config);
    camera.route("/snapshot.jpg", one_picture_per_request({picture(1, 500)}));
    // Authentication mode 1 sends Basic credentials with the first request, so no challenge comes
    // first.
    const auto session = stream("/snapshot.jpg", stream_timeout, camera_credentials, 1);

    ASSERT_TRUE(listener.wait_for_frames("video", 1));
    const auto verdicts = camera.auth_verdicts();
    ASSERT_FALSE(verdicts.empty());
    // The very first verdict is an accepted Basic attempt.
    EXPECT_TRUE(verdicts[0].accepted) << verdicts[0].reason;
    EXPECT_EQ(verdicts[0].scheme, "Basic");
}

// --- cameras that fail every connection ------------------------------------------

struct Failing_Camera {
    std::string name;
    Answer answer;
};

std::ostream& operator<<(std::ostream& out, const Failing_Camera& failing)
{
    return out << failing.name;
}

class Failing_Connections : public Http_Stream, public testing::WithParamInterface<Failing_Camera> {};

// Each case fails every connection after the response header or partway through a part, and must
// be retried after growing pauses rather than at once or with a reported error.
TEST_P(Failing_Connections, are_retried_after_a_pause_that_grows)
{
    camera.route("/video", GetParam().answer);
    const auto started = std::chrono::steady_clock::now();
    const auto session = stream("/video");

    // Pauses of 100, 200 and 400 ms come before the fourth connection.
    ASSERT_TRUE(camera.wait_for_requests(4));
    // Checks the connection count at a fixed 1.5 s after start, whatever the time of the fourth
    // request.
    std::this_thread::sleep_until(started + std::chrono::milliseconds(1500));
    // Restarts without a pause make hundreds of connections in that time;
    // with the pauses, not even ten fit in the first 15 s.
    EXPECT_LE(camera.connection_count(), 10u);
    const std::vector<int> pauses = restart_pauses(capture);
    ASSERT_GE(pauses.size(), 3u);
    // The pauses double: 100, 200, 400 ms.
    EXPECT_THAT(std::vector<int>(pauses.begin(), pauses.begin() + 3), ElementsAre(100, 200, 400));
    // These failures are retried quietly; none is reported as a network error.
    EXPECT_EQ(listener.count("network_error"), 0u);
}

// A part head whose part is cut off by the reset that follows.
const std::string part_head = "--frame\r\nContent-Type: image/jpeg\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cameras, Failing_Connections,
    testing::Values(
        Failing_Camera{"multipart_closed_after_the_header", Answer::raw_bytes(multipart_head("frame"))},
        Failing_Camera{"multipart_reset_mid_part",
                       Answer::reset_connection(multipart_head("frame") + part_head + picture(1, 500))},
        // An empty body is delivered, but it is no picture.
        Failing_Camera{"plain_closed_after_the_header",
                       Answer::raw_bytes("HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\n\r\n")}),
    [](const testing::TestParamInfo<Failing_Camera>& info) { return info.param.name; });

TEST_F(Http_Stream, a_connection_that_delivers_a_frame_ends_the_pauses)
{
    const Answer closed = Answer::raw_bytes(multipart_head("frame"));
    const Answer one_part =
        Answer::raw_bytes(multipart_head("frame") + jpeg_part(picture(1, 100)) + "--frame--\r\n");
    // Answers are served in this order. The list is built so that a frame arrives on the third and
    // fifth connections.
    camera.route("/video.mjpg", std::vector<Answer>{closed, closed, one_part, closed, one_part});
    const auto session = stream("/video.mjpg");

    // From the second frame on every connection delivers one.
    ASSERT_TRUE(listener.wait_for_frames("video", 4));
    // Trace: the first closed answer gives a 100 ms pause and the second gives 200 ms. The third
    // delivers a frame, so its restart logs no pause. The fourth fails again but starts over at
    // 100 ms.
    EXPECT_THAT(restart_pauses(capture), ElementsAre(100, 200, 100));
}

// --- sessions that end by their timeout ---------------------------------------

struct Ending_Case {
    std::string name;
    Answer answer;
    // The events expected before the timeout event, in order.
    std::vector<std::string> events; // before the timeout's
    std::string log_line;            // expected in the log when not empty
};

std::ostream& operator<<(std::ostream& out, const Ending_Case& ending)
{
    return out << ending.name;
}

class Ending_Session : public Http_Stream, public testing::WithParamInterface<Ending_Case> {};

// Each answer makes the session report its failure, if any, and then wait out the timeout instead
// of sending another request.
TEST_P(Ending_Session, reports_the_failure_then_the_timeout_without_restarting)
{
    camera.route("/video", GetParam().answer);
    const auto started = std::chrono::steady_clock::now();
    const auto session = stream("/video", short_timeout);

    ASSERT_TRUE(listener.wait_for_event(timeout_event));
    // The timeout event may not come before the 500 ms timeout has passed.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    std::vector<std::string> expected = GetParam().events;
    expected.push_back(timeout_event);
    EXPECT_EQ(listener.events(), expected);
    EXPECT_EQ(camera.request_count(), 1u);
    if (!GetParam().log_line.empty()) {
        EXPECT_TRUE(capture.contains(GetParam().log_line));
    }
}

// Covers an error status, a server that never answers, a multipart type without a boundary, a
// close or reset before the header, and status lines that are malformed, out of range or not HTTP.
// Statuses the client cannot name are still reported with the number and text the camera sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ending_Session,
    testing::Values(
        Ending_Case{"not_found", Answer::with_status(404, "Not Found"), {"status 404 Not Found"}, ""},
        Ending_Case{"silent_server", Answer::silence(), {}, "Timeout (error 0, \"Success\")"},
        Ending_Case{
            "multipart_without_boundary",
            Answer::raw_bytes("HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace\r\n\r\n--x\r\n"),
            {"invalid_content"},
            ""},
        Ending_Case{
            "closed_before_the_header", Answer::close_connection(), {"network_error 2 End of file"}, ""},
        Ending_Case{"reset_before_the_header",
                    Answer::reset_connection(),
                    {"network_error 104 Connection reset by peer"},
                    ""},
        Ending_Case{"status_that_is_not_a_number",
                    Answer::raw_bytes("HTTP/1.0 abc OK\r\n\r\n"),
                    {"invalid_content"},
                    ""},
        // POCO's status enumeration ends at 511; a camera's status is reported as it sent it all the same.
        Ending_Case{"status_beyond_the_status_codes",
                    Answer::raw_bytes("HTTP/1.1 808 Odd\r\n\r\n"),
                    {"status 808 Odd"},
                    ""},
        Ending_Case{"negative_status", Answer::raw_bytes("HTTP/1.1 -12 Odd\r\n\r\n"), {"status -12 Odd"}, ""},
        Ending_Case{"not_http",
                    Answer::raw_bytes("SSH-2.0-OpenSSH\r\n\r\n"),
                    {"network_error 0 Invalid HTTP version string"},
                    ""}),
    [](const testing::TestParamInfo<Ending_Case>& info) { return info.param.name; });

TEST_F(Http_Stream, a_plain_body_larger_than_a_frame_may_be_is_not_read_to_its_end)
{
    // Sends 9 MiB of body after a header without Content-Length, then closes.
    camera.route("/snapshot.jpg", Answer::streamed([](Stream_Writer& writer) {
                     writer.write("HTTP/1.0 200 OK\r\n\r\n" + std::string(max_frame + 1024 * 1024, 'p'));
                 }));
    // The whole body must arrive within the timeout armed after its header.
    const auto session = stream("/snapshot.jpg", boost::posix_time::seconds(2));

    ASSERT_TRUE(listener.wait_for_event(timeout_event));
    // The header starts the session, but no frame is delivered. The session ends by its timeout,
    // and the full buffer is noted only in the log.
    EXPECT_THAT(listener.events(), ElementsAre("session_started", timeout_event));
    EXPECT_EQ(listener.frame_count("video"), 0u);
    EXPECT_TRUE(capture.contains("Response buffer is full"));
}

TEST_F(Http_Stream, a_refused_connection_is_reported_then_the_timeout)
{
    std::uint16_t closed_port;
    {
        // The acceptor takes a free loopback port and releases it when the scope closes, so
        // connecting to that port afterwards is refused.
        boost::asio::io_service io_service;
        boost::asio::ip::tcp::acceptor acceptor(
            io_service, boost::asio::ip::tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
        closed_port = acceptor.local_endpoint().port();
    }
    const auto session =
        manager.create_session(Poco::URI("http://127.0.0.1:" + std::to_string(closed_port) + "/video"),
                               listener.frame_callback("video"), &listener, 0, short_timeout);

    ASSERT_TRUE(listener.wait_for_event(timeout_event));
    // A refused connection is reported once, and the session then ends by its timeout without
    // retrying.
    EXPECT_THAT(listener.events(), ElementsAre("network_error 111 Connection refused", timeout_event));
}

TEST_F(Http_Stream, a_url_that_would_inject_header_lines_is_refused)
{
    Poco::URI url = stream_url(camera, "/video");
    // A raw query is used so the CR LF reaches the URL without being encoded.
    url.setRawQuery("a=1\r\nX-Injected: yes");
    // create_session refuses the URL at once with an exception instead of starting a session.
    EXPECT_THROW(manager.create_session(url, listener.frame_callback("video"), &listener, 0, stream_timeout),
                 Poco::InvalidArgumentException);
}

// --- callbacks and release ---------------------------------------------------------

TEST_F(Http_Stream, a_failing_frame_callback_is_reported_and_the_stream_goes_on)
{
    camera.route("/video.mjpg", endless_multipart(std::chrono::milliseconds(5)));
    std::atomic<int> calls{0};
    const auto session = manager.create_session(
        stream_url(camera, "/video.mjpg"),
        [&](const Orbisk::Frame&) {
            // Only the first frame's callback throws. Later calls return normally.
            if (++calls == 1)
                throw Poco::IOException("disk full");
        },
        &listener, 0, stream_timeout);

    ASSERT_TRUE(listener.wait_for_event("network_error"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls for up to 10 s until the callback has run three times, which shows the stream
    // continued past the exception.
    while (calls < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(calls, 3);
    // The failure is the third event, after session_started and properties_updated, and is
    // reported as a network error carrying the exception text.
    EXPECT_EQ(listener.events().at(2), "network_error 0 I/O error: disk full");
    EXPECT_TRUE(capture.contains("Frame callback failed: I/O error: disk full"));
}

TEST_F(Http_Stream, a_session_released_by_its_own_callback_stops_at_once)
{
    camera.route("/video.mjpg", endless_multipart(std::chrono::milliseconds(0)));
    boost::shared_ptr<Media_Session> session;
    std::mutex mutex;
    std::atomic<int> calls{0};
    std::promise<void> released;
    {
        // The lock is held while create_session runs, so a callback cannot reset session before
        // the returned pointer has been stored in it.
        std::lock_guard<std::mutex> lock(mutex);
        session = manager.create_session(
            stream_url(camera, "/video.mjpg"),
            [&](const Orbisk::Frame&) {
                if (++calls != 2)
                    return;
                std::lock_guard<std::mutex> lock(mutex);
                // Releases the session from its own second frame callback. The test expects the
                // stream to stop at once.
                session.reset();
                released.set_value();
            },
            &listener, 0, stream_timeout);
    }
    ASSERT_EQ(released.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // A later frame would have to go through a new read on the loop thread;
    // a session created after the release shows that the loop has moved on.
    Recording_Listener other;
    // A second session on the same manager getting three frames shows that the loop is still
    // running after the release.
    const auto probe = manager.create_session(stream_url(camera, "/video.mjpg"),
                                              other.frame_callback("video"), &other, 0, stream_timeout);
    ASSERT_TRUE(other.wait_for_frames("video", 3));
    // Still two calls after the probe's frames means no frame reached the released session.
    EXPECT_EQ(calls, 2);
}

// Counts listener calls that come after the stream's handle was released.
class Release_Checking_Listener : public Orbisk::Media_Listener {
public:
    // Keeps a reference to a counter owned by the test, so late calls can still be counted after
    // the listener has been destroyed.
    explicit Release_Checking_Listener(std::atomic<int>& late_calls) : late_calls_(late_calls) {}

    void on_video_frame(const Orbisk::Frame&) override
    {
        check_();
        ++frames;
    }
    void on_session_started() override { check_(); }
    void on_properties_updated(const std::string&, const boost::shared_ptr<Orbisk::Property_List>&) override
    {
        check_();
    }
    void on_network_error(int, const std::string&) override { check_(); }
    void on_status(int, const std::string&) override { check_(); }
    void on_invalid_content() override { check_(); }

    // Set by the test right after the session handle is released.
    std::atomic<bool> released{false};
    std::atomic<int> frames{0};

private:
    // Every listener method calls this first, so a call of any kind after release is counted.
    void check_()
    {
        if (released)
            ++late_calls_;
    }

    std::atomic<int>& late_calls_;
};

TEST_F(Http_Stream, no_listener_call_after_release_returns)
{
    camera.route("/video.mjpg", endless_multipart(std::chrono::milliseconds(0), 20000));
    camera.route("/snapshot.jpg", one_picture_per_request({picture(1, 3000)}));
    std::atomic<int> late_calls{0};
    const auto run = [&](unsigned seed) {
        // Each of four threads opens and releases 12 sessions. Targets and release points vary
        // with the seed and the index.
        for (unsigned i = 0; i < 12; ++i) {
            auto listener = std::make_unique<Release_Checking_Listener>(late_calls);
            // Every third index is a snapshot. For example, seed 0 with i 0 and seed 1 with i 2
            // both take "/snapshot.jpg".
            const std::string target = (seed + i) % 3 == 0 ? "/snapshot.jpg" : "/video.mjpg";
            auto session = manager.create_session(stream_url(camera, target),
                                                  boost::bind(&Release_Checking_Listener::on_video_frame,
                                                              listener.get(), boost::placeholders::_1),
                                                  listener.get(), 0, stream_timeout);
            // Release at different points of the stream: at once, or after
            // some frames.
            const int wanted = static_cast<int>((seed * 7 + i) % 4);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (listener->frames < wanted && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            // Marked released only after reset returns, so only calls made after that point count
            // as late.
            session.reset();
            listener->released = true;
            // The listener is destroyed right after release. The late_calls counter lives on
            // outside it.
            listener.reset();
        }
    };
    std::vector<std::thread> threads;
    for (unsigned seed = 0; seed < 4; ++seed)
        threads.emplace_back(run, seed);
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(late_calls, 0);
}

// --- the manager -----------------------------------------------------------------------

TEST(Http_Stream_Manager, runs_one_loop_from_construction_to_destruction)
{
    Log_Capture capture;
    {
        // The block destroys the manager and camera before the log is checked for the loop's end.
        HTTP_Stream_Manager manager;
        Fake_Http_Camera camera;
        camera.route("/snapshot.jpg", one_picture_per_request({picture(1, 100)}));
        for (int i = 0; i < 3; ++i) {
            Recording_Listener listener;
            const auto session =
                manager.create_session(stream_url(camera, "/snapshot.jpg"), listener.frame_callback("video"),
                                       &listener, 0, stream_timeout);
            ASSERT_TRUE(listener.wait_for_frames("video", 1));
        }
    }
    std::size_t starts = 0;
    for (const auto& text : capture.texts())
        starts += text.find("Starting event loop") != std::string::npos ? 1 : 0;
    // Three sessions, created and released one after another, share one loop that started once.
    EXPECT_EQ(starts, 1u);
    EXPECT_TRUE(capture.contains("Event loop finished"));
}

TEST(Http_Stream_Manager, destruction_stops_the_streams_still_running)
{
    Fake_Http_Camera camera;
    camera.route("/video.mjpg", endless_multipart(std::chrono::milliseconds(1)));
    std::atomic<int> late_calls{0};
    Release_Checking_Listener listener(late_calls);
    boost::shared_ptr<Media_Session> session;
    {
        HTTP_Stream_Manager manager;
        // The session handle outlives the manager, which is destroyed at the end of the block
        // while the stream is still running.
        session = manager.create_session(
            stream_url(camera, "/video.mjpg"),
            boost::bind(&Release_Checking_Listener::on_video_frame, &listener, boost::placeholders::_1),
            &listener, 0, stream_timeout);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (listener.frames < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_GE(listener.frames, 2);
    }
    // Set only after the manager is gone. The listener, declared outside the block, outlives it.
    listener.released = true;
    // Releasing the handle after the manager's destruction must not lead to any further listener
    // call.
    session.reset();
    EXPECT_EQ(late_calls, 0);
}

} // namespace

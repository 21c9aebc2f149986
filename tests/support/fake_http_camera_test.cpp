// Threaded: also run under ThreadSanitizer.
#include "fake_http_camera.h"
#include "temp_dir.h"

#include <gmock/gmock.h>

#include <Poco/Net/SocketStream.h>
#include <Poco/Net/StreamSocket.h>
#include <Poco/StreamCopier.h>

#include <regex>

using test_support::Answer;
using test_support::Auth_Config;
using test_support::Fake_Http_Camera;

namespace {

// Sends the bytes on a new connection and returns everything the camera
// answers until it closes.
std::string round_trip(const Fake_Http_Camera& camera, const std::string& request)
{
    // Each call opens a new connection, so every round trip counts as one more accepted connection
    // on the camera.
    Poco::Net::StreamSocket socket(Poco::Net::SocketAddress("127.0.0.1", camera.port()));
    // Bounds each read to five seconds, so a camera that never closes its side ends the test
    // instead of hanging it.
    socket.setReceiveTimeout(Poco::Timespan(5, 0));
    socket.sendBytes(request.data(), static_cast<int>(request.size()));
    Poco::Net::SocketInputStream in(socket);
    std::string answer;
    // Reads until the camera closes the connection; this needs an answer that ends the connection,
    // which every answer does unless keep-alive is on.
    Poco::StreamCopier::copyToString(in, answer);
    return answer;
}

std::string body_of(const std::string& answer)
{
    // The body is everything after the first empty line, so this fits only a text holding exactly
    // one answer head.
    return answer.substr(answer.find("\r\n\r\n") + 4);
}

// Fixed inputs and their known response hash pin the order in which digest_response combines user
// name, realm, password, method, uri, nonce, nc and cnonce.
TEST(Digest_Response, matches_the_rfc_2617_example)
{
    EXPECT_EQ(test_support::digest_response("Mufasa", "testrealm@host.com", "Circle Of Life", "GET",
                                            "/dir/index.html", "dcd98b7102dd2f0e8b11d0f600bfb0c093",
                                            "00000001", "0a4f113b"),
              "6629fae49393a05397450978507c4ef1");
}

TEST(Fake_Camera, records_raw_requests_and_plays_answer_sequences)
{
    Fake_Http_Camera camera;
    // The first request gets "first"; the last answer of the list, "then", repeats for every later
    // request.
    camera.route("/s?x=1", std::vector<Answer>{Answer::text("first"), Answer::text("then")});
    // The head carries "A" and "a" to test header matching without regard to case, and " 2 " to
    // test that values are trimmed; Content-Length 4 makes the camera read exactly "body".
    const std::string head = "POST /s?x=1 HTTP/1.0\r\nA: 1\r\na:  2 \r\nContent-Length: 4\r\n\r\n";

    EXPECT_EQ(body_of(round_trip(camera, head + "body")), "first");
    EXPECT_EQ(body_of(round_trip(camera, head + "body")), "then");
    EXPECT_EQ(body_of(round_trip(camera, head + "body")), "then");
    // A target without a route gets the fallback, which stays 404 since set_fallback() was not
    // called.
    EXPECT_THAT(round_trip(camera, "GET /other HTTP/1.0\r\n\r\n"),
                testing::StartsWith("HTTP/1.1 404 Not Found\r\n"));

    const auto requests = camera.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].head, head);
    EXPECT_EQ(requests[0].request_line, "POST /s?x=1 HTTP/1.0");
    EXPECT_EQ(requests[0].path(), "/s");
    EXPECT_EQ(requests[0].query(), "x=1");
    // count() matches both "A" and "a", so header names are compared without regard to case.
    EXPECT_EQ(requests[0].count("a"), 2u);
    // The name is kept as sent, while the value loses the spaces around it.
    EXPECT_EQ(requests[0].headers[1].name, "a");
    EXPECT_EQ(requests[0].headers[1].value, "2");
    EXPECT_EQ(requests[0].body, "body");
    // Four round trips made four connections, because without keep-alive each connection carries
    // one request.
    EXPECT_EQ(camera.connection_count(), 4u);
}

TEST(Fake_Camera, digest_verifier_refuses_replayed_counts_and_foreign_uris)
{
    Fake_Http_Camera camera;
    Auth_Config config;
    config.username = "Mufasa";
    config.password = "Circle Of Life";
    // The default Auth_Config offers only Digest, with realm "fake-camera".
    camera.require_auth(config);
    camera.route("/dir/index.html", Answer::text("in"));

    // A request without credentials draws the 401 challenge; it is recorded as the "no
    // credentials" verdict.
    const std::string challenge = round_trip(camera, "GET /dir/index.html HTTP/1.0\r\n\r\n");
    std::smatch nonce, opaque;
    ASSERT_TRUE(std::regex_search(challenge, nonce, std::regex("nonce=\"([0-9a-f]+)\"")));
    ASSERT_TRUE(std::regex_search(challenge, opaque, std::regex("opaque=\"([0-9a-f]+)\"")));
    // The target and the signed uri are separate so one call can sign a uri other than the request
    // target; the cnonce stays fixed.
    const auto answer_with = [&](const std::string& target, const std::string& signed_uri,
                                 const std::string& nc) {
        const std::string response = test_support::digest_response(
            config.username, config.realm, config.password, "GET", signed_uri, nonce[1], nc, "0a4f113b");
        return round_trip(
            camera, "GET " + target + " HTTP/1.0\r\nAuthorization: Digest username=\"Mufasa\", realm=\"" +
                        config.realm + "\", nonce=\"" + nonce[1].str() + "\", uri=\"" + signed_uri +
                        "\", qop=auth, nc=" + nc + ", cnonce=\"0a4f113b\", response=\"" + response +
                        "\", opaque=\"" + opaque[1].str() + "\"\r\n\r\n");
    };

    // nc 00000001 is the first count seen for this nonce, so the answer is accepted and the
    // route's body comes back.
    EXPECT_EQ(body_of(answer_with("/dir/index.html", "/dir/index.html", "00000001")), "in");
    // Replaying the same nc is refused, because the count must rise above every count already seen
    // for the nonce.
    EXPECT_THAT(answer_with("/dir/index.html", "/dir/index.html", "00000001"),
                testing::StartsWith("HTTP/1.1 401"));
    // A fresh count does not help when the signed uri differs from the request target.
    EXPECT_THAT(answer_with("/dir/index.html", "/elsewhere", "00000002"),
                testing::StartsWith("HTTP/1.1 401"));
    camera.expire_nonces();
    // After expire_nonces() a correct answer with a higher count is still refused, but flagged as
    // stale.
    EXPECT_THAT(answer_with("/dir/index.html", "/dir/index.html", "00000003"),
                testing::HasSubstr("stale=TRUE"));

    std::vector<std::string> reasons;
    for (const auto& verdict : camera.auth_verdicts())
        reasons.push_back(verdict.reason);
    // One verdict per authenticated request, in arrival order; the accepted one has an empty
    // reason.
    EXPECT_THAT(reasons, testing::ElementsAre("no credentials", "", "nonce count did not increase",
                                              "uri differs from the request target", "stale nonce"));
}

TEST(Fake_Camera, streamed_answer_writes_bytes_over_time_and_stops_with_the_camera)
{
    std::atomic<bool> handler_saw_stop{false};
    {
        Fake_Http_Camera camera;
        // The handler writes a raw head and a partial body, then pauses; pause returns false only
        // when the camera stops, which here can only come from the destructor.
        camera.route("/stream", Answer::streamed([&](test_support::Stream_Writer& out) {
                         out.write("HTTP/1.0 200 OK\r\n\r\npart");
                         handler_saw_stop = !out.pause(std::chrono::seconds(30));
                     }));
        Poco::Net::StreamSocket socket(Poco::Net::SocketAddress("127.0.0.1", camera.port()));
        const std::string request = "GET /stream HTTP/1.0\r\n\r\n";
        socket.sendBytes(request.data(), static_cast<int>(request.size()));
        socket.setReceiveTimeout(Poco::Timespan(5, 0));
        std::string received;
        char buffer[256];
        // Receives until "part" has arrived; ASSERT_GT fails the test if the camera closes first.
        while (received.find("part") == std::string::npos) {
            const int n = socket.receiveBytes(buffer, sizeof buffer);
            ASSERT_GT(n, 0);
            received.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // Checked after the block, once the destructor has woken and joined the connection thread that
    // ran the handler.
    EXPECT_TRUE(handler_saw_stop);
}

} // namespace

namespace {

TEST(Fake_Camera, keep_alive_serves_pipelined_requests_on_one_connection_until_an_answer_closes_it)
{
    Fake_Http_Camera camera;
    camera.set_keep_alive(true);
    camera.route("/a", Answer::text("one"));
    // The answer's own Connection header "close" ends the connection even with keep-alive on.
    camera.route("/b", Answer::text("two").header("Connection", "close"));
    // Four requests are pipelined in one send; the fourth is never answered because the answer to
    // /b closes the connection.
    const std::string answers = round_trip(camera, "GET /a HTTP/1.1\r\n\r\nGET /a HTTP/1.1\r\n\r\n"
                                                   "GET /b HTTP/1.1\r\n\r\nGET /a HTTP/1.1\r\n\r\n");
    // The lazy pattern removes each answer head, leaving only the bodies: three answers, in
    // request order.
    EXPECT_EQ(std::regex_replace(answers, std::regex("[^]*?\r\n\r\n(one|two)"), "$1"), "oneonetwo");
    // Only the answer that asked for it closes.
    EXPECT_EQ(answers.find("Connection: close"), answers.rfind("Connection: close"));
    // The only close header comes after the last "one", so it belongs to the answer for /b.
    EXPECT_GT(answers.find("Connection: close"), answers.rfind("one"));
    // The fourth request, sent after /b, is not recorded.
    EXPECT_EQ(camera.request_count(), 3u);
    // All three answers travelled over one connection.
    EXPECT_EQ(camera.connection_count(), 1u);
}

} // namespace

TEST(Fake_Camera, canned_answers_come_from_files_an_empty_one_too)
{
    test_support::Temp_Dir folder;
    test_support::write_file(folder / "page.txt", "a=1\n");
    test_support::write_file(folder / "empty.txt", "");
    // The manifest mixes a comment line, an empty line and a run of spaces before a file name, all
    // of which load_routes must handle.
    test_support::write_file(folder / "camera.routes", "# routes\n/page page.txt\n\n/empty  empty.txt\n");
    Fake_Http_Camera camera;
    camera.load_routes(folder / "camera.routes");
    EXPECT_EQ(Answer::from_file(folder / "page.txt").body, "a=1\n");
    // An empty file still gives an answer, with an empty body and status 200.
    EXPECT_EQ(Answer::from_file(folder / "empty.txt").body, "");
    EXPECT_EQ(Answer::from_file(folder / "empty.txt").status, 200);
    // A file that cannot be read throws instead of producing an empty answer.
    EXPECT_THROW(Answer::from_file(folder / "missing.txt"), std::runtime_error);
}

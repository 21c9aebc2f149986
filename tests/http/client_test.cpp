// Threaded: also run under ThreadSanitizer.
#include "orbisk/http_client.h"
#include "orbisk/text.h"

#include "fake_http_camera.h"
#include "log_capture.h"

#include <gmock/gmock.h>

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/ServerSocket.h>

#include <chrono>
#include <functional>
#include <thread>
#include <typeindex>
#include <vector>

using Orbisk::Credentials;
using Orbisk::HTTP_Client;
using Poco::Net::HTTPRequest;
using Poco::Net::HTTPResponse;
using test_support::Answer;
using test_support::Auth_Config;
using test_support::Auth_Scheme;
using test_support::Fake_Http_Camera;
using test_support::Log_Capture;
using testing::HasSubstr;
using testing::Not;

namespace {

using Clock = std::chrono::steady_clock;

const Credentials camera_credentials("admin", "s3cret!");
const boost::posix_time::time_duration five_seconds = boost::posix_time::seconds(5);

boost::shared_ptr<Poco::Event> manual_event()
{
    return boost::shared_ptr<Poco::Event>(new Poco::Event(false));
}

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// GETs the URI and returns the body text.
std::string get_text(HTTP_Client& client, const std::string& uri)
{
    std::string text;
    client.get(uri, [&text](HTTPResponse& response, std::istream& body) {
        Orbisk::read_body_to_string(response, body, text);
    });
    return text;
}

// Runs the call and returns the exception it ends with.
template <class Call> std::unique_ptr<Poco::Exception> failure_of(Call call)
{
    try {
        call();
    } catch (const Poco::Exception& e) {
        return std::unique_ptr<Poco::Exception>(e.clone());
    }
    return nullptr;
}

bool logged(const Log_Capture& capture, int level, const std::string& text)
{
    for (const auto& message : capture.messages())
        if (message.level == level && message.text == text)
            return true;
    return false;
}

class With_Camera : public testing::Test {
protected:
    Fake_Http_Camera camera;
    Log_Capture capture;
    HTTP_Client client{camera.endpoint(), camera_credentials, five_seconds, manual_event()};
};

// --- status mapping ----------------------------------------------------------

struct Status_Case {
    int status;
    std::type_index failure; // typeid(void) when the request succeeds
    const char* message;
    int log_level;
    const char* log_text;
};

void PrintTo(const Status_Case& c, std::ostream* out)
{
    *out << c.status;
}

class Status_Mapping : public With_Camera, public testing::WithParamInterface<Status_Case> {};

TEST_P(Status_Mapping, maps_each_status_to_success_or_one_exception_with_its_log_line)
{
    const Status_Case& c = GetParam();
    camera.route("/x.cgi?a=1", Answer::with_status(c.status, "answer body"));
    bool body_read = false;
    std::string body;
    const auto failure = failure_of([&] {
        client.get("/x.cgi?a=1", [&](HTTPResponse& response, std::istream& in) {
            body_read = true;
            Orbisk::read_body_to_string(response, in, body);
        });
    });

    if (c.failure == typeid(void)) {
        ASSERT_EQ(failure, nullptr) << failure->displayText();
        EXPECT_TRUE(body_read);
        EXPECT_EQ(body, c.status == 204 ? "" : "answer body");
        return;
    }
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(std::type_index(typeid(*failure)), c.failure) << failure->displayText();
    EXPECT_EQ(failure->message(), c.message);
    EXPECT_FALSE(body_read);
    if (c.log_text) {
        EXPECT_TRUE(logged(capture, c.log_level, c.log_text));
    }
}

const std::type_index succeeds = typeid(void);

INSTANTIATE_TEST_SUITE_P(
    Statuses, Status_Mapping,
    testing::Values(
        Status_Case{200, succeeds, "", 0, nullptr}, Status_Case{202, succeeds, "", 0, nullptr},
        Status_Case{204, succeeds, "", 0, nullptr},
        Status_Case{400, typeid(Poco::InvalidArgumentException), "Malformed request: /x.cgi?a=1",
                    Orbisk::Log_Level::error, "Bad request, URI \"/x.cgi?a=1\""},
        // No challenge to answer: POCO finds no credentials to send.
        Status_Case{401, typeid(Poco::Net::NotAuthenticatedException), "", 0, nullptr},
        Status_Case{404, typeid(Poco::NotFoundException), "Requested resource isn't present: /x.cgi?a=1",
                    Orbisk::Log_Level::error, "Not found, URI \"/x.cgi?a=1\""},
        Status_Case{409, typeid(Poco::IllegalStateException), "Requested action prohibited: /x.cgi?a=1",
                    Orbisk::Log_Level::error, "Conflict, URI \"/x.cgi?a=1\""},
        Status_Case{500, typeid(Poco::Net::HTTPException), "Internal server error: /x.cgi?a=1",
                    Orbisk::Log_Level::error, "Internal server error, URI \"/x.cgi?a=1\""},
        Status_Case{503, typeid(Poco::Net::HTTPException), "Service temporarly unavailable: /x.cgi?a=1",
                    Orbisk::Log_Level::error, "Service unavailable, URI \"/x.cgi?a=1\""},
        Status_Case{201, typeid(Poco::ProtocolException), "Unexpected response: /x.cgi?a=1",
                    Orbisk::Log_Level::error, "Unexpected response, URI \"/x.cgi?a=1\""},
        Status_Case{206, typeid(Poco::ProtocolException), "Unexpected response: /x.cgi?a=1",
                    Orbisk::Log_Level::error, "Unexpected response, URI \"/x.cgi?a=1\""},
        Status_Case{304, typeid(Poco::ProtocolException), "Unexpected response: /x.cgi?a=1",
                    Orbisk::Log_Level::error, "Unexpected response, URI \"/x.cgi?a=1\""},
        Status_Case{403, typeid(Poco::ProtocolException), "Unexpected response: /x.cgi?a=1",
                    Orbisk::Log_Level::error, "Unexpected response, URI \"/x.cgi?a=1\""},
        // Beyond the statuses that POCO's enumeration holds.
        Status_Case{808, typeid(Poco::ProtocolException), "Unexpected response: /x.cgi?a=1",
                    Orbisk::Log_Level::error, "Unexpected response, URI \"/x.cgi?a=1\""}),
    [](const testing::TestParamInfo<Status_Case>& info) { return std::to_string(info.param.status); });

// --- what goes on the wire ---------------------------------------------------

TEST_F(With_Camera, sends_user_agent_host_and_close_and_logs_both_ends)
{
    camera.route("/info.cgi", Answer::text("ok"));
    EXPECT_EQ(get_text(client, "/info.cgi"), "ok");

    const auto request = camera.requests().at(0);
    EXPECT_EQ(request.request_line, "GET /info.cgi HTTP/1.0");
    EXPECT_EQ(request.get("User-Agent"), "Orbisk v81.3.16");
    EXPECT_EQ(request.get("Host"), "127.0.0.1:" + std::to_string(camera.port()));
    EXPECT_TRUE(Orbisk::iequals(request.get("Connection"), "close"));
    EXPECT_FALSE(request.has("Authorization"));
    EXPECT_TRUE(capture.contains("Orbisk::HTTP_Client::send_request_: GET /info.cgi HTTP/1.0"));
    EXPECT_TRUE(capture.contains("Orbisk::HTTP_Client::receive_response_: HTTP/1.1 200 OK"));
}

TEST_F(With_Camera, writes_the_body_through_the_writer_and_fills_the_callers_response)
{
    camera.route("/set.cgi", Answer::text("done", "text/x-done"));
    const std::string payload = "<x>1</x>";
    HTTPRequest request(HTTPRequest::HTTP_PUT, "/set.cgi", HTTPRequest::HTTP_1_1);
    request.setContentLength(static_cast<std::streamsize>(payload.size()));
    HTTPResponse response;
    std::string body;
    client.perform_request(
        request, response,
        [&payload](HTTPRequest& r, std::ostream& out) {
            Orbisk::write_bytes(payload.data(), payload.size(), r, out);
        },
        [&body](HTTPResponse& r, std::istream& in) { Orbisk::read_body_to_string(r, in, body); });

    EXPECT_EQ(camera.requests().at(0).body, payload);
    EXPECT_EQ(response.getContentType(), "text/x-done");
    EXPECT_EQ(body, "done");
}

TEST_F(With_Camera, encoded_hostile_value_stays_inside_the_query)
{
    Orbisk::Property_List query;
    query.add("name", "a&b=c#d e\r\nX-Injected: 1");
    const std::string uri = Orbisk::make_request_uri("/cgi-bin/set.cgi", query);
    camera.route(uri, Answer::text("ok"));
    EXPECT_EQ(get_text(client, uri), "ok");

    const auto request = camera.requests().at(0);
    EXPECT_EQ(request.request_line,
              "GET /cgi-bin/set.cgi?name=a%26b%3Dc%23d%20e%0D%0AX-Injected%3A%201 HTTP/1.0");
    EXPECT_FALSE(request.has("X-Injected"));
}

TEST_F(With_Camera, refuses_a_request_uri_holding_a_line_break_before_connecting)
{
    EXPECT_THROW(get_text(client, "/x.cgi?a=1\r\nX-Injected: 1"), Poco::InvalidArgumentException);
    EXPECT_EQ(camera.connection_count(), 0u);
}

TEST_F(With_Camera, refuses_a_method_or_header_field_holding_a_line_break_before_connecting)
{
    const std::vector<std::function<void(HTTPRequest&)>> hostile = {
        [](HTTPRequest& r) { r.setMethod("GET /y HTTP/1.0\r\nX-Injected: 1\r\n\r\nGET"); },
        [](HTTPRequest& r) { r.setMethod("GET\x01"); },
        [](HTTPRequest& r) { r.set("Accept", "text/*\r\nX-Injected: 1"); },
        [](HTTPRequest& r) { r.set("X-Name\nX-Injected", "1"); },
        [](HTTPRequest& r) { r.setContentType(std::string("text/plain\0X", 12)); }};
    const auto perform = [this](const std::function<void(HTTPRequest&)>& set) {
        HTTPRequest request(HTTPRequest::HTTP_GET, "/x.cgi", HTTPRequest::HTTP_1_0);
        set(request);
        HTTPResponse response;
        std::string body;
        client.perform_request(
            request, response, [](HTTPRequest&, std::ostream&) {},
            [&body](HTTPResponse& r, std::istream& in) { Orbisk::read_body_to_string(r, in, body); });
        return body;
    };
    for (std::size_t i = 0; i < hostile.size(); ++i)
        EXPECT_THROW(perform(hostile[i]), Poco::InvalidArgumentException) << i;
    EXPECT_EQ(camera.connection_count(), 0u);

    // A tab belongs to a field value.
    camera.route("/x.cgi", Answer::text("sent"));
    EXPECT_EQ(perform([](HTTPRequest& r) { r.set("Accept", "text/plain;\tq=1"); }), "sent");
}

TEST_F(With_Camera, logs_the_cameras_status_line_escaped)
{
    camera.route("/x.cgi", Answer::raw_bytes("HTTP/1.0 200 O\x1b[2JK\r\nContent-Length: 2\r\n\r\nok"));
    EXPECT_EQ(get_text(client, "/x.cgi"), "ok");
    EXPECT_TRUE(capture.contains("Orbisk::HTTP_Client::receive_response_: HTTP/1.0 200 O\\x1B[2JK"));
    EXPECT_FALSE(capture.contains("\x1b"));
}

TEST_F(With_Camera, read_body_to_string_refuses_a_body_beyond_its_limit)
{
    const std::size_t size = Orbisk::max_body_text_size + 1;
    camera.route(
        "/big", Answer::streamed([size](test_support::Stream_Writer& out) {
            if (!out.write("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(size) + "\r\n\r\n"))
                return;
            const std::string chunk(1 << 20, 'x');
            for (std::size_t sent = 0; sent < size; sent += chunk.size())
                if (!out.write(chunk.substr(0, std::min(chunk.size(), size - sent))))
                    return;
        }));
    const auto failure = failure_of([&] { get_text(client, "/big"); });
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(std::type_index(typeid(*failure)), std::type_index(typeid(Poco::ProtocolException)));
    EXPECT_EQ(failure->message(), "Response body too large");
}

// --- authentication ----------------------------------------------------------

Auth_Config auth(std::vector<Auth_Scheme> offered, const Credentials& credentials = camera_credentials)
{
    Auth_Config config;
    config.offered = offered;
    config.username = credentials.username;
    config.password = credentials.password;
    return config;
}

TEST_F(With_Camera, digest_challenge_is_answered_and_later_requests_authenticate_at_once)
{
    camera.require_auth(auth({Auth_Scheme::digest}));
    camera.route("/a.cgi", Answer::text("one"));
    camera.route("/b.cgi", Answer::text("two"));

    EXPECT_EQ(get_text(client, "/a.cgi"), "one");
    EXPECT_EQ(get_text(client, "/b.cgi"), "two");

    const auto verdicts = camera.auth_verdicts();
    ASSERT_EQ(verdicts.size(), 3u);
    EXPECT_FALSE(verdicts[0].accepted);
    EXPECT_EQ(verdicts[0].scheme, "");
    EXPECT_TRUE(verdicts[1].accepted) << verdicts[1].reason;
    EXPECT_EQ(verdicts[1].nc, "00000001");
    EXPECT_TRUE(verdicts[2].accepted) << verdicts[2].reason;
    EXPECT_EQ(verdicts[2].target, "/b.cgi");
    EXPECT_EQ(verdicts[2].nc, "00000002");
    EXPECT_EQ(verdicts[2].nonce, verdicts[1].nonce);
    EXPECT_TRUE(capture.contains("Orbisk::HTTP_Client::perform_request: Using \"Digest\" auth scheme"));
}

struct Scheme_Case {
    const char* name;
    std::vector<Auth_Scheme> offered;
    const char* answered_with;
};

void PrintTo(const Scheme_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Scheme_Choice : public With_Camera, public testing::WithParamInterface<Scheme_Case> {};

TEST_P(Scheme_Choice, answers_digest_whenever_offered_and_basic_only_alone)
{
    camera.require_auth(auth(GetParam().offered));
    camera.route("/a.cgi", Answer::text("ok"));
    EXPECT_EQ(get_text(client, "/a.cgi"), "ok");

    const auto verdicts = camera.auth_verdicts();
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_EQ(verdicts[1].scheme, GetParam().answered_with);
    EXPECT_TRUE(verdicts[1].accepted) << verdicts[1].reason;
}

INSTANTIATE_TEST_SUITE_P(
    Challenges, Scheme_Choice,
    testing::Values(Scheme_Case{"basic_alone", {Auth_Scheme::basic}, "Basic"},
                    Scheme_Case{"basic_listed_first", {Auth_Scheme::basic, Auth_Scheme::digest}, "Digest"},
                    Scheme_Case{"digest_listed_first", {Auth_Scheme::digest, Auth_Scheme::basic}, "Digest"}),
    [](const testing::TestParamInfo<Scheme_Case>& info) { return info.param.name; });

TEST_F(With_Camera, exchange_hands_every_final_status_and_its_body_to_the_caller)
{
    for (const int status : {201, 400, 403, 404, 405, 500, 503}) {
        camera.route("/x.cgi", Answer::with_status(status, "answer body"));
        HTTPRequest request(HTTPRequest::HTTP_GET, "/x.cgi", HTTPRequest::HTTP_1_0);
        HTTPResponse response;
        std::string body;
        client.exchange(
            request, response, [](HTTPRequest&, std::ostream&) {},
            [&](HTTPResponse& r, std::istream& in) { Orbisk::read_body_to_string(r, in, body); });
        EXPECT_EQ(static_cast<int>(response.getStatus()), status);
        EXPECT_EQ(body, "answer body");
    }
    // Once it has ended, the client judges statuses again.
    EXPECT_THROW(get_text(client, "/x.cgi"), Poco::Net::HTTPException);
}

TEST_F(With_Camera, exchange_follows_redirections_and_answers_challenges_but_hands_over_a_refusal)
{
    camera.require_auth(auth({Auth_Scheme::basic}));
    camera.route("/old", Answer::redirect(302, "/new"));
    camera.route("/new", Answer::text("moved"));
    HTTPRequest request(HTTPRequest::HTTP_GET, "/old", HTTPRequest::HTTP_1_0);
    HTTPResponse response;
    std::string body;
    const auto read = [&](HTTPResponse& r, std::istream& in) { Orbisk::read_body_to_string(r, in, body); };
    client.exchange(
        request, response, [](HTTPRequest&, std::ostream&) {}, read);
    EXPECT_EQ(response.getStatus(), HTTPResponse::HTTP_OK);
    EXPECT_EQ(body, "moved");

    HTTP_Client wrong(camera.endpoint(), Credentials("admin", "wrong"), five_seconds, manual_event());
    HTTPRequest refused(HTTPRequest::HTTP_GET, "/new", HTTPRequest::HTTP_1_0);
    HTTPResponse refusal;
    wrong.exchange(
        refused, refusal, [](HTTPRequest&, std::ostream&) {}, read);
    EXPECT_EQ(refusal.getStatus(), HTTPResponse::HTTP_UNAUTHORIZED);
    EXPECT_EQ(camera.request_count(), 5u) << "the challenge was answered once, then handed over";
}

TEST_F(With_Camera, exchange_once_sends_the_request_as_made_and_hands_over_every_answer)
{
    camera.route("/old", Answer::redirect(302, "/new").set_cookie("session=1"));
    camera.route("/new", Answer::text("moved"));
    camera.route("/locked", Answer::with_status(401).header("WWW-Authenticate", "Basic realm=\"x\""));
    const auto once = [&](const std::string& uri, std::string& body) {
        HTTPRequest request(HTTPRequest::HTTP_GET, uri, HTTPRequest::HTTP_1_0);
        HTTPResponse response;
        client.exchange_once(
            request, response, [](HTTPRequest&, std::ostream&) {},
            [&](HTTPResponse& r, std::istream& in) { Orbisk::read_body_to_string(r, in, body); });
        return static_cast<int>(response.getStatus());
    };
    std::string body;
    EXPECT_EQ(once("/old", body), 302);
    EXPECT_EQ(once("/locked", body), 401);
    ASSERT_EQ(camera.request_count(), 2u) << "nothing followed, no challenge answered";
    for (const auto& request : camera.requests()) {
        EXPECT_EQ(request.get("Host"), "127.0.0.1:" + std::to_string(camera.port()));
        EXPECT_FALSE(request.has("User-Agent"));
        EXPECT_FALSE(request.has("Cookie"));
        EXPECT_FALSE(request.has("Authorization"));
    }
    EXPECT_THAT(capture.texts(), Not(testing::Contains(HasSubstr("HTTP_Client::send_request_"))));

    // The cookie was not kept for the client's other requests either.
    EXPECT_EQ(get_text(client, "/new"), "moved");
    EXPECT_FALSE(camera.requests().back().has("Cookie"));

    HTTPRequest forged(HTTPRequest::HTTP_GET, "/new\r\nX-Injected: 1", HTTPRequest::HTTP_1_0);
    HTTPResponse response;
    EXPECT_THROW(client.exchange_once(
                     forged, response, [](HTTPRequest&, std::ostream&) {}, Orbisk::ignore_body),
                 Poco::InvalidArgumentException);
    EXPECT_EQ(camera.request_count(), 3u);
}

TEST_F(With_Camera, caller_marked_basic_is_sent_pre_emptively_and_kept)
{
    camera.require_auth(auth({Auth_Scheme::basic}));
    camera.route("/a.cgi", Answer::text("ok"));
    HTTPRequest request(HTTPRequest::HTTP_GET, "/a.cgi", HTTPRequest::HTTP_1_0);
    request.setCredentials("Basic", "");
    client.perform_request(
        request, [](HTTPRequest&, std::ostream&) {}, Orbisk::ignore_body);
    get_text(client, "/a.cgi");

    const auto verdicts = camera.auth_verdicts();
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_TRUE(verdicts[0].accepted) << verdicts[0].reason;
    EXPECT_TRUE(verdicts[1].accepted) << verdicts[1].reason;
}

// A driver's client that asks for Basic from the first request on.
class Basic_Client : public HTTP_Client {
public:
    using HTTP_Client::HTTP_Client;
    void use_basic() { auth_scheme_ = "Basic"; }
};

TEST(Derived_Client, setting_the_scheme_authenticates_the_first_request)
{
    Fake_Http_Camera camera;
    camera.require_auth(auth({Auth_Scheme::basic}));
    camera.route("/a.cgi", Answer::text("ok"));
    Basic_Client client(camera.endpoint(), camera_credentials, five_seconds, manual_event());
    client.use_basic();
    EXPECT_EQ(get_text(client, "/a.cgi"), "ok");
    EXPECT_EQ(camera.request_count(), 1u);
}

class Stale_Nonce : public With_Camera, public testing::WithParamInterface<const char*> {};

TEST_P(Stale_Nonce, is_answered_again_with_the_new_nonce)
{
    Auth_Config config = auth({Auth_Scheme::digest});
    config.nonce_uses = 1;
    config.stale_text = GetParam();
    camera.require_auth(config);
    camera.route("/a.cgi", Answer::text("ok"));

    EXPECT_EQ(get_text(client, "/a.cgi"), "ok");
    EXPECT_EQ(get_text(client, "/a.cgi"), "ok");

    const auto verdicts = camera.auth_verdicts();
    ASSERT_EQ(verdicts.size(), 4u);
    EXPECT_TRUE(verdicts[2].stale);
    EXPECT_EQ(verdicts[2].nc, "00000002");
    EXPECT_TRUE(verdicts[3].accepted) << verdicts[3].reason;
    EXPECT_NE(verdicts[3].nonce, verdicts[2].nonce);
    EXPECT_EQ(verdicts[3].nc, "00000001");
    EXPECT_TRUE(capture.contains("Orbisk::HTTP_Client::check_response_status_: Stale athentication nonce"));
}

INSTANTIATE_TEST_SUITE_P(Spellings, Stale_Nonce, testing::Values("TRUE", "true", "True"));

TEST_F(With_Camera, endless_stale_nonces_end_after_three_answers)
{
    Auth_Config config = auth({Auth_Scheme::digest});
    config.nonce_uses = 0;
    camera.require_auth(config);
    camera.route("/a.cgi", Answer::text("ok"));

    EXPECT_THROW(get_text(client, "/a.cgi"), Poco::ProtocolException);
    // The unauthenticated first try, the first answer and three answers to
    // stale nonces.
    EXPECT_EQ(camera.request_count(), 5u);
}

class Wrong_Password : public testing::TestWithParam<Auth_Scheme> {};

TEST_P(Wrong_Password, is_not_authenticated_and_the_password_is_never_told)
{
    Fake_Http_Camera camera;
    camera.require_auth(auth({GetParam()}, Credentials("admin", "right-one")));
    camera.route("/a.cgi", Answer::text("ok"));
    Log_Capture capture;
    HTTP_Client client(camera.endpoint(), Credentials("admin", "wr0ng-pa55"), five_seconds, manual_event());

    const auto failure = failure_of([&] { get_text(client, "/a.cgi"); });
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(std::type_index(typeid(*failure)),
              std::type_index(typeid(Poco::Net::NotAuthenticatedException)));
    EXPECT_EQ(failure->message(), "Resource access is unauthorized: /a.cgi");
    EXPECT_TRUE(logged(capture, Orbisk::Log_Level::error, "Unauthorized, URI \"/a.cgi\""));
    EXPECT_EQ(camera.request_count(), 2u);
    EXPECT_THAT(failure->displayText(), Not(HasSubstr("wr0ng-pa55")));
    EXPECT_FALSE(capture.contains("wr0ng-pa55"));
}

INSTANTIATE_TEST_SUITE_P(Schemes, Wrong_Password, testing::Values(Auth_Scheme::basic, Auth_Scheme::digest),
                         [](const testing::TestParamInfo<Auth_Scheme>& info) {
                             return info.param == Auth_Scheme::basic ? "basic" : "digest";
                         });

// --- redirections --------------------------------------------------------------

TEST_F(With_Camera, relative_redirection_keeps_the_headers_and_recomputes_digest)
{
    camera.require_auth(auth({Auth_Scheme::digest}));
    camera.route("/login.cgi", Answer::text("in").set_cookie("sid=42"));
    camera.route("/a/b.cgi", Answer::redirect(302, "x.cgi"));
    camera.route("/a/x.cgi", Answer::text("moved"));
    get_text(client, "/login.cgi");

    HTTPRequest request(HTTPRequest::HTTP_GET, "/a/b.cgi", HTTPRequest::HTTP_1_0);
    request.set("X-Probe", "kept");
    std::string body;
    client.perform_request(
        request, [](HTTPRequest&, std::ostream&) {},
        [&body](HTTPResponse& r, std::istream& in) { Orbisk::read_body_to_string(r, in, body); });

    EXPECT_EQ(body, "moved");
    EXPECT_EQ(request.getURI(), "/a/x.cgi");
    const auto requests = camera.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[3].target, "/a/x.cgi");
    EXPECT_EQ(requests[3].get("X-Probe"), "kept");
    EXPECT_EQ(requests[3].get("Cookie"), "sid=42");
    const auto verdicts = camera.auth_verdicts();
    EXPECT_TRUE(verdicts.back().accepted) << verdicts.back().reason;
    EXPECT_EQ(verdicts.back().nc, "00000003");
    EXPECT_TRUE(
        logged(capture, Orbisk::Log_Level::notice, "Redirection, URI \"/a/b.cgi\", location \"x.cgi\""));
}

TEST_F(With_Camera, redirection_loop_ends_after_ten_follows)
{
    camera.route("/loop.cgi", Answer::redirect(301, "/loop.cgi"));
    EXPECT_THROW(get_text(client, "/loop.cgi"), Poco::ProtocolException);
    EXPECT_EQ(camera.request_count(), 11u);
}

TEST_F(With_Camera, redirection_without_location_is_not_found)
{
    camera.route("/a.cgi", Answer::with_status(303));
    EXPECT_THROW(get_text(client, "/a.cgi"), Poco::NotFoundException);
}

TEST_F(With_Camera, user_info_of_a_location_reaches_no_log_or_message)
{
    const std::string location = "http://admin:s3cret!@127.0.0.1:" + std::to_string(camera.port()) + "/x.cgi";
    camera.route("/a.cgi", Answer::redirect(302, location));

    const auto failure = failure_of([&] { get_text(client, "/a.cgi"); });
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->message(), "Requested resource isn't present: http://127.0.0.1:" +
                                      std::to_string(camera.port()) + "/x.cgi");
    EXPECT_FALSE(capture.contains("s3cret"));
}

// --- cookies -------------------------------------------------------------------

TEST_F(With_Camera, cookies_go_back_as_one_header_in_jar_order)
{
    camera.route("/one", Answer::text("1").set_cookie("a=1; Path=/").set_cookie("b=2"));
    camera.route("/two", Answer::text("2").set_cookie("a=3"));
    camera.route("/three", Answer::text("3"));
    get_text(client, "/one");
    get_text(client, "/two");
    get_text(client, "/three");

    const auto requests = camera.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_FALSE(requests[0].has("Cookie"));
    EXPECT_EQ(requests[1].count("Cookie"), 1u);
    EXPECT_EQ(requests[1].get("Cookie"), "a=1; b=2");
    EXPECT_EQ(requests[2].get("Cookie"), "b=2; a=3");
}

// --- failing peers ---------------------------------------------------------------

struct Peer_Case {
    const char* name;
    Answer answer;
    std::type_index failure;
};

void PrintTo(const Peer_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Failing_Peer : public With_Camera, public testing::WithParamInterface<Peer_Case> {};

TEST_P(Failing_Peer, fails_with_pocos_exception)
{
    camera.route("/a.cgi", GetParam().answer);
    const auto failure = failure_of([&] { get_text(client, "/a.cgi"); });
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(std::type_index(typeid(*failure)), GetParam().failure) << failure->displayText();
}

INSTANTIATE_TEST_SUITE_P(Peers, Failing_Peer,
                         testing::Values(Peer_Case{"closes_without_answer", Answer::close_connection(),
                                                   typeid(Poco::Net::NoMessageException)},
                                         Peer_Case{"resets", Answer::reset_connection(),
                                                   typeid(Poco::Net::ConnectionResetException)},
                                         Peer_Case{"garbage",
                                                   Answer::raw_bytes("HTTP/1.0 200 OK\r\n" +
                                                                     std::string(300, 'x') +
                                                                     ": name too long\r\n\r\n"),
                                                   typeid(Poco::Net::MessageException)}),
                         [](const testing::TestParamInfo<Peer_Case>& info) { return info.param.name; });

TEST_F(With_Camera, malformed_response_is_received_again_five_times_and_its_first_error_reported)
{
    camera.route("/a.cgi", Answer::raw_bytes("NOT-HTTP-AT-ALL 200 OK\r\n\r\n"));
    camera.route("/b.cgi", Answer::text("fine"));
    const auto failure = failure_of([&] { get_text(client, "/a.cgi"); });
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(std::type_index(typeid(*failure)), std::type_index(typeid(Poco::Net::MessageException)))
        << failure->displayText();
    EXPECT_EQ(failure->message(), "Invalid HTTP version string");
    EXPECT_TRUE(logged(capture, Orbisk::Log_Level::warning,
                       "Illegal session state, error \"Invalid HTTP version string\""));
    std::vector<std::string> resets;
    for (const auto& text : capture.texts())
        if (text.find("Session state reset, retries ") != std::string::npos)
            resets.push_back(text.substr(text.rfind(' ') + 1));
    EXPECT_THAT(resets, testing::ElementsAre("5", "4", "3", "2", "1"));
    EXPECT_EQ(camera.request_count(), 1u);
    EXPECT_EQ(get_text(client, "/b.cgi"), "fine");
}

TEST(Refused_Port, connection_refused_for_both_socket_kinds)
{
    std::uint16_t port;
    {
        Poco::Net::ServerSocket unused(Poco::Net::SocketAddress("127.0.0.1", 0));
        port = unused.address().port();
    }
    for (const auto& cancel : {manual_event(), boost::shared_ptr<Poco::Event>()}) {
        HTTP_Client client(Orbisk::Endpoint("127.0.0.1", port), camera_credentials, five_seconds, cancel);
        EXPECT_THROW(get_text(client, "/a.cgi"), Poco::Net::ConnectionRefusedException);
    }
}

// --- time-outs and cancellation --------------------------------------------------

// A body that stops half-way: the headers promise more than ever comes.
Answer cut_body()
{
    return Answer::streamed([](test_support::Stream_Writer& out) {
        if (out.write("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n0123456789"))
            out.pause(std::chrono::seconds(20));
    });
}

struct Silence_Case {
    const char* name;
    bool cancellable;
    bool headers_first;
};

void PrintTo(const Silence_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Silent_Camera : public testing::TestWithParam<Silence_Case> {};

TEST_P(Silent_Camera, times_out_after_the_clients_timeout)
{
    Fake_Http_Camera camera;
    camera.route("/a.cgi", GetParam().headers_first ? cut_body() : Answer::silence());
    HTTP_Client client(camera.endpoint(), camera_credentials, five_seconds,
                       GetParam().cancellable ? manual_event() : boost::shared_ptr<Poco::Event>());
    client.set_timeout(boost::posix_time::seconds(1));

    const auto start = Clock::now();
    EXPECT_THROW(get_text(client, "/a.cgi"), Poco::TimeoutException);
    const double elapsed = seconds_since(start);
    EXPECT_GE(elapsed, 0.95);
    EXPECT_LT(elapsed, 2.5);
}

INSTANTIATE_TEST_SUITE_P(Sockets, Silent_Camera,
                         testing::Values(Silence_Case{"cancellable_before_answer", true, false},
                                         Silence_Case{"plain_before_answer", false, false},
                                         Silence_Case{"cancellable_mid_body", true, true},
                                         Silence_Case{"plain_mid_body", false, true}),
                         [](const testing::TestParamInfo<Silence_Case>& info) { return info.param.name; });

// A camera that sends its answer a byte at a time, each byte well within the
// client's timeout: only the request's deadline (twice the timeout, here
// 0.8 s) ends it.
struct Trickle_Case {
    const char* name;
    bool cancellable;
    bool trickled_head;
};

void PrintTo(const Trickle_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Trickling_Camera : public testing::TestWithParam<Trickle_Case> {};

TEST_P(Trickling_Camera, ends_at_the_requests_deadline)
{
    const std::string head = "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n";
    const std::string body(100000, 'x'); // 1000 s at the camera's pace
    Fake_Http_Camera camera;
    camera.route("/a.cgi", GetParam().trickled_head
                               ? Answer::trickle("", head + body, std::chrono::milliseconds(10))
                               : Answer::trickle(head, body, std::chrono::milliseconds(10)));
    HTTP_Client client(camera.endpoint(), camera_credentials, boost::posix_time::milliseconds(400),
                       GetParam().cancellable ? manual_event() : boost::shared_ptr<Poco::Event>());

    const auto start = Clock::now();
    const auto failure = failure_of([&] { get_text(client, "/a.cgi"); });
    const double elapsed = seconds_since(start);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(std::type_index(typeid(*failure)), std::type_index(typeid(Poco::TimeoutException)))
        << failure->displayText();
    EXPECT_EQ(failure->message(), "Request deadline passed");
    EXPECT_LT(elapsed, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Phases, Trickling_Camera,
                         testing::Values(Trickle_Case{"plain_head", false, true},
                                         Trickle_Case{"plain_body", false, false},
                                         Trickle_Case{"cancellable_body", true, false}),
                         [](const testing::TestParamInfo<Trickle_Case>& info) { return info.param.name; });

TEST(Bursting_Camera, large_answer_taking_longer_than_twice_the_timeout_still_arrives_whole)
{
    // 512 KiB in 16 bursts 60 ms apart: about a second, more than twice the
    // timeout, but each burst buys the request an eighth of a second.
    const std::string body(512 * 1024, 'y');
    Fake_Http_Camera camera;
    camera.route("/big.cgi", Answer::trickle("HTTP/1.0 200 OK\r\nContent-Length: " +
                                                 std::to_string(body.size()) + "\r\n\r\n",
                                             body, std::chrono::milliseconds(60), 32 * 1024));
    HTTP_Client client(camera.endpoint(), camera_credentials, boost::posix_time::milliseconds(400),
                       boost::shared_ptr<Poco::Event>());

    const auto start = Clock::now();
    EXPECT_EQ(get_text(client, "/big.cgi").size(), body.size());
    EXPECT_GT(seconds_since(start), 0.8);
}

class Cancelled_Request : public testing::TestWithParam<bool> {};

TEST_P(Cancelled_Request, ends_within_a_second_of_the_event_and_stays_cancelled)
{
    Fake_Http_Camera camera;
    camera.route("/a.cgi", GetParam() ? cut_body() : Answer::silence());
    const auto cancel = manual_event();
    HTTP_Client client(camera.endpoint(), camera_credentials, boost::posix_time::seconds(20), cancel);

    std::atomic<bool> set{false};
    Clock::time_point set_at;
    std::thread canceller([&] {
        if (camera.wait_for_requests(1)) {
            set_at = Clock::now();
            set = true;
            cancel->set();
        }
    });
    const auto failure = failure_of([&] { get_text(client, "/a.cgi"); });
    const auto ended_at = Clock::now();
    canceller.join();

    ASSERT_TRUE(set);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(std::type_index(typeid(*failure)), std::type_index(typeid(Poco::ApplicationException)));
    EXPECT_EQ(failure->message(), "Event signalled");
    EXPECT_LT(std::chrono::duration<double>(ended_at - set_at).count(), 1.0);

    const auto start = Clock::now();
    EXPECT_THROW(get_text(client, "/a.cgi"), Poco::ApplicationException);
    EXPECT_LT(seconds_since(start), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Phases, Cancelled_Request, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "mid_body" : "before_answer";
                         });

// --- accessors and stream URIs ---------------------------------------------------

TEST(Client_Accessors, report_the_endpoint_and_credentials_without_any_traffic)
{
    Log_Capture capture;
    {
        HTTP_Client client(Orbisk::Endpoint("192.0.2.7", 8080), camera_credentials, five_seconds,
                           boost::shared_ptr<Poco::Event>());
        EXPECT_EQ(client.host(), "192.0.2.7");
        EXPECT_EQ(client.port(), 8080);
        EXPECT_EQ(client.credentials().username, "admin");
        EXPECT_EQ(client.credentials().password, "s3cret!");
    }
    const auto texts = capture.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_THAT(texts[0], testing::MatchesRegex("HTTP_Client\\[0x[0-9a-f]+\\] "
                                                "Orbisk::HTTP_Client::HTTP_Client: Initializing"));
    EXPECT_THAT(texts[1], testing::MatchesRegex("HTTP_Client\\[0x[0-9a-f]+\\] "
                                                "Orbisk::HTTP_Client::~HTTP_Client: Finalizing"));
}

struct Stream_Uri_Case {
    const char* name;
    Credentials credentials;
    bool rtsp;
    std::uint16_t port;
    const char* text;
    int effective_port;
};

void PrintTo(const Stream_Uri_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Stream_Uri : public testing::TestWithParam<Stream_Uri_Case> {};

TEST_P(Stream_Uri, carries_scheme_user_info_host_port_and_path)
{
    const auto& c = GetParam();
    HTTP_Client client(Orbisk::Endpoint("192.0.2.7", 8080), c.credentials, five_seconds,
                       boost::shared_ptr<Poco::Event>());
    const Poco::URI uri =
        c.rtsp ? client.rtsp_uri("/video1?res=720p", c.port) : client.http_uri("/video1?res=720p", c.port);
    EXPECT_EQ(uri.toString(), c.text);
    EXPECT_EQ(uri.getPort(), c.effective_port);
    EXPECT_EQ(uri.getHost(), "192.0.2.7");
}

INSTANTIATE_TEST_SUITE_P(
    Uris, Stream_Uri,
    testing::Values(Stream_Uri_Case{"http_own_port", camera_credentials, false, 0,
                                    "http://admin:s3cret%21@192.0.2.7:8080/video1?res=720p", 8080},
                    Stream_Uri_Case{"http_given_port", camera_credentials, false, 81,
                                    "http://admin:s3cret%21@192.0.2.7:81/video1?res=720p", 81},
                    Stream_Uri_Case{"rtsp_default_554", camera_credentials, true, 0,
                                    "rtsp://admin:s3cret%21@192.0.2.7/video1?res=720p", 554},
                    Stream_Uri_Case{"rtsp_given_port", camera_credentials, true, 8554,
                                    "rtsp://admin:s3cret%21@192.0.2.7:8554/video1?res=720p", 8554},
                    Stream_Uri_Case{"no_user_info_without_user_name", Credentials("", "x"), false, 0,
                                    "http://192.0.2.7:8080/video1?res=720p", 8080},
                    Stream_Uri_Case{"password_cannot_move_the_host", Credentials("ad:min", "p@ss/w?rd#"),
                                    true, 0, "rtsp://ad%3Amin:p%40ss%2Fw%3Frd%23@192.0.2.7/video1?res=720p",
                                    554}),
    [](const testing::TestParamInfo<Stream_Uri_Case>& info) { return info.param.name; });

} // namespace

/*
 * Runs Lua scripts that call obk.perform_request against a Fake_Http_Camera, then checks both the
 * table the script gets back and the requests the camera recorded. The fixture builds an
 * HTTP_Client for the camera's endpoint and registers it into the interpreter's state. Because the
 * client's initializer reads camera.endpoint(), camera must be constructed first, and the member
 * order ensures this. A failure leaves Lua in one of two ways: as a script error, read through
 * failure_of, or as a Poco exception that load_text throws to the host.
 */
#include "scripting/interpreter.h"
#include "scripting/obk_module.h"

#include "fake_http_camera.h"
#include "lua_evaluation.h"

#include <gmock/gmock.h>

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <boost/weak_ptr.hpp>

using Orbisk::Credentials;
using Orbisk::HTTP_Client;
using Orbisk::Scripting::Interpreter;
using test_support::Answer;
using test_support::Auth_Config;
using test_support::Auth_Scheme;
using test_support::evaluate;
using test_support::failure_of;
using test_support::Fake_Http_Camera;
using testing::HasSubstr;

namespace {

// The client's login; the camera accepts it only when auth is given the same password.
const Credentials camera_credentials("admin", "s3cret!");

// A camera that asks for the schemes and knows the password.
Auth_Config auth(std::vector<Auth_Scheme> schemes, const std::string& password)
{
    // Only the password varies between tests, so any password other than the client's makes the
    // camera refuse the login.
    Auth_Config config;
    config.offered = schemes;
    config.username = "admin";
    config.password = password;
    return config;
}

class Scripted_Requests : public testing::Test {
protected:
    Scripted_Requests()
        : client(new HTTP_Client(camera.endpoint(), camera_credentials, boost::posix_time::seconds(5),
                                 boost::shared_ptr<Poco::Event>()))
    {
        // Registration happens in the constructor, so every test body finds obk already bound to
        // this client.
        Orbisk::Scripting::register_device(interpreter.state(), client);
    }

    // The response table of the request, as "status|content_type|content".
    std::string request(const std::string& fields)
    {
        // An error status leaves content_type and content empty, so the result reads like 404||.
        return evaluate(interpreter,
                        "(function() local r = obk.perform_request({" + fields +
                            "}) return r.status .. '|' .. r.content_type .. '|' .. r.content end)()");
    }

    Fake_Http_Camera camera;
    Interpreter interpreter;
    boost::shared_ptr<HTTP_Client> client;
};

TEST_F(Scripted_Requests, the_device_members_describe_the_camera)
{
    EXPECT_EQ(evaluate(interpreter, "obk.host .. ':' .. obk.port"),
              "127.0.0.1:" + std::to_string(camera.port()));
    EXPECT_EQ(evaluate(interpreter, "obk.username .. ' ' .. obk.password"), "admin s3cret!");
}

TEST_F(Scripted_Requests, send_the_fields_of_the_request_table)
{
    camera.route("/cgi-bin/set?x=1", Answer::text("done", "text/x-result"));
    EXPECT_EQ(request("method = 'POST', uri = '/cgi-bin/set?x=1', accept = 'text/*', "
                      "content_type = 'application/json', content = '{\"a\":1}', other = 'ignored'"),
              "200|text/x-result|done");
    // The unknown field other is not sent, and Content-Length 7 is the byte length of {"a":1};
    // with no auth field and no challenge, no Authorization header goes out.
    ASSERT_EQ(camera.request_count(), 1u);
    const test_support::Recorded_Request sent = camera.requests()[0];
    EXPECT_EQ(sent.request_line, "POST /cgi-bin/set?x=1 HTTP/1.0");
    EXPECT_EQ(sent.get("Accept"), "text/*");
    EXPECT_EQ(sent.get("Content-Type"), "application/json");
    EXPECT_EQ(sent.get("Content-Length"), "7");
    EXPECT_EQ(sent.body, "{\"a\":1}");
    EXPECT_FALSE(sent.has("Authorization"));
}

TEST_F(Scripted_Requests, error_statuses_come_back_as_statuses_with_no_content)
{
    camera.route("/missing", Answer::with_status(404, "not here"));
    camera.route("/busy", Answer::with_status(503, "later"));
    camera.route("/odd", Answer::with_status(418, "teapot"));
    camera.route("/conflict", Answer::with_status(409, "no"));
    // Both values of errors return these codes as statuses, so a script sees them either way.
    for (const char* errors : {"true", "false"}) {
        const std::string flag = std::string(", errors = ") + errors;
        EXPECT_EQ(request("uri = '/missing'" + flag), "404||");
        EXPECT_EQ(request("uri = '/busy'" + flag), "503||");
        EXPECT_EQ(request("uri = '/odd'" + flag), "418||");
        EXPECT_EQ(request("uri = '/conflict'" + flag), "409||");
    }
}

TEST_F(Scripted_Requests, a_failure_without_an_error_status_is_a_script_error_not_a_success)
{
    // A line break in the URI fails before anything is sent, as the request count of zero shows.
    EXPECT_THAT(failure_of(interpreter, "obk.perform_request({uri = '/a\\nb'})"),
                HasSubstr("Invalid argument"));
    EXPECT_EQ(camera.request_count(), 0u);
}

TEST_F(Scripted_Requests, an_authentication_failure_reaches_the_host_even_when_the_script_catches_it)
{
    camera.require_auth(auth({Auth_Scheme::digest}, "other"));
    try {
        // Both pcall calls catch the failure inside the script, and second is still assigned, yet
        // load_text throws the failure to the host once the chunk ends.
        interpreter.load_text("local ok, message = pcall(obk.perform_request, {uri = '/x'}) "
                              "caught = message "
                              "second = select(2, pcall(obk.perform_request, {uri = '/y'}))");
        FAIL();
    } catch (const Poco::Net::NotAuthenticatedException& e) {
        EXPECT_THAT(e.message(), HasSubstr("Resource access is unauthorized"));
    }
    EXPECT_THAT(evaluate(interpreter, "caught"), HasSubstr("Resource access is unauthorized"));
    // Once the host is due a failure, no further request leaves the script.
    EXPECT_EQ(evaluate(interpreter, "second"), evaluate(interpreter, "caught"));
    // A digest exchange may take more than one request, so the check is that every recorded
    // request was for /x and none was for /y.
    for (const test_support::Recorded_Request& sent : camera.requests())
        EXPECT_EQ(sent.path(), "/x");
    // The state serves the next call normally.
    EXPECT_EQ(evaluate(interpreter, "1 + 2"), "3");
}

TEST_F(Scripted_Requests, errors_false_gives_the_script_the_401)
{
    camera.require_auth(auth({Auth_Scheme::digest}, "other"));
    // With errors = false, the refusal comes back as a plain 401 status instead of an error.
    EXPECT_EQ(request("uri = '/x', errors = false"), "401||");
}

TEST_F(Scripted_Requests, a_lost_connection_reaches_the_host)
{
    camera.route("/gone", Answer::close_connection());
    // A closed connection escapes the script's pcall and reaches the host as
    // Poco::Net::NoMessageException.
    EXPECT_THROW(interpreter.load_text("pcall(obk.perform_request, {uri = '/gone'})"),
                 Poco::Net::NoMessageException);
}

TEST_F(Scripted_Requests, auth_sends_basic_at_once_on_that_and_every_later_request)
{
    camera.require_auth(auth({Auth_Scheme::basic, Auth_Scheme::digest}, "s3cret!"));
    camera.route("/first", Answer::text("one"));
    camera.route("/second", Answer::text("two"));
    // auth = 1 sends Basic credentials with the first request, and the client keeps sending them
    // for /second, which sets no auth field.
    EXPECT_EQ(request("uri = '/first', auth = 1"), "200|text/plain|one");
    EXPECT_EQ(request("uri = '/second'"), "200|text/plain|two");
    const std::vector<test_support::Recorded_Request> sent = camera.requests();
    ASSERT_EQ(sent.size(), 2u) << "no request waits for a challenge";
    EXPECT_THAT(sent[0].get("Authorization"), testing::StartsWith("Basic "));
    EXPECT_THAT(sent[1].get("Authorization"), testing::StartsWith("Basic "));
}

TEST_F(Scripted_Requests, a_line_break_in_the_method_or_a_header_field_is_refused)
{
    camera.route("/x", Answer::text("sent"));
    // Each field carries a CR or LF that would begin a new header line; all three are refused
    // before any request is sent.
    for (const char* field : {"method = 'GET /x HTTP/1.0\\r\\nX-Injected: 1\\r\\n\\r\\nGET'",
                              "accept = 'text/*\\r\\nX-Injected: 1'", "content_type = 'text/plain\\nX: 1'"}) {
        EXPECT_THAT(failure_of(interpreter, std::string("obk.perform_request({uri = '/x', ") + field + "})"),
                    HasSubstr("holds a control character"))
            << field;
    }
    EXPECT_EQ(camera.request_count(), 0u);
    // Spaces, semicolons and equals signs in a header value still pass.
    EXPECT_EQ(
        request("method = 'GET', uri = '/x', accept = 'text/plain; q=0.5', content_type = 'text/plain'"),
        "200|text/plain|sent");
}

TEST_F(Scripted_Requests, set_timeout_bounds_the_wait_for_an_answer)
{
    camera.route("/slow", Answer::silence());
    // Even with a timeout of 0, the wait lasts at least 900 ms and ends under 4 s, well short of
    // the client's 5 s.
    interpreter.load_text("obk.set_timeout(0)");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(interpreter.load_text("obk.perform_request({uri = '/slow'})"), Poco::TimeoutException);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::seconds(4));
}

TEST_F(Scripted_Requests, a_lua_error_while_the_request_is_built_leaves_nothing_behind)
{
    // method is the first field read, so the __index error fires there; error level 0 keeps a
    // position prefix off the message.
    EXPECT_EQ(evaluate(interpreter, "select(2, pcall(obk.perform_request, setmetatable({}, "
                                    "{__index = function(_, key) error('no ' .. key, 0) end})))"),
              "no method");
    EXPECT_EQ(camera.request_count(), 0u);
}

TEST(Scripted_Client, lives_as_long_as_the_interpreter_can_call_it)
{
    Fake_Http_Camera camera;
    camera.route("/", Answer::text("alive"));
    Interpreter interpreter;
    boost::weak_ptr<HTTP_Client> watch;
    {
        // The test's only shared_ptr ends with this block, so the weak_ptr staying live shows that
        // the registration keeps the client alive.
        boost::shared_ptr<HTTP_Client> client(new HTTP_Client(camera.endpoint(), camera_credentials,
                                                              boost::posix_time::seconds(5),
                                                              boost::shared_ptr<Poco::Event>()));
        watch = client;
        Orbisk::Scripting::register_device(interpreter.state(), client);
    }
    EXPECT_FALSE(watch.expired());
    // An empty request table reaches the route for /, whose text comes back as content.
    EXPECT_EQ(evaluate(interpreter, "obk.perform_request({}).content"), "alive");
}

} // namespace

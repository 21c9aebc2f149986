#include "psia/error.h"
#include "psia/http.h"
#include "psia/log.h"
#include "psia/service.h"

#include "onvif_log_capture.h"
#include "psia_documents.h"
#include "psia_services.h"
#include "xml_tree.h"

#include "orbisk/url_credentials.h"

#include <Poco/Net/NetException.h>
#include <Poco/URI.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using test_support::Answer;
using test_support::Psia_Services;
namespace docs = test_support::psia_documents;

// The text after the "Class[address] " of a captured line.
std::string without_address(const std::string& line)
{
    const std::string::size_type end = line.find("] ");
    return end == std::string::npos ? line : line.substr(0, line.find('[')) + line.substr(end + 1);
}

test_support::Auth_Config auth(test_support::Auth_Scheme scheme)
{
    test_support::Auth_Config config;
    config.offered = {scheme};
    config.realm = "psia";
    config.username = "admin";
    config.password = "secret";
    return config;
}

struct Status_Case {
    int status;
    const std::type_info* error; // null: success
    const char* logged;
};

TEST(Psia_Http_Response, StatusSelectsTheExactErrorClass)
{
    const std::vector<Status_Case> cases = {
        {200, nullptr, nullptr},
        {201, nullptr, nullptr},
        {204, nullptr, nullptr},
        {400, &typeid(PSIA::Bad_Request_Error), "Bad_Request_Error"},
        {405, &typeid(PSIA::Bad_Request_Error), "Bad_Request_Error"},
        {401, &typeid(PSIA::Unauthorized_Error), "Unauthorized_Error"},
        {403, &typeid(PSIA::Unauthorized_Error), "Unauthorized_Error"},
        {404, &typeid(PSIA::Not_Found_Error), "Not_Found_Error"},
        {500, &typeid(PSIA::Error), "Error"},
        {503, &typeid(PSIA::Error), "Error"},
        {100, &typeid(PSIA::Error), "Error"},
        {202, &typeid(PSIA::Error), "Error"},
        {302, &typeid(PSIA::Error), "Error"},
        {402, &typeid(PSIA::Error), "Error"},
        {409, &typeid(PSIA::Error), "Error"},
    };
    for (const Status_Case& c : cases) {
        test_support::Onvif_Log_Capture capture(PSIA::set_log_callback);
        const PSIA::HTTP_Response response(c.status, "", "");
        EXPECT_EQ(response.succeeded(), c.error == nullptr) << c.status;
        if (!c.error) {
            EXPECT_NO_THROW(response.check_status()) << c.status;
            EXPECT_TRUE(capture.lines().empty());
            continue;
        }
        try {
            response.check_status();
            ADD_FAILURE() << c.status << " did not throw";
        } catch (const PSIA::Error& error) {
            EXPECT_EQ(typeid(error), *c.error) << c.status;
            EXPECT_STREQ(error.what(), "");
        }
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(without_address(capture.lines()[0]),
                  std::string("HTTP_Response PSIA::HTTP_Response::check_status: ") + c.logged);
        EXPECT_EQ(capture.levels(), std::vector<int>{PSIA::log_level_error});
    }
}

struct Operation_Case {
    const char* name;
    std::function<void(Psia_Services&)> run;
    const char* method;
    const char* target;
    const char* content_type; // "" for none
    const char* document;     // root of the body, "" for an empty body
};

PSIA::PTZ_Data pan_tilt_zoom(int pan, int tilt, int zoom)
{
    PSIA::PTZ_Data data;
    data.pan = pan;
    data.tilt = tilt;
    data.zoom = zoom;
    return data;
}

TEST(Psia_Services, EachOperationSendsItsRequest)
{
    PSIA::Video_Input_Channel video_channel;
    video_channel.id.value = "1";
    PSIA::Streaming_Channel streaming_channel;
    streaming_channel.id.value = "1";
    PSIA::PTZ_Preset preset;
    preset.id.value = "2";
    preset.preset_name.value = "Door";
    const std::vector<Operation_Case> cases = {
        {"device_info", [](Psia_Services& s) { s.system.device_info(false); }, "GET",
         "/PSIA/System/deviceInfo", "", ""},
        {"device_info caps", [](Psia_Services& s) { s.system.device_info(true); }, "GET",
         "/PSIA/System/deviceInfo/capabilities", "", ""},
        {"video channels", [](Psia_Services& s) { s.video.channels(true); }, "GET",
         "/PSIA/System/Video/inputs/channels/capabilities", "", ""},
        {"video channel", [](Psia_Services& s) { s.video.channel("1", true); }, "GET",
         "/PSIA/System/Video/inputs/channels/1/capabilities", "", ""},
        {"video channel no caps", [](Psia_Services& s) { s.video.channel("1", false); }, "GET",
         "/PSIA/System/Video/inputs/channels/1", "", ""},
        {"video update", [&](Psia_Services& s) { s.video.update_channel(video_channel); }, "PUT",
         "/PSIA/System/Video/inputs/channels/1", "application/xml", "VideoInputChannel"},
        {"audio channels", [](Psia_Services& s) { s.audio.channels(false); }, "GET",
         "/PSIA/System/Audio/channels", "", ""},
        {"streaming channels", [](Psia_Services& s) { s.streaming.channels(true); }, "GET",
         "/PSIA/Streaming/channels/capabilities", "", ""},
        {"streaming update", [&](Psia_Services& s) { s.streaming.update_channel(streaming_channel); }, "PUT",
         "/PSIA/Streaming/channels/1", "application/xml", "StreamingChannel"},
        {"ptz channels", [](Psia_Services& s) { s.ptz.channels(false); }, "GET", "/PSIA/PTZ/channels", "",
         ""},
        {"presets", [](Psia_Services& s) { s.ptz.presets("1", false); }, "GET",
         "/PSIA/PTZ/channels/1/presets", "", ""},
        {"update preset", [&](Psia_Services& s) { s.ptz.update_preset("1", preset); }, "PUT",
         "/PSIA/PTZ/channels/1/presets/2", "application/xml", "PTZPreset"},
        {"goto preset", [](Psia_Services& s) { s.ptz.goto_preset("1", "2"); }, "PUT",
         "/PSIA/PTZ/channels/1/presets/2/goto", "", ""},
        {"continuous move", [](Psia_Services& s) { s.ptz.continuous_move("1", pan_tilt_zoom(1, 2, 3)); },
         "PUT", "/PSIA/PTZ/channels/1/continuous", "", "PTZData"},
    };
    for (const Operation_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Psia_Services services;
        c.run(services);
        const auto requests = services.camera.requests();
        ASSERT_EQ(requests.size(), 1u);
        const auto& request = requests[0];
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.target, c.target);
        EXPECT_EQ(request.get("Content-Type"), c.content_type);
        EXPECT_EQ(request.get("Authorization"), "Basic Og==") << "empty credentials go all the same";
        if (std::string(c.method) == "GET") {
            EXPECT_FALSE(request.has("Content-Length"));
        } else {
            EXPECT_EQ(request.get("Content-Length"), std::to_string(request.body.size()));
        }
        if (*c.document) {
            const auto document = test_support::parse_xml(request.body);
            EXPECT_EQ(document.name, c.document);
            EXPECT_EQ(document.namespace_uri, "urn:psialliance-org");
        } else {
            EXPECT_EQ(request.body, "");
        }
    }
}

TEST(Psia_Services, ProbeAnswersWhetherTheDescriptionIsThere)
{
    Psia_Services services;
    EXPECT_TRUE(services.ptz.supported());
    services.camera.set_answer("/PSIA/PTZ/description", Answer::with_status(404));
    EXPECT_FALSE(services.ptz.supported());
    services.camera.set_answer("/PSIA/PTZ/description", Answer::with_status(403));
    EXPECT_FALSE(services.ptz.supported());
    EXPECT_EQ(services.camera.requests().back().target, "/PSIA/PTZ/description");
}

// Each service answers supported() with the probe of its own description, also when called through the base.
TEST(Psia_Services, EachServiceProbesItsOwnDescription)
{
    static_assert(std::is_abstract_v<PSIA::Service>);
    static_assert(std::has_virtual_destructor_v<PSIA::Service>);
    Psia_Services services;
    const std::vector<std::pair<PSIA::Service*, const char*>> cases = {
        {&services.system, "/PSIA/System/description"},
        {&services.video, "/PSIA/System/Video/description"},
        {&services.audio, "/PSIA/System/Audio/description"},
        {&services.streaming, "/PSIA/Streaming/description"},
        {&services.ptz, "/PSIA/PTZ/description"},
    };
    for (const auto& [service, path] : cases) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(service->supported());
        EXPECT_EQ(services.camera.requests().back().target, path);
        EXPECT_EQ(service->client(), services.client);
        services.camera.set_answer(path, Answer::with_status(404));
        EXPECT_FALSE(service->supported());
    }
    EXPECT_EQ(services.camera.requests().size(), 10u);
}

TEST(Psia_Services, ProbeRefusedCredentialsYieldFalse)
{
    Psia_Services services(Orbisk::Credentials("admin", "wrong"));
    services.camera.http().require_auth(auth(test_support::Auth_Scheme::basic));
    EXPECT_FALSE(services.system.supported());
    EXPECT_EQ(services.client->last_status(), 401);
}

TEST(Psia_Services, TransportFailuresPass)
{
    Psia_Services services;
    services.camera.set_answer("/PSIA/System/description", Answer::close_connection());
    EXPECT_THROW(services.system.supported(), Poco::Net::NetException);
    services.camera.set_answer("/PSIA/System/deviceInfo", Answer::close_connection());
    EXPECT_THROW(services.system.device_info(false), Poco::Net::NetException);
}

TEST(Psia_Services, BasicCredentialsGoWithEveryRequestAndNoOtherScheme)
{
    Psia_Services services(Orbisk::Credentials("admin", "secret"));
    services.camera.http().require_auth(auth(test_support::Auth_Scheme::basic));
    EXPECT_EQ(services.system.device_info(false).model.value, "PSIA-1");
    services.video.channels(false);
    const auto requests = services.camera.requests();
    ASSERT_EQ(requests.size(), 2u) << "no request waits for a challenge";
    for (const auto& request : requests)
        EXPECT_EQ(request.get("Authorization"), "Basic YWRtaW46c2VjcmV0");

    // A camera that asks for Digest is not answered in it.
    Psia_Services digest(Orbisk::Credentials("admin", "secret"));
    digest.camera.http().require_auth(auth(test_support::Auth_Scheme::digest));
    EXPECT_THROW(digest.system.device_info(false), PSIA::Unauthorized_Error);
    ASSERT_EQ(digest.camera.requests().size(), 1u);
}

// The camera's answer is the answer: a redirection is a status like any other, a cookie is not sent back and
// a challenge is not answered.
TEST(Psia_Services, NoRedirectionIsFollowedNoCookieKeptNoChallengeAnswered)
{
    Psia_Services services(Orbisk::Credentials("admin", "secret"));
    services.camera.set_document("/PSIA/System/moved", docs::device_info());
    services.camera.set_answer("/PSIA/System/deviceInfo",
                               Answer::redirect(302, "/PSIA/System/moved").set_cookie("session=1"));
    services.camera.set_answer("/PSIA/System/description",
                               Answer::redirect(301, "/PSIA/System/moved").set_cookie("other=2"));

    try {
        services.system.device_info(false);
        ADD_FAILURE() << "no exception";
    } catch (const PSIA::Error& error) {
        EXPECT_EQ(typeid(error), typeid(PSIA::Error)) << "302 is a status without a class of its own";
        EXPECT_STREQ(error.what(), "");
    }
    EXPECT_FALSE(services.system.supported());

    // A stale Digest challenge would have the credentials sent again in Digest.
    services.camera.set_answer(
        "/PSIA/System/deviceInfo",
        Answer::with_status(401).header("WWW-Authenticate",
                                        "Digest realm=\"psia\", nonce=\"abc\", qop=\"auth\", stale=true"));
    EXPECT_THROW(services.system.device_info(false), PSIA::Unauthorized_Error);

    const auto requests = services.camera.requests();
    ASSERT_EQ(requests.size(), 3u) << "one request each, nothing followed or answered";
    EXPECT_EQ(requests[0].target, "/PSIA/System/deviceInfo");
    EXPECT_EQ(requests[1].target, "/PSIA/System/description");
    EXPECT_EQ(requests[2].target, "/PSIA/System/deviceInfo");
    for (const auto& request : requests) {
        EXPECT_FALSE(request.has("Cookie")) << request.target;
        EXPECT_EQ(request.get("Authorization"), "Basic YWRtaW46c2VjcmV0");
        EXPECT_FALSE(request.has("User-Agent"));
    }
}

TEST(Psia_Services, StatusErrorsComeBeforeAnyXml)
{
    Psia_Services services;
    services.camera.set_answer("/PSIA/System/deviceInfo", Answer::with_status(404, "<not xml"));
    EXPECT_THROW(services.system.device_info(false), PSIA::Not_Found_Error);
    services.camera.set_answer("/PSIA/System/deviceInfo", Answer::with_status(204));
    try {
        services.system.device_info(false);
        FAIL();
    } catch (const PSIA::Device_Error& error) {
        EXPECT_STREQ(error.what(), "Invalid XML document from the camera");
    }
}

TEST(Psia_Services, ReadsAreTracedAtLevelZero)
{
    Psia_Services services;
    test_support::Onvif_Log_Capture capture(PSIA::set_log_callback);
    services.video.channel("1", false);
    const std::vector<std::string> lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(without_address(lines[0]),
              "Video PSIA::Video::channel: soap_read__psia__VideoInputChannel((&priv_->soap_), &res_data)");
    EXPECT_EQ(without_address(lines[1]), "Video PSIA::Video::channel: SOAP_OK");
    EXPECT_EQ(capture.levels(), (std::vector<int>{0, 0}));
}

TEST(Psia_Services, RefusedWritesFailEvenWith200)
{
    Psia_Services services;
    PSIA::PTZ_Preset preset;
    preset.id.value = "1";
    services.camera.set_answer(
        "/PSIA/PTZ/channels/1/presets/1",
        Answer::text(docs::response_status(4, "Invalid Operation"), "application/xml"));
    try {
        services.ptz.update_preset("1", preset);
        FAIL();
    } catch (const PSIA::Error& error) {
        EXPECT_STREQ(error.what(), "Camera refused the write, status \"Invalid Operation\"");
    }
    // Success codes and answers that are no status document are the success the status says.
    for (const std::string& body :
         {docs::response_status(1, "OK"), docs::response_status(7, "Reboot Required"), std::string("OK"),
          docs::ptz_preset_list()}) {
        services.camera.set_answer("/PSIA/PTZ/channels/1/presets/1", Answer::text(body, "application/xml"));
        EXPECT_NO_THROW(services.ptz.update_preset("1", preset)) << body;
    }
}

TEST(Psia_Services, ARefusedWriteQuotesAShortPrintableExcerptOfTheCamerasText)
{
    struct Refusal_Case {
        const char* name;
        std::string status; // the ResponseStatus's children
        std::string message;
    };
    const std::string long_text(1024 * 1024, 'x');
    const auto status = [](const std::string& text) {
        return "<requestURL>/PSIA</requestURL><statusCode>4</statusCode><statusString>" + text +
               "</statusString>";
    };
    const std::vector<Refusal_Case> cases = {
        {"plain", status("Invalid Operation"), "Camera refused the write, status \"Invalid Operation\""},
        {"line breaks", status("Busy&#13;&#10;X-Forged: 1"),
         "Camera refused the write, status \"Busy\\r\\nX-Forged: 1\""},
        {"quotes", status("say &quot;no&quot; \\"),
         "Camera refused the write, status \"say \\\"no\\\" \\\\\""},
        {"a mebibyte", status(long_text),
         "Camera refused the write, status \"" + long_text.substr(0, 100) + '"'},
        {"no text", "<requestURL>/PSIA</requestURL><statusCode>4</statusCode>",
         "Camera refused the write, status \"Status code 4\""},
    };
    for (const Refusal_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Psia_Services services;
        services.camera.set_answer(
            "/PSIA/PTZ/channels/1/presets/2/goto",
            Answer::text(docs::document("ResponseStatus", c.status), "application/xml"));
        test_support::Onvif_Log_Capture capture(PSIA::set_log_callback);
        try {
            services.ptz.goto_preset("1", "2");
            ADD_FAILURE() << "no exception";
        } catch (const PSIA::Error& error) {
            EXPECT_EQ(typeid(error), typeid(PSIA::Error));
            EXPECT_EQ(error.what(), c.message);
        }
        const std::vector<std::string> lines = capture.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(without_address(lines[0]), "PTZ PSIA::PTZ::goto_preset: " + c.message);
    }
}

TEST(Psia_Services, IdsStayOnePathSegment)
{
    Psia_Services services;
    services.camera.set_document("/PSIA/PTZ/channels/a%2Fb%3Fc%20d/presets", docs::ptz_preset_list());
    EXPECT_EQ(services.ptz.presets("a/b?c d", false).size(), 2u);
    EXPECT_EQ(services.camera.requests().back().target, "/PSIA/PTZ/channels/a%2Fb%3Fc%20d/presets");

    // Ids that would reach past the request line, and those that name the collection or its parent.
    const std::size_t sent = services.camera.requests().size();
    for (const std::string& id : {std::string("1\r\nX-Injected: 1"), std::string("1\t"), std::string(1, '\0'),
                                  std::string(), std::string("."), std::string("..")}) {
        SCOPED_TRACE(id);
        PSIA::Streaming_Channel channel;
        channel.id.value = id;
        EXPECT_THROW(services.video.channel(id, false), PSIA::Error);
        EXPECT_THROW(services.ptz.goto_preset("1", id), PSIA::Error);
        EXPECT_THROW(services.ptz.presets(id, false), PSIA::Error);
        EXPECT_THROW(services.streaming.update_channel(channel), PSIA::Error);
    }
    EXPECT_EQ(services.camera.requests().size(), sent);
    // Dots within an id are no path step.
    services.camera.set_document("/PSIA/PTZ/channels/.../presets", docs::ptz_preset_list());
    EXPECT_EQ(services.ptz.presets("...", false).size(), 2u);
}

TEST(Psia_Services, StreamUrlCarriesEncodedCredentialsAndThePort)
{
    struct Url_Case {
        Orbisk::Credentials credentials;
        bool port;
        std::string expected;
    };
    const std::vector<Url_Case> cases = {
        {{}, true, "rtsp://127.0.0.1:8554/PSIA/Streaming/channels/1"},
        {{}, false, "rtsp://127.0.0.1/PSIA/Streaming/channels/1"},
        {{"admin", "secret"}, true, "rtsp://admin:secret@127.0.0.1:8554/PSIA/Streaming/channels/1"},
        // A password holding '@', ':' or '/' stays in the user information.
        {{"ad min", "p@ss:w/rd"},
         true,
         "rtsp://ad%20min:p%40ss%3Aw%2Frd@127.0.0.1:8554/PSIA/Streaming/channels/1"},
    };
    for (const Url_Case& c : cases) {
        Psia_Services services(c.credentials);
        PSIA::Streaming_Channel channel;
        channel.id.value = "1";
        if (c.port) {
            channel.transport.rtsp_port_no = 8554;
        }
        EXPECT_EQ(services.streaming.stream_url(channel), c.expected);
    }
}

// The pairs of credentials a user may have: whatever they hold, the address keeps the camera's host, the
// channel's port and the channel's path, and its user information reads back as the credentials.
TEST(Psia_Services, StreamUrlKeepsHostPortAndPathWhateverTheCredentials)
{
    const std::vector<Orbisk::Credentials> pairs = {
        {"admin", ""},                                // an administrator without a password
        {"", "secret"},                               // a password alone
        {"", ""},                                     // no user information at all
        {"admin", "p@ss:w/rd?x#y%z"},                 // every delimiter of an address
        {"a@b:c", "/"},                               // delimiters in the user name
        {"admin", "."},                               // the dot segments, which are no path here
        {"admin", ".."},                              //
        {".", ".."},                                  //
        {"ad min", "%41%"},                           // a blank, and text that looks encoded
        {"admin", "\xc3\xa9t\xc3\xa9 ;=&+$,!*'()[]"}, // non-ASCII bytes and the sub-delimiters
    };
    for (const Orbisk::Credentials& credentials : pairs) {
        SCOPED_TRACE(credentials.username + " / " + credentials.password);
        Psia_Services services(credentials);
        PSIA::Streaming_Channel channel;
        channel.id.value = "1";
        channel.transport.rtsp_port_no = 8554;
        std::string url;
        ASSERT_NO_THROW(url = services.streaming.stream_url(channel));

        const Poco::URI uri(url);
        EXPECT_EQ(uri.getScheme(), "rtsp");
        EXPECT_EQ(uri.getHost(), "127.0.0.1");
        EXPECT_EQ(uri.getPort(), 8554);
        EXPECT_EQ(uri.getPath(), "/PSIA/Streaming/channels/1");
        EXPECT_EQ(uri.getRawQuery(), "");
        EXPECT_EQ(uri.getFragment(), "");

        // As the RTSP session takes the credentials out of the address.
        std::string user, password;
        const bool found = Orbisk::extract_credentials(url, user, password);
        EXPECT_EQ(found, !credentials.username.empty() || !credentials.password.empty());
        if (found) {
            EXPECT_EQ(user, credentials.username);
            EXPECT_EQ(password, credentials.password);
        }
        EXPECT_EQ(url, "rtsp://127.0.0.1:8554/PSIA/Streaming/channels/1");
    }
}

// The camera's id is one segment of the address, whatever it holds; the address is built without a
// request and raises nothing.
TEST(Psia_Services, StreamUrlTakesAnyIdAsOneSegment)
{
    struct Id_Case {
        std::string id;
        std::string segment;
    };
    const std::vector<Id_Case> cases = {
        {"1", "1"},
        {"", ""},
        {".", "."},
        {"..", ".."},
        {"a/b?c#d", "a%2Fb%3Fc%23d"},
        {"1 x", "1%20x"},
        {"1\r\nX-Injected: 1", "1%0D%0AX-Injected%3A%201"},
        {"@host", "%40host"},
    };
    Psia_Services services(Orbisk::Credentials("admin", "secret"));
    for (const Id_Case& c : cases) {
        SCOPED_TRACE(c.id);
        PSIA::Streaming_Channel channel;
        channel.id.value = c.id;
        std::string url;
        ASSERT_NO_THROW(url = services.streaming.stream_url(channel));
        EXPECT_EQ(url, "rtsp://admin:secret@127.0.0.1/PSIA/Streaming/channels/" + c.segment);
    }
    EXPECT_TRUE(services.camera.requests().empty());
}

} // namespace

#include "psia/error.h"
#include "psia/http.h"
#include "psia/log.h"
#include "psia/service.h"

#include "onvif_log_capture.h"
#include "psia_documents.h"
#include "psia_services.h"
#include "xml_tree.h"

#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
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
        EXPECT_STREQ(error.what(), "Invalid Operation");
    }
    // Success codes and answers that are no status document are the success the status says.
    for (const std::string& body :
         {docs::response_status(1, "OK"), docs::response_status(7, "Reboot Required"), std::string("OK"),
          docs::ptz_preset_list()}) {
        services.camera.set_answer("/PSIA/PTZ/channels/1/presets/1", Answer::text(body, "application/xml"));
        EXPECT_NO_THROW(services.ptz.update_preset("1", preset)) << body;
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
        EXPECT_THROW(services.streaming.stream_url(channel), PSIA::Error);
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

} // namespace

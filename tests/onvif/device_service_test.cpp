// The service base and the device service wrapper against the fake ONVIF camera: proxy set-up, the call
// pattern and its log lines, keep-alive, WS-Security on every call, and the capabilities.

#include "onvif/device.h"
#include "onvif/error.h"

#include "fake_onvif_camera.h"
#include "onvif_log_capture.h"
#include "soap_exchange.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <Poco/Net/ServerSocket.h>

#include <chrono>
#include <sstream>

using namespace test_support;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Prints the pointer the way an ostream prints a void pointer, so a test can rebuild the
// "Device[...]" prefix it expects on the wrapper's log lines.
std::string address_of(const void* object)
{
    std::ostringstream out;
    out << object;
    return out.str();
}

// Gives each test its own fake camera, which is built before the test body runs, so make() can
// read its port.
class Device_Service_Test : public testing::Test {
protected:
    // Points a new Device at the fake camera's port on the loopback address, using service_url, so
    // each test talks to its own camera.
    std::unique_ptr<ONVIF::Device> make(const std::string& user = "admin",
                                        const std::string& password = "secret")
    {
        return std::unique_ptr<ONVIF::Device>(
            new ONVIF::Device(ONVIF::Device::service_url("127.0.0.1", camera.port()), user, password, 0));
    }

    Fake_Onvif_Camera camera;
};

// One host and port pair and the exact URL that service_url must build from them.
struct Url_Case {
    std::string host;
    std::uint16_t port;
    std::string url;
};

class Service_Url_Test : public testing::TestWithParam<Url_Case> {};

// The port 80 and port 0 rows leave the port out, and 8080 keeps it. The "::1" row shows that a
// bare IPv6 literal is put in brackets, and the "[fe80::1]" row shows that a host already in
// brackets gets no second pair.
TEST_P(Service_Url_Test, PortIsLeftOutOnlyWhenZeroOrEighty)
{
    EXPECT_EQ(ONVIF::Device::service_url(GetParam().host, GetParam().port), GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(Hosts, Service_Url_Test,
                         testing::Values(Url_Case{"192.0.2.10", 80, "http://192.0.2.10/onvif/device_service"},
                                         Url_Case{"192.0.2.10", 0, "http://192.0.2.10/onvif/device_service"},
                                         Url_Case{"camera.example", 8080,
                                                  "http://camera.example:8080/onvif/device_service"},
                                         Url_Case{"::1", 8080, "http://[::1]:8080/onvif/device_service"},
                                         Url_Case{"[fe80::1]", 80, "http://[fe80::1]/onvif/device_service"}));

// The capture starts before the device exists and the device is destroyed inside the inner block.
// That way the four constructor lines and the destructor line are all recorded before they are
// checked in order.
TEST_F(Device_Service_Test, ConstructorSetsUpTheProxyInFourLinesAndDestructorSaysDeleted)
{
    Onvif_Log_Capture capture;
    std::string address;
    {
        auto device = make();
        // The address is taken while the device is alive; every expected line carries it in its
        // prefix.
        address = address_of(device.get());
        EXPECT_EQ(camera.requests().size(), 0u) << "the constructor sends nothing";
    }
    const std::string prefix = "Device[" + address + "] ONVIF::Device::";
    EXPECT_THAT(capture.lines(), ElementsAre(prefix + "Device,#: Created proxy",
                                             prefix + "Device,#: Initializing Keep-Alive mode",
                                             prefix + "Device,#: Initializing WSSE plugin",
                                             prefix + "Device,#: Send/receive timeout set to 30",
                                             prefix + "~Device,#: Deleted proxy"));
    // Every captured line, including the destructor's, must have been logged at level 7.
    EXPECT_THAT(capture.levels(), testing::Each(7));
}

// The password contains @, :, /, # and %. Ten calls must reuse one connection, and each request
// must carry exactly one UsernameToken that the camera accepts.
TEST_F(Device_Service_Test, CallsShareOneConnectionAndEachCarriesOneValidToken)
{
    camera.set_credentials("admin", "p@ss:w/rd#%");
    auto device = make("admin", "p@ss:w/rd#%");
    for (int i = 0; i < 5; ++i) {
        device->GetDeviceInformation();
        device->GetCapabilities({});
    }
    // A single connection for all ten calls shows that keep-alive held between them.
    EXPECT_EQ(camera.connection_count(), 1u);
    const auto requests = camera.requests();
    ASSERT_EQ(requests.size(), 10u);
    for (const Onvif_Request& request : requests) {
        EXPECT_EQ(request.username_tokens, 1);
        EXPECT_TRUE(request.authorized);
    }
}

TEST_F(Device_Service_Test, ConnectionClosedByTheCameraIsReopenedForTheNextCall)
{
    auto device = make();
    // The override applies to one call only. Its "Connection: close" header makes the wrapper open
    // a new connection for the second call, which gets the camera's default answer.
    camera.answer("GetDeviceInformation",
                  soap_answer("<tds:GetDeviceInformationResponse><tds:Manufacturer>M</tds:Manufacturer>"
                              "</tds:GetDeviceInformationResponse>")
                      .header("Connection", "close"),
                  1);
    EXPECT_EQ(device->GetDeviceInformation().Manufacturer, "M");
    EXPECT_EQ(device->GetDeviceInformation().Manufacturer, "Orbisk");
    // Two connections: the first was closed by the camera's answer and the second served the
    // default answer.
    EXPECT_EQ(camera.connection_count(), 2u);
}

TEST_F(Device_Service_Test, ConnectionThatTheCameraDroppedSilentlyIsReopened)
{
    auto device = make();
    // A keep-alive answer after which the camera closes its side without saying so.
    camera.answer("GetDeviceInformation",
                  Answer::raw_bytes(http_response("HTTP/1.1 200 OK", "Content-Type: application/soap+xml\r\n",
                                                  soap12_envelope("<tds:GetDeviceInformationResponse>"
                                                                  "<tds:Model>M</tds:Model>"
                                                                  "</tds:GetDeviceInformationResponse>"))),
                  1);
    // The raw answer has no Connection header, so the wrapper keeps the connection. The camera
    // then closes it without a word, and the next call must reconnect rather than fail.
    EXPECT_EQ(device->GetDeviceInformation().Model, "M");
    // Only a close that has happened can be seen: a request sent before it is lost with the connection.
    ASSERT_TRUE(camera.http().wait_for_closed_connections(1));
    EXPECT_EQ(device->GetDeviceInformation().Model, "Fake ONVIF Camera");
    EXPECT_EQ(camera.connection_count(), 2u);
}

TEST_F(Device_Service_Test, EmptyUserNameStillSendsAToken)
{
    // An empty user name and password must still produce one UsernameToken with a Username
    // element, which is present but empty.
    auto device = make("", "");
    device->GetWsdlUrl();
    const Onvif_Request request = camera.requests().at(0);
    EXPECT_EQ(request.username_tokens, 1);
    const Xml_Element* token = request.envelope.find("Header/Security/UsernameToken");
    ASSERT_NE(token, nullptr);
    EXPECT_TRUE(token->has("Username"));
    EXPECT_EQ(token->text_at("Username"), "");
}

TEST_F(Device_Service_Test, WrongPasswordIsNotAuthorized)
{
    camera.set_credentials("admin", "secret");
    // The camera expects "secret"; the token built from "wrong" must be refused and surface as
    // NotAuthorizedError.
    auto device = make("admin", "wrong");
    EXPECT_THROW(device->GetCapabilities({}), ONVIF::NotAuthorizedError);
}

// The socket binds port 0 to get a free port and closes when its block ends. Connecting to that
// port is then refused, which must be reported as ProtocolError.
TEST_F(Device_Service_Test, RefusedPortIsAProtocolError)
{
    std::uint16_t port;
    {
        Poco::Net::ServerSocket closed(Poco::Net::SocketAddress("127.0.0.1", 0));
        port = closed.address().port();
    }
    ONVIF::Device device(ONVIF::Device::service_url("127.0.0.1", port), "admin", "secret", 0);
    EXPECT_THROW(device.GetCapabilities({}), ONVIF::ProtocolError);
}

// Each of these strings has no host the wrapper will use: empty, a path only, an empty authority,
// a port without a host, empty brackets, a query with no host, or a scheme other than http. Each
// call is refused twice in a row with the same message. The log still shows the call line, so the
// refusal comes after the call is logged.
class Hostless_Service_Url : public testing::TestWithParam<std::string> {};

// The runtime would write such a request to standard output and wait for its answer on standard input.
TEST_P(Hostless_Service_Url, CallIsRefusedAsAProtocolErrorBeforeAnythingIsSent)
{
    ONVIF::Device device(GetParam(), "admin", "secret", 0);
    // The capture starts after construction, so only lines from the two calls are seen.
    Onvif_Log_Capture capture;
    for (int call = 0; call < 2; ++call) {
        try {
            device.GetWsdlUrl();
            FAIL() << "no error";
        } catch (const ONVIF::ProtocolError& e) {
            EXPECT_STREQ(e.what(), "The service address has no host");
        }
    }
    EXPECT_THAT(capture.lines(), testing::Contains(HasSubstr("Call to SOAP proxy method \"GetWsdlUrl\"")));
}

INSTANTIATE_TEST_SUITE_P(Urls, Hostless_Service_Url,
                         testing::Values("", "/onvif/device_service", "http:///onvif/device_service",
                                         "http://:8080/onvif/device_service",
                                         "HTTPS://[]/onvif/device_service", "http://?x",
                                         "ftp://127.0.0.1/onvif/device_service"));

// Restores the fixed timeouts when it leaves scope.
class Short_Timeouts {
public:
    // Any value other than 0 replaces the timeouts, and 0 puts the fixed ones back. Copying is
    // deleted so that the restore runs only once.
    explicit Short_Timeouts(int seconds) { ONVIF::Service::SetTimeoutsForTests(seconds); }
    ~Short_Timeouts() { ONVIF::Service::SetTimeoutsForTests(0); }
    Short_Timeouts(const Short_Timeouts&) = delete;
    Short_Timeouts& operator=(const Short_Timeouts&) = delete;
};

TEST_F(Device_Service_Test, CameraThatTricklesItsAnswerFailsLikeASilentOne)
{
    const Short_Timeouts timeouts(1);
    const std::string answer = soap12_response(
        "<tds:GetWsdlUrlResponse><tds:WsdlUrl>http://www.onvif.org/</tds:WsdlUrl></tds:GetWsdlUrlResponse>");
    // The first call meets an answer that never comes. The second call meets an answer sent one
    // byte every 100 ms, so no single read waits long, yet the whole answer would take far longer
    // than the one-second timeout.
    camera.answer("GetWsdlUrl", Answer::silence(), 1);
    // Every byte restarts the receive timeout; the whole answer would take about a minute.
    camera.answer("GetWsdlUrl", Answer::streamed([answer](Stream_Writer& out) {
                      // The writer stops as soon as a write or a pause fails, which happens once
                      // the wrapper has given up and dropped the connection.
                      for (const char c : answer) {
                          if (!out.write(std::string(1, c)) || !out.pause(std::chrono::milliseconds(100))) {
                              return;
                          }
                      }
                  }),
                  1);
    auto device = make();
    // Holds the thrown error's name for each of the two calls, or "none" if a call returned.
    std::string failures[2];
    for (std::string& failure : failures) {
        try {
            device->GetWsdlUrl();
            failure = "none";
        } catch (const ONVIF::Error& e) {
            failure = e.name();
        }
    }
    EXPECT_NE(failures[0], "none");
    EXPECT_EQ(failures[1], failures[0]) << "the trickling camera fails as the silent one";
    EXPECT_EQ(device->GetWsdlUrl(), "http://www.onvif.org/") << "the next call starts afresh";
    // Three connections: each failed call leaves its connection unusable, so the third call opens
    // a fresh one.
    EXPECT_EQ(camera.connection_count(), 3u);
}

TEST_F(Device_Service_Test, EachReadWaitsAtMostWhatIsLeftOfTheCallsDeadline)
{
    const Short_Timeouts timeouts(1);
    const std::string answer = soap12_response(
        "<tds:GetWsdlUrlResponse><tds:WsdlUrl>http://www.onvif.org/</tds:WsdlUrl></tds:GetWsdlUrlResponse>");
    // A byte shortly before each read would give up: reads that may each wait a whole second would hold the
    // call until the runtime next looks at its transfer time, almost two seconds or more.
    camera.answer("GetWsdlUrl", Answer::trickle("", answer, std::chrono::milliseconds(900)), 1);
    // The answer arrives with a 900 ms gap between pieces, just under the one-second timeout. A
    // call that fails only after 1.5 s would show that reads restart a full timeout instead of
    // sharing one deadline per call.
    auto device = make();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(device->GetWsdlUrl(), ONVIF::Error);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.5);
    EXPECT_EQ(device->GetWsdlUrl(), "http://www.onvif.org/") << "the next call has a deadline of its own";
}

// The camera answers GetCapabilities with a Receiver fault whose subcode is ActionNotSupported, so
// the call must throw ActionNotSupportedError.
TEST_F(Device_Service_Test, FailedCallLogsItsArgumentsAndTheCallButNoSoapOk)
{
    camera.fail("GetCapabilities", Soap_Fault::receiver("ter:ActionNotSupported", "", "no"));
    auto device = make();
    Onvif_Log_Capture capture;
    EXPECT_THROW(
        device->GetCapabilities({ONVIF::CapabilityCategory::Device, ONVIF::CapabilityCategory::Media}),
        ONVIF::ActionNotSupportedError);
    // The capture starts after make(), so the constructor's lines are not in it and the category
    // lines come first.
    const std::string prefix = "Device[" + address_of(device.get()) + "] ONVIF::Device::GetCapabilities,#: ";
    const auto lines = capture.lines();
    ASSERT_GE(lines.size(), 3u);
    // Categories are logged by their enum number in list order: Device as 2 and Media as 5.
    EXPECT_EQ(lines[0], prefix + "Category[0] 2");
    EXPECT_EQ(lines[1], prefix + "Category[1] 5");
    EXPECT_EQ(lines[2], prefix + "Call to SOAP proxy method \"GetCapabilities\"");
    for (const std::string& line : lines) {
        // A failed call must not log the SOAP_OK line that marks a successful return.
        EXPECT_THAT(line, testing::Not(HasSubstr("SOAP_OK")));
    }
}

// An empty category list is sent as a single "All" element. A non-empty list is sent by name in
// the given order, with the GetCapabilities action of the device service.
TEST_F(Device_Service_Test, CategoriesAreSentInOrderAndAnEmptyListAsksForAll)
{
    auto device = make();
    Onvif_Log_Capture capture;
    device->GetCapabilities({});
    device->GetCapabilities({ONVIF::CapabilityCategory::Device, ONVIF::CapabilityCategory::Media});
    const auto requests = camera.requests("GetCapabilities");
    ASSERT_EQ(requests.size(), 2u);
    // Collects the text of each Category child of the request body, in document order.
    const auto texts = [](const Onvif_Request& request) {
        std::vector<std::string> categories;
        for (const Xml_Element* category : request.request()->children_named("Category")) {
            categories.push_back(category->text);
        }
        return categories;
    };
    EXPECT_THAT(texts(requests[0]), ElementsAre("All"));
    EXPECT_THAT(texts(requests[1]), ElementsAre("Device", "Media"));
    EXPECT_EQ(requests[0].action, "http://www.onvif.org/ver10/device/wsdl/GetCapabilities");
    // Any Category log line must be one of the two logged for the second call; the empty list logs
    // none.
    for (const std::string& line : capture.lines()) {
        if (line.find("Category[") != std::string::npos) {
            EXPECT_THAT(line, testing::AnyOf(HasSubstr("Category[0] 2"), HasSubstr("Category[1] 5")));
        }
    }
}

// The fake camera is set to report imaging and two supported versions. The parsed result must keep
// the camera's addresses, both versions with version 2.40 second, the imaging section and the
// RTP_TCP flag, and leave out PTZ, which the camera does not report.
TEST_F(Device_Service_Test, CapabilitiesKeepWhatTheCameraReports)
{
    camera.edit([](Onvif_State& state) {
        state.report_imaging = true;
        state.supported_versions = {{1, 0}, {2, 40}};
    });
    auto device = make();
    const ONVIF::Capabilities capabilities = device->GetCapabilities({});
    ASSERT_TRUE(capabilities.Device && capabilities.Device->System);
    EXPECT_EQ(capabilities.Device->XAddr, "http://192.0.2.1:8899/onvif/device_service");
    ASSERT_EQ(capabilities.Device->System->SupportedVersions.size(), 2u);
    EXPECT_EQ(capabilities.Device->System->SupportedVersions[1].Major, 2);
    EXPECT_EQ(capabilities.Device->System->SupportedVersions[1].Minor, 40);
    ASSERT_TRUE(capabilities.Imaging);
    EXPECT_EQ(capabilities.Imaging->XAddr, "http://192.0.2.1:8899/onvif/imaging_service");
    ASSERT_TRUE(capabilities.Media);
    ASSERT_TRUE(capabilities.Media->StreamingCapabilities.RTP_TCP);
    EXPECT_TRUE(*capabilities.Media->StreamingCapabilities.RTP_TCP);
    EXPECT_FALSE(capabilities.PTZ);
}

// With the System section and the streaming capabilities left out of the answer, those optional
// parts must read as absent rather than default-filled.
TEST_F(Device_Service_Test, MissingOptionalPartsReadAsAbsent)
{
    camera.edit([](Onvif_State& state) {
        state.report_system = false;
        state.report_streaming_capabilities = false;
    });
    auto device = make();
    const ONVIF::Capabilities capabilities = device->GetCapabilities({});
    ASSERT_TRUE(capabilities.Device);
    EXPECT_FALSE(capabilities.Device->System);
    ASSERT_TRUE(capabilities.Media);
    EXPECT_FALSE(capabilities.Media->StreamingCapabilities.RTPMulticast);
    EXPECT_FALSE(capabilities.Media->StreamingCapabilities.RTP_TCP);
    EXPECT_FALSE(capabilities.Media->StreamingCapabilities.RTP_RTSP_TCP);
}

// These are the fake camera's default answers for device information, the clock and the WSDL URL.
TEST_F(Device_Service_Test, DeviceInformationClockAndWsdlUrl)
{
    auto device = make();
    const ONVIF::DeviceInformation information = device->GetDeviceInformation();
    EXPECT_EQ(information.Manufacturer, "Orbisk");
    EXPECT_EQ(information.Model, "Fake ONVIF Camera");
    EXPECT_EQ(information.HardwareId, "FAKE-1");
    const ONVIF::SystemDateTime clock = device->GetSystemDateAndTime();
    ASSERT_TRUE(clock.UTCDateTime);
    EXPECT_GE(clock.UTCDateTime->Date.Year, 2023);
    ASSERT_TRUE(clock.TimeZone);
    EXPECT_EQ(clock.TimeZone->TZ, "UTC0");
    EXPECT_EQ(device->GetWsdlUrl(), "http://www.onvif.org/");
}

// A response with an empty GetSystemDateAndTimeResponse element must raise an error carrying this
// message, and a later call on the same wrapper must still work.
TEST_F(Device_Service_Test, DateAndTimeAnswerWithoutItsElementIsAnError)
{
    camera.answer("GetSystemDateAndTime",
                  soap_answer("<tds:GetSystemDateAndTimeResponse></tds:GetSystemDateAndTimeResponse>"));
    auto device = make();
    try {
        device->GetSystemDateAndTime();
        FAIL() << "no error";
    } catch (const ONVIF::Error& e) {
        EXPECT_STREQ(e.what(), "No \"Input\" object provided");
    }
    EXPECT_NO_THROW(device->GetWsdlUrl()) << "the wrapper stays usable";
}

// The WsdlUrl text alone is max_answer_size bytes, so the whole answer exceeds the limit. The
// refusal is the base Error class with the limit in its message, and the next call must still
// succeed.
TEST_F(Device_Service_Test, OversizedAnswerIsRefused)
{
    camera.answer("GetWsdlUrl", soap_answer("<tds:GetWsdlUrlResponse><tds:WsdlUrl>" +
                                            std::string(ONVIF::Service::max_answer_size, 'x') +
                                            "</tds:WsdlUrl></tds:GetWsdlUrlResponse>"));
    auto device = make();
    try {
        device->GetWsdlUrl();
        FAIL() << "no error";
    } catch (const ONVIF::Error& e) {
        EXPECT_STREQ(e.name(), "Error");
        EXPECT_EQ(std::string(e.what()), "The answer is larger than the limit of 8388608 bytes");
    }
    EXPECT_NO_THROW(device->GetDeviceInformation()) << "the wrapper stays usable";
}

// An answer that ends because the camera closes the connection must fail for that reason, not be
// reported as an oversized answer.
TEST_F(Device_Service_Test, ClosedConnectionIsNoOversizedAnswer)
{
    camera.answer("GetWsdlUrl", Answer::close_connection());
    auto device = make();
    try {
        device->GetWsdlUrl();
        FAIL() << "no error";
    } catch (const ONVIF::Error& e) {
        EXPECT_EQ(std::string(e.what()).find("larger than"), std::string::npos);
    }
}

} // namespace

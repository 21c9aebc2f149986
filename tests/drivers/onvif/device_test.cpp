// Threaded: also run under ThreadSanitizer.
// The ONVIF driver's device: construction against the fake ONVIF camera, the version list, the service
// addresses, the failure mapping that steers the device manager, and the bridge of the client library's log.

#include "drivers/onvif/device.h"
#include "drivers/onvif/log.h"
#include "drivers/onvif/stream_url.h"

#include "orbisk/device_manager.h"

#include "onvif/log.h"

#include "fake_http_camera.h"
#include "fake_onvif_camera.h"
#include "log_capture.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/ServerSocket.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace test_support;
using Orbisk::Credentials;
using Orbisk::Endpoint;
using testing::HasSubstr;

namespace {

// Generous enough for a local fake camera that the tests fail on a wrong result rather than on a
// timeout.
const boost::posix_time::time_duration timeout = boost::posix_time::seconds(30);

class Onvif_Driver_Test : public testing::Test {
protected:
    // A requested version of {0, 0} makes the driver use the version list the camera reports, as
    // the Version_List cases show; ONVIFv1 and ONVIFv2 fix {1, 0} and {2, 0}.
    boost::shared_ptr<Orbisk::ONVIF::Device> make(const ONVIF::OnvifVersion& version = {0, 0})
    {
        return boost::shared_ptr<Orbisk::ONVIF::Device>(new Orbisk::ONVIF::Device(
            camera.endpoint(), Credentials("admin", "secret"), timeout, Orbisk::Cancel_Event(), version));
    }

    // The debug lines of the driver's constructor that say a control could not be made.
    std::vector<std::string> creation_failures() const
    {
        // Collects only the constructor's "Couldn't create" lines, and fails the test if any of
        // them is logged at a level other than debug.
        std::vector<std::string> lines;
        for (const Orbisk::Log_Message& message : log.messages()) {
            if (message.source == "ONVIF" && message.text.find("Couldn't create") != std::string::npos) {
                EXPECT_EQ(message.level, Orbisk::Log_Level::debug);
                lines.push_back(message.text);
            }
        }
        return lines;
    }

    Fake_Onvif_Camera camera;
    // Captures core log messages for the fixture's whole lifetime, including everything written
    // while the device is constructed.
    Log_Capture log;
};

TEST_F(Onvif_Driver_Test, FindsTheCameraAndItsMediaOnTheEndpoint)
{
    camera.set_credentials("admin", "secret");
    auto device = make();
    EXPECT_EQ(device->api_name(), "ONVIF");
    ASSERT_TRUE(device->media_control());
    EXPECT_FALSE(device->imaging_control());
    EXPECT_FALSE(device->ptz_control());
    // The camera reports its media service on 192.0.2.1:8899; the driver reached it on the endpoint.
    const auto profiles = camera.requests("GetProfiles");
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].service, "media");
    EXPECT_EQ(profiles[0].http.get("Host"), "127.0.0.1:" + std::to_string(camera.port()));
    EXPECT_TRUE(creation_failures().empty());
    const auto messages = log.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].source, "ONVIF");
    EXPECT_EQ(messages[0].level, Orbisk::Log_Level::trace);
    // The driver's very first log line is a trace carrying the object's address in hex, so it must
    // come before any library output.
    EXPECT_THAT(messages[0].text, testing::MatchesRegex("Device\\[0x[0-9a-f]+\\] "
                                                        "Orbisk::ONVIF::Device::Device: Initializing"));
}

TEST_F(Onvif_Driver_Test, DeviceInformationIsTheCamerasAndAskedEachTime)
{
    auto device = make();
    // Counted after construction, because the constructor may already have asked for device
    // information.
    const std::size_t asked = camera.requests("GetDeviceInformation").size();
    const Orbisk::Device_Information information = device->device_information();
    EXPECT_EQ(information.manufacturer, "Orbisk");
    EXPECT_EQ(information.model, "Fake ONVIF Camera");
    EXPECT_EQ(information.firmware_version, "1.0");
    EXPECT_EQ(information.serial_number, "0001");
    EXPECT_EQ(information.hardware_id, "FAKE-1");
    // Exactly one new request shows that device_information() queries the camera on every call and
    // does not reuse any earlier answer.
    EXPECT_EQ(camera.requests("GetDeviceInformation").size(), asked + 1);
}

TEST_F(Onvif_Driver_Test, FailedDeviceInformationIsARuntimeErrorWithTheCamerasText)
{
    auto device = make();
    camera.fail("GetDeviceInformation", Soap_Fault::receiver("ter:Action", "", "broken\r\nline"));
    try {
        device->device_information();
        FAIL() << "no exception";
    } catch (const Poco::RuntimeException& e) {
        // The fault reason becomes the exception message unchanged, including its CR LF.
        EXPECT_EQ(e.message(), "broken\r\nline");
    }
    // In the log the same reason has its control characters written out as \r and \n, so it stays
    // on one line.
    EXPECT_TRUE(log.contains("Orbisk::ONVIF::Device::device_information: broken\\r\\nline"));
}

TEST_F(Onvif_Driver_Test, RefusedCredentialsAreNotAuthenticated)
{
    camera.set_credentials("admin", "other");
    try {
        make();
        FAIL() << "no exception";
    } catch (const Poco::Net::NotAuthenticatedException& e) {
        EXPECT_EQ(e.message(), "Sender not authorized");
    }
    // Construction stops at the first refused call, so GetCapabilities is the only request the
    // camera sees.
    EXPECT_EQ(camera.operations(), std::vector<std::string>{"GetCapabilities"});
}

TEST_F(Onvif_Driver_Test, HttpRefusalIsNotAuthenticatedEither)
{
    // A bare 401 at the HTTP level is mapped to the same exception as a NotAuthorized SOAP fault.
    camera.answer("GetCapabilities", Answer::with_status(401, "Unauthorized"));
    EXPECT_THROW(make(), Poco::Net::NotAuthenticatedException);
}

TEST_F(Onvif_Driver_Test, OtherFaultsAreProtocolFailures)
{
    // Any other fault ends construction as ProtocolException and keeps the camera's reason as the
    // message.
    camera.fail("GetCapabilities", Soap_Fault::receiver("ter:ActionNotSupported", "", "not here"));
    try {
        make();
        FAIL() << "no exception";
    } catch (const Poco::ProtocolException& e) {
        EXPECT_EQ(e.message(), "not here");
    }
}

TEST_F(Onvif_Driver_Test, ClosedConnectionIsAProtocolFailure)
{
    camera.answer("GetCapabilities", Answer::close_connection());
    EXPECT_THROW(make(), Poco::ProtocolException);
}

TEST_F(Onvif_Driver_Test, UnreachableCameraIsAProtocolFailure)
{
    std::uint16_t port;
    {
        // Binding to port 0 gets a free port from the system; closing the socket at the end of the
        // block leaves nothing listening on it, so the connection is refused.
        Poco::Net::ServerSocket closed(Poco::Net::SocketAddress("127.0.0.1", 0));
        port = closed.address().port();
    }
    EXPECT_THROW(Orbisk::ONVIF::Device(Endpoint("127.0.0.1", port), Credentials("a", "b"), timeout,
                                       Orbisk::Cancel_Event(), ONVIF::OnvifVersion{0, 0}),
                 Poco::ProtocolException);
}

TEST_F(Onvif_Driver_Test, FailedDeviceInformationDoesNotStopConstruction)
{
    // A failed GetDeviceInformation during construction is not fatal, unlike a refusal of the
    // credentials in the same call (see Refused_After_Capabilities).
    camera.fail("GetDeviceInformation", Soap_Fault::receiver("ter:Action", "", "no"));
    auto device = make();
    EXPECT_TRUE(device->media_control());
}

TEST_F(Onvif_Driver_Test, MediaControlThatCannotBeMadeIsLoggedAndLeftEmpty)
{
    camera.fail("GetProfiles", Soap_Fault::receiver("ter:Action", "", "no profiles\n"));
    auto device = make();
    EXPECT_FALSE(device->media_control());
    ASSERT_EQ(creation_failures().size(), 1u);
    // The newline in the reason appears as \n inside the quotes, so the message stays on a single
    // line.
    EXPECT_THAT(creation_failures()[0],
                testing::EndsWith("Orbisk::ONVIF::Device::Device: Couldn't create Media_Control, error "
                                  "\"no profiles\\n\""));
}

TEST_F(Onvif_Driver_Test, MediaAddressThatDoesNotParseEndsOnlyTheMediaService)
{
    // The opening bracket is never closed, so the reported media address cannot be parsed.
    camera.edit(
        [](Onvif_State& state) { state.xaddr_overrides["media"] = "http://[bad/onvif/media_service"; });
    auto device = make();
    EXPECT_EQ(device->api_name(), "ONVIF");
    EXPECT_FALSE(device->media_control());
    ASSERT_EQ(creation_failures().size(), 1u);
    EXPECT_THAT(creation_failures()[0], HasSubstr("Couldn't create Media_Control, error \""));
    // The address is rejected before any media call is made, and the device itself is still built.
    EXPECT_TRUE(camera.requests("GetProfiles").empty());
}

TEST_F(Onvif_Driver_Test, CameraWithoutMediaHasNoMediaControl)
{
    // A camera that reports no media service gets no media control, and this is not logged as a
    // creation failure.
    camera.edit([](Onvif_State& state) { state.report_media = false; });
    auto device = make();
    EXPECT_FALSE(device->media_control());
    EXPECT_TRUE(creation_failures().empty());
    EXPECT_TRUE(camera.requests("GetProfiles").empty());
}

TEST_F(Onvif_Driver_Test, ControlOutlivesTheDevice)
{
    // The device returned by make() is a temporary and is destroyed at the end of this statement,
    // so only the control's own reference keeps the control alive.
    boost::shared_ptr<Orbisk::Media_Control> control = make()->media_control();
    ASSERT_TRUE(control);
    control->select_video_encoder_config(Orbisk::Video_Encoder_Config(
        "video_encoder_1", Orbisk::MJPEG, Orbisk::Video_Resolution(640, 480), 0.5f));
    // MJPEG is stored on the camera as the encoding "JPEG".
    EXPECT_EQ(camera.state().video_encoder_configurations[0].encoding, "JPEG");
}

// The camera reports every service; its first profile has no PTZ configuration yet.
void report_everything(Onvif_State& state)
{
    // Media is left as the fake reports it by default; only imaging and PTZ are turned on here.
    state.report_imaging = true;
    state.report_ptz = true;
}

TEST_F(Onvif_Driver_Test, ImagingBeforeMediaThenPtzAllOnTheEndpoint)
{
    camera.edit(report_everything);
    auto device = make();
    ASSERT_TRUE(device->imaging_control());
    ASSERT_TRUE(device->media_control());
    ASSERT_TRUE(device->ptz_control());
    EXPECT_TRUE(creation_failures().empty());

    // The wrappers are made in the order imaging, media, PTZ.
    std::vector<std::string> made;
    // The order is read from the library's "Created proxy" lines, one for each wrapper
    // constructor.
    for (const Orbisk::Log_Message& message : log.messages()) {
        for (const char* wrapper : {"ONVIF::Imaging::Imaging", "ONVIF::Media::Media", "ONVIF::PTZ::PTZ"}) {
            if (message.source == "libonvif" && message.text.find(wrapper) != std::string::npos &&
                message.text.find("Created proxy") != std::string::npos) {
                made.push_back(wrapper);
            }
        }
    }
    EXPECT_THAT(made,
                testing::ElementsAre("ONVIF::Imaging::Imaging", "ONVIF::Media::Media", "ONVIF::PTZ::PTZ"));

    // Controls handed out keep working without the device.
    boost::shared_ptr<Orbisk::Imaging_Control> imaging = device->imaging_control();
    boost::shared_ptr<Orbisk::PTZ_Control> ptz = device->ptz_control();
    // Dropping the device leaves the imaging and PTZ controls as the only holders of whatever they
    // need.
    device.reset();
    const Orbisk::Video_Source source("video_source_1", Orbisk::Video_Resolution(1920, 1080), 25);
    ASSERT_TRUE(imaging->imaging_settings(source).brightness);
    ptz->stop(ptz->nodes().at(0));
    const std::string host = "127.0.0.1:" + std::to_string(camera.port());
    // Each call reaches the fake once, addressed to the endpoint's host and port.
    for (const char* operation : {"GetImagingSettings", "Stop", "GetNode"}) {
        const auto requests = camera.requests(operation);
        ASSERT_EQ(requests.size(), 1u) << operation;
        EXPECT_EQ(requests[0].http.get("Host"), host);
    }
    EXPECT_EQ(camera.requests("Stop")[0].service, "ptz");
    EXPECT_EQ(camera.requests("GetImagingSettings")[0].service, "imaging");
}

struct Binding_Case {
    std::string name;
    ONVIF::OnvifVersion requested;
    std::vector<std::pair<int, int>> supported;
    std::string manufacturer;
    std::string model;
    // The expected string is matched as a path segment ("/ver20/") inside the namespace URI of the
    // PTZ and imaging requests.
    std::string expected; // "ver20" or "ver10"
};

// Makes gtest print only the case name when it reports a parameter.
void PrintTo(const Binding_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Driver_Bindings : public Onvif_Driver_Test, public testing::WithParamInterface<Binding_Case> {};

TEST_P(Driver_Bindings, VersionListDecidesThePtzAndImagingBindings)
{
    const Binding_Case& c = GetParam();
    camera.edit([&c](Onvif_State& state) {
        report_everything(state);
        state.supported_versions = c.supported;
        // Manufacturer and model are replaced only when the case gives them, so the quirk case is
        // the only one that changes the fake's identity.
        if (!c.manufacturer.empty()) {
            state.manufacturer = c.manufacturer;
            state.model = c.model;
        }
    });
    auto device = make(c.requested);
    ASSERT_TRUE(device->ptz_control() && device->imaging_control());
    // The imaging binding is only seen on a call, so GetOptions is triggered through this request.
    device->imaging_control()->imaging_settings(
        Orbisk::Video_Source("video_source_1", Orbisk::Video_Resolution(1920, 1080), 25));
    for (const char* operation : {"GetNode", "GetOptions"}) {
        const auto requests = camera.requests(operation);
        ASSERT_FALSE(requests.empty()) << operation;
        EXPECT_THAT(requests[0].request()->namespace_uri, HasSubstr("/" + c.expected + "/")) << operation;
    }
}

// With {0, 0} any listed version whose major is at least 2, including year-style majors such as 20
// or 24, selects ver20, and a list with only 1.0 or with nothing selects ver10. ONVIFv1 and
// ONVIFv2 choose their binding whatever the list says, except on the quirk model, which gets ver20
// even under ONVIFv1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Driver_Bindings,
    testing::Values(
        Binding_Case{"camera_lists_2", {0, 0}, {{1, 0}, {2, 20}}, "", "", "ver20"},
        Binding_Case{"camera_lists_only_1", {0, 0}, {{1, 0}}, "", "", "ver10"},
        Binding_Case{"camera_lists_none", {0, 0}, {}, "", "", "ver10"},
        Binding_Case{"camera_lists_only_years", {0, 0}, {{20, 6}, {21, 12}, {24, 12}}, "", "", "ver20"},
        Binding_Case{"ONVIFv1_on_a_camera_that_lists_years", {1, 0}, {{24, 12}}, "", "", "ver10"},
        Binding_Case{"ONVIFv2_whatever_the_camera_lists", {2, 0}, {{1, 0}}, "", "", "ver20"},
        Binding_Case{"ONVIFv1_whatever_the_camera_lists", {1, 0}, {{2, 0}}, "", "", "ver10"},
        Binding_Case{"ONVIFv1_on_a_model_that_speaks_2", {1, 0}, {{1, 0}}, "Geovision", "GV-SD220", "ver20"}),
    [](const testing::TestParamInfo<Binding_Case>& info) { return info.param.name; });

struct Missing_Case {
    std::string name;
    // Changes the fake before the device is built, so the damage is already there during
    // construction.
    std::function<void(Fake_Onvif_Camera&)> break_camera;
};

void PrintTo(const Missing_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Ptz_Lost : public Onvif_Driver_Test, public testing::WithParamInterface<Missing_Case> {};

// The camera lacks what the PTZ control needs, or refuses one of its calls: the device goes on without PTZ.
TEST_P(Ptz_Lost, OnlyThePtzControlIsLost)
{
    camera.edit(report_everything);
    GetParam().break_camera(camera);
    auto device = make();
    EXPECT_TRUE(device->imaging_control());
    EXPECT_TRUE(device->media_control());
    EXPECT_FALSE(device->ptz_control());
    // Exactly one creation failure is logged, and it is the PTZ control's.
    ASSERT_EQ(creation_failures().size(), 1u);
    EXPECT_THAT(creation_failures()[0],
                HasSubstr("Orbisk::ONVIF::Device::Device: Couldn't create PTZ_Control, error \""));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Ptz_Lost,
    testing::Values(
        // The media control makes a profile of its own; the PTZ control then still finds none.
        Missing_Case{
            "no_profile",
            [](Fake_Onvif_Camera& c) { c.answer("GetProfiles", soap_answer("<trt:GetProfilesResponse/>")); }},
        Missing_Case{
            "no_ptz_configuration",
            [](Fake_Onvif_Camera& c) { c.edit([](Onvif_State& s) { s.ptz_configurations.clear(); }); }},
        Missing_Case{"configuration_that_does_not_stick",
                     [](Fake_Onvif_Camera& c) {
                         // The handler answers AddPTZConfiguration without touching the state, so
                         // the profile still has no PTZ configuration when the driver looks again.
                         c.handle("AddPTZConfiguration", [](const Onvif_Request&, Onvif_State&) {
                             return std::string("<trt:AddPTZConfigurationResponse/>");
                         });
                     }},
        Missing_Case{"refused_node",
                     [](Fake_Onvif_Camera& c) {
                         // A sender fault other than NotAuthorized only costs the PTZ control,
                         // unlike the refusal cases further down.
                         c.fail("GetNode",
                                Soap_Fault::sender("ter:InvalidArgVal", "ter:NoEntity", "no node"));
                     }}),
    [](const testing::TestParamInfo<Missing_Case>& info) { return info.param.name; });

TEST_F(Onvif_Driver_Test, PtzWithoutTheMediaServiceIsNotTried)
{
    camera.edit([](Onvif_State& state) {
        report_everything(state);
        state.report_media = false;
    });
    auto device = make();
    EXPECT_TRUE(device->imaging_control());
    EXPECT_FALSE(device->ptz_control());
    EXPECT_TRUE(creation_failures().empty());
    // Not one request may go to the ptz service, which shows PTZ was skipped and not tried and
    // then failed.
    for (const Onvif_Request& request : camera.requests()) {
        EXPECT_NE(request.service, "ptz");
    }
}

TEST_F(Onvif_Driver_Test, PtzIsTriedAlsoWhenTheMediaControlFailed)
{
    camera.edit(report_everything);
    // With a count of 1 the fault hits the media control's GetProfiles, while the PTZ control's
    // own GetProfiles gets through.
    camera.fail("GetProfiles", Soap_Fault::receiver("ter:Action", "", "busy"), 1);
    auto device = make();
    EXPECT_FALSE(device->media_control());
    EXPECT_TRUE(device->ptz_control());
    ASSERT_EQ(creation_failures().size(), 1u);
    EXPECT_THAT(creation_failures()[0], HasSubstr("Couldn't create Media_Control"));
}

struct Refusal_Case {
    std::string name;
    std::string operation;
    bool by_http_status; // a bare HTTP 401 instead of the NotAuthorized fault
};

void PrintTo(const Refusal_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Refused_After_Capabilities : public Onvif_Driver_Test,
                                   public testing::WithParamInterface<Refusal_Case> {};

// The camera answers GetCapabilities to anyone and refuses the credentials on a later call.
TEST_P(Refused_After_Capabilities, EndsConstructionAsNotAuthenticated)
{
    const Refusal_Case& c = GetParam();
    camera.edit(report_everything);
    // The HTTP variant answers with a plain 401 and no SOAP body, so only the exception type is
    // checked for it.
    if (c.by_http_status) {
        camera.answer(c.operation, Answer::with_status(401, "Unauthorized"));
    } else {
        camera.fail(c.operation, Soap_Fault::not_authorized());
    }
    try {
        make();
        FAIL() << "no exception";
    } catch (const Poco::Net::NotAuthenticatedException& e) {
        if (!c.by_http_status) {
            EXPECT_EQ(e.message(), "Sender not authorized");
        }
    }
    EXPECT_EQ(camera.requests(c.operation).size(), 1u);
    EXPECT_TRUE(creation_failures().empty());
}

INSTANTIATE_TEST_SUITE_P(Calls, Refused_After_Capabilities,
                         testing::Values(Refusal_Case{"device_information", "GetDeviceInformation", false},
                                         Refusal_Case{"device_information_by_http_status",
                                                      "GetDeviceInformation", true},
                                         Refusal_Case{"media_profiles", "GetProfiles", false},
                                         Refusal_Case{"media_video_sources", "GetVideoSources", false},
                                         Refusal_Case{"media_compatible_audio_configurations",
                                                      "GetCompatibleAudioEncoderConfigurations", false},
                                         Refusal_Case{"media_video_options",
                                                      "GetVideoEncoderConfigurationOptions", false},
                                         Refusal_Case{"ptz_node", "GetNode", false}),
                         [](const testing::TestParamInfo<Refusal_Case>& info) { return info.param.name; });

TEST_F(Onvif_Driver_Test, ImagingAddressThatDoesNotParseEndsOnlyImaging)
{
    camera.edit([](Onvif_State& state) {
        report_everything(state);
        state.xaddr_overrides["imaging"] = "http://[bad/onvif/imaging_service";
    });
    auto device = make();
    EXPECT_FALSE(device->imaging_control());
    EXPECT_TRUE(device->media_control());
    EXPECT_TRUE(device->ptz_control());
    ASSERT_EQ(creation_failures().size(), 1u);
    EXPECT_THAT(creation_failures()[0], HasSubstr("Couldn't create Imaging_Control, error \""));
}

TEST_F(Onvif_Driver_Test, PathOnlyAddressesAreTakenRelativeToTheDeviceService)
{
    camera.edit([](Onvif_State& state) {
        report_everything(state);
        state.xaddr_overrides["media"] = "/onvif/media_service";
        state.xaddr_overrides["imaging"] = "/onvif/imaging_service";
        // A name without a leading slash is taken under /onvif/ on the endpoint, as the last
        // Service_Address case shows.
        state.xaddr_overrides["ptz"] = "ptz_service";
    });
    auto device = make();
    ASSERT_TRUE(device->imaging_control());
    ASSERT_TRUE(device->media_control());
    ASSERT_TRUE(device->ptz_control());
    EXPECT_TRUE(creation_failures().empty());
    // Imaging sends no request during construction, so one call is made here to have a
    // GetImagingSettings request to inspect.
    device->imaging_control()->imaging_settings(
        Orbisk::Video_Source("video_source_1", Orbisk::Video_Resolution(1920, 1080), 25));
    const std::string host = "127.0.0.1:" + std::to_string(camera.port());
    for (const auto& call : std::vector<std::pair<std::string, std::string>>{
             {"GetProfiles", "media"}, {"GetNode", "ptz"}, {"GetImagingSettings", "imaging"}}) {
        const auto requests = camera.requests(call.first);
        ASSERT_FALSE(requests.empty()) << call.first;
        EXPECT_EQ(requests[0].service, call.second);
        EXPECT_EQ(requests[0].http.get("Host"), host);
    }
}

class Unusable_Media_Address : public Onvif_Driver_Test, public testing::WithParamInterface<std::string> {};

// Such an address once reached the SOAP runtime without a host, which then wrote the request, credentials
// token included, to standard output and waited for an answer on standard input.
TEST_P(Unusable_Media_Address, EndsOnlyTheMediaServiceBeforeAnyCall)
{
    // The three values are an empty string, a non-HTTP scheme, and a host and port with no scheme.
    camera.edit([](Onvif_State& state) { state.xaddr_overrides["media"] = GetParam(); });
    auto device = make();
    EXPECT_EQ(device->api_name(), "ONVIF");
    EXPECT_FALSE(device->media_control());
    ASSERT_EQ(creation_failures().size(), 1u);
    EXPECT_THAT(creation_failures()[0], HasSubstr("Couldn't create Media_Control, error \""));
    for (const Orbisk::Log_Message& message : log.messages()) {
        // No line from the library's media wrapper means the wrapper was never constructed, so the
        // address was rejected before anything could be sent.
        EXPECT_THAT(message.text, testing::Not(HasSubstr("ONVIF::Media::")));
    }
}

INSTANTIATE_TEST_SUITE_P(Addresses, Unusable_Media_Address,
                         testing::Values("", "ftp://192.0.2.1:8899/onvif/media_service",
                                         "192.0.2.1:8899/onvif/media_service"));

TEST_F(Onvif_Driver_Test, LibraryLinesReachTheCoreLogAsDebugUnderLibonvif)
{
    make();
    bool found = false;
    for (const Orbisk::Log_Message& message : log.messages()) {
        // Library output is forwarded to the core log with the source "libonvif", and this call is
        // logged at debug.
        if (message.source == "libonvif" &&
            message.text.find("Call to SOAP proxy method \"GetCapabilities\"") != std::string::npos) {
            EXPECT_EQ(message.level, Orbisk::Log_Level::debug);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

struct Version_Case {
    std::string name;
    ONVIF::OnvifVersion requested;
    // Whether the capabilities carry a device part and, inside it, a system part with the version
    // list.
    bool device_part;
    bool system_part;
    std::vector<std::pair<int, int>> supported;
    std::vector<std::pair<int, int>> expected;
};

void PrintTo(const Version_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Version_List : public testing::TestWithParam<Version_Case> {};

TEST_P(Version_List, RequestedVersionElseTheCamerasList)
{
    const Version_Case& c = GetParam();
    // The capabilities are built by hand, so version_list is tested without a camera.
    ONVIF::Capabilities capabilities;
    if (c.device_part) {
        capabilities.Device = std::make_shared<ONVIF::DeviceCapabilities>();
        if (c.system_part) {
            capabilities.Device->System = std::make_shared<ONVIF::SystemCapabilities>();
            for (const auto& version : c.supported) {
                capabilities.Device->System->SupportedVersions.push_back({version.first, version.second});
            }
        }
    }
    std::vector<std::pair<int, int>> versions;
    for (const ONVIF::OnvifVersion& version : Orbisk::ONVIF::version_list(c.requested, capabilities)) {
        versions.emplace_back(version.Major, version.Minor);
    }
    EXPECT_EQ(versions, c.expected);
}

// A fixed request of {1, 0} or {2, 0} replaces the camera's list with that single version; with
// {0, 0} a missing device or system part gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, Version_List,
    testing::Values(
        Version_Case{"ONVIF_uses_the_cameras_list", {0, 0}, true, true, {{1, 0}, {2, 40}}, {{1, 0}, {2, 40}}},
        Version_Case{"ONVIFv1_fixes_1_0", {1, 0}, true, true, {{2, 0}}, {{1, 0}}},
        Version_Case{"ONVIFv2_fixes_2_0", {2, 0}, true, true, {{1, 0}}, {{2, 0}}},
        Version_Case{"no_system_part", {0, 0}, true, false, {}, {}},
        Version_Case{"no_device_part", {0, 0}, false, false, {}, {}}),
    [](const testing::TestParamInfo<Version_Case>& info) { return info.param.name; });

struct Quirk_Case {
    std::string manufacturer;
    std::string model;
    std::string firmware;
    bool quirk;
};

class Model_Quirk : public testing::TestWithParam<Quirk_Case> {};

// The match is exact and case-sensitive on manufacturer and model, and for the h264/NVT pair also
// on firmware V100; every near miss below returns false.
TEST_P(Model_Quirk, OnlyTheseExactModelsSpeakVersion2Unlisted)
{
    ONVIF::DeviceInformation information;
    information.Manufacturer = GetParam().manufacturer;
    information.Model = GetParam().model;
    information.FirmwareVersion = GetParam().firmware;
    EXPECT_EQ(Orbisk::ONVIF::needs_version_2(information), GetParam().quirk);
}

INSTANTIATE_TEST_SUITE_P(Models, Model_Quirk,
                         testing::Values(Quirk_Case{"Geovision", "GV-SD220", "any", true},
                                         Quirk_Case{"GeoVision", "GV-SD220", "any", false},
                                         Quirk_Case{"Geovision", "GV-SD221", "any", false},
                                         Quirk_Case{"h264", "NVT", "V100", true},
                                         Quirk_Case{"h264", "NVT", "V101", false},
                                         Quirk_Case{"H264", "NVT", "V100", false}));

struct Address_Case {
    std::string reported;
    Endpoint endpoint;
    std::string address;
};

void PrintTo(const Address_Case& c, std::ostream* out)
{
    *out << '"' << c.reported << "\" on " << c.endpoint;
}

class Service_Address : public testing::TestWithParam<Address_Case> {};

TEST_P(Service_Address, EndpointHostAndPortReplaceTheReportedOnes)
{
    // The reported path and query are kept, while scheme, host and port come from the rules shown
    // in the cases below.
    EXPECT_EQ(Orbisk::ONVIF::service_address(GetParam().reported, GetParam().endpoint), GetParam().address);
}

// The port is left out when it is 80 for http or when the endpoint's port is 0, and kept
// otherwise, as with 8443 on https. An IPv6 host is put in brackets. An address that is only a
// path gets http and the endpoint's host and port.
INSTANTIATE_TEST_SUITE_P(
    Cases, Service_Address,
    testing::Values(Address_Case{"http://192.168.0.10:8899/onvif/media_service", Endpoint("127.0.0.1", 8080),
                                 "http://127.0.0.1:8080/onvif/media_service"},
                    Address_Case{"http://192.168.0.10:8899/onvif/media", Endpoint("camera.example", 80),
                                 "http://camera.example/onvif/media"},
                    Address_Case{"https://10.0.0.2/onvif/Media?x=1", Endpoint("127.0.0.1", 8443),
                                 "https://127.0.0.1:8443/onvif/Media?x=1"},
                    Address_Case{"http://10.0.0.2/onvif/media", Endpoint("::1", 8080),
                                 "http://[::1]:8080/onvif/media"},
                    Address_Case{"http://10.0.0.2:81/onvif/media", Endpoint("127.0.0.1", 0),
                                 "http://127.0.0.1/onvif/media"},
                    Address_Case{"/onvif/media_service", Endpoint("127.0.0.1", 8080),
                                 "http://127.0.0.1:8080/onvif/media_service"},
                    Address_Case{"/onvif/Media?x=1", Endpoint("::1", 80), "http://[::1]/onvif/Media?x=1"},
                    Address_Case{"media", Endpoint("127.0.0.1", 8080), "http://127.0.0.1:8080/onvif/media"}));

TEST(Service_Address_Text, AddressThatDoesNotParseIsASyntaxError)
{
    // The IPv6 host has no closing bracket, so the address cannot be parsed.
    EXPECT_THROW(Orbisk::ONVIF::service_address("http://[::1/onvif", Endpoint("127.0.0.1", 80)),
                 Poco::SyntaxException);
}

class Service_Address_Refused : public testing::TestWithParam<std::pair<std::string, Endpoint>> {};

TEST_P(Service_Address_Refused, WhenEmptyOrNotAnHttpUrlWithAHost)
{
    // Refused are an empty address, a non-HTTP scheme, an address with no scheme, and any endpoint
    // with an empty host, even when the address itself is complete.
    EXPECT_THROW(Orbisk::ONVIF::service_address(GetParam().first, GetParam().second), Poco::SyntaxException);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Service_Address_Refused,
    testing::Values(std::make_pair(std::string(), Endpoint("127.0.0.1", 80)),
                    std::make_pair(std::string("ftp://10.0.0.2/onvif/media"), Endpoint("127.0.0.1", 80)),
                    std::make_pair(std::string("10.0.0.2:80/onvif/media"), Endpoint("127.0.0.1", 80)),
                    std::make_pair(std::string("/onvif/media"), Endpoint("", 80)),
                    std::make_pair(std::string("http://10.0.0.2/onvif/media"), Endpoint("", 8080))));

TEST(Onvif_Log_Levels, LibraryLevelsMapOntoTheCoresScale)
{
    // Library levels 2 and 3 give 1, levels 4 to 8 give their value minus 2, and any other value,
    // including negatives and 100, gives 5, the same as level 7.
    const std::vector<std::pair<int, int>> table{{2, 1}, {3, 1}, {4, 2}, {5, 3}, {6, 4},  {8, 6},
                                                 {7, 5}, {0, 5}, {1, 5}, {9, 5}, {-1, 5}, {100, 5}};
    for (const auto& entry : table) {
        EXPECT_EQ(Orbisk::ONVIF::to_log_level(entry.first), entry.second) << "library level " << entry.first;
    }
}

TEST(Onvif_Log_Forwarder, ALineBecomesExactlyOneMessage)
{
    Log_Capture log;
    // Called directly with a null context; the text keeps its newline and is not split into two
    // messages.
    Orbisk::ONVIF::forward_library_log(3, "two\nlines", nullptr);
    const auto messages = log.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].level, 1);
    EXPECT_EQ(messages[0].source, "libonvif");
    EXPECT_EQ(messages[0].text, "two\nlines");
}

TEST(Onvif_Log_Forwarder, IsInstalledOncePerProcess)
{
    Orbisk::ONVIF::install_library_log_forwarder();
    // Clearing the callback stands in for someone else resetting it; the second install then does
    // nothing, because installation happens once per process.
    ONVIF::SetLogCallback(nullptr, nullptr);
    Orbisk::ONVIF::install_library_log_forwarder();
    Log_Capture log;
    // Nothing is forwarded now, which shows the second install did not put the forwarder back.
    ONVIF::Log(7, "dropped");
    EXPECT_TRUE(log.messages().empty());
    // Reinstalls the forwarder by hand so later tests in the same process still receive library
    // lines.
    ONVIF::SetLogCallback(Orbisk::ONVIF::forward_library_log, nullptr);
}

// The device manager makes the driver for its three names and acts on the driver's failures.
class Onvif_Device_Manager : public testing::Test {
protected:
    // Passes the names to the manager in order, and it tries them one after another against the
    // endpoint.
    boost::shared_ptr<Orbisk::Device> create(const std::vector<std::string>& apis, const Endpoint& endpoint)
    {
        return manager.create_device(apis, endpoint, Credentials("admin", "secret"), Orbisk::Cancel_Event(),
                                     timeout);
    }

    Fake_Onvif_Camera camera;
    Orbisk::Device_Manager manager;
};

TEST_F(Onvif_Device_Manager, EachOnvifNameMakesTheOnvifDriver)
{
    // The names match without regard to case, since "onvifv2" works, and each one yields a device
    // whose api_name is "ONVIF".
    for (const char* api : {"ONVIF", "ONVIFv1", "ONVIFv2", "onvifv2"}) {
        const auto device = create({api}, camera.endpoint());
        ASSERT_TRUE(device) << api;
        EXPECT_EQ(device->api_name(), "ONVIF") << api;
        EXPECT_TRUE(device->media_control()) << api;
    }
}

TEST_F(Onvif_Device_Manager, RefusedCredentialsEndTheSearch)
{
    camera.set_credentials("admin", "other");
    EXPECT_THROW(create({"ONVIF", "ONVIFv1"}, camera.endpoint()), Poco::Net::NotAuthenticatedException);
    // A refusal of the credentials ends the search at once: ONVIFv1 is never tried, so the camera
    // sees a single request.
    EXPECT_EQ(camera.requests().size(), 1u);
}

TEST_F(Onvif_Device_Manager, CredentialsRefusedAfterTheCapabilitiesEndTheSearch)
{
    camera.fail("GetDeviceInformation", Soap_Fault::not_authorized());
    // A refusal that only comes after GetCapabilities ends the search too, leaving a single
    // GetCapabilities request.
    EXPECT_THROW(create({"ONVIF", "ONVIFv1"}, camera.endpoint()), Poco::Net::NotAuthenticatedException);
    EXPECT_EQ(camera.requests("GetCapabilities").size(), 1u);
}

TEST_F(Onvif_Device_Manager, OtherFaultsMoveOnToTheNextName)
{
    // Only the first GetCapabilities fails, so the ProtocolException from "ONVIF" moves the
    // manager on, and "ONVIFv1" succeeds with the second request.
    camera.fail("GetCapabilities", Soap_Fault::receiver("ter:ActionNotSupported", "", "no"), 1);
    const auto device = create({"ONVIF", "ONVIFv1"}, camera.endpoint());
    ASSERT_TRUE(device);
    EXPECT_EQ(camera.requests("GetCapabilities").size(), 2u);
}

TEST_F(Onvif_Device_Manager, CameraOfAnotherKindIsNoOnvifDevice)
{
    Fake_Http_Camera other;
    // A camera that is not ONVIF gives a null device rather than an exception, after one request
    // for each of the three names.
    EXPECT_FALSE(create({"ONVIF", "ONVIFv1", "ONVIFv2"}, other.endpoint()));
    EXPECT_EQ(other.request_count(), 3u);
}

} // namespace

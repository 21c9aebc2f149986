/*
 * Tests building a PSIA device against a fake camera. Construction probes five service
 * descriptions in a fixed order; the answers decide which controls exist, and the System probe
 * decides whether the camera speaks PSIA at all. Missing System gives a ProtocolException, refused
 * credentials give NotAuthenticatedException, and the timeout and cancel event also end
 * construction. Further tests read the device information and check which log lines come from the
 * client and from the library.
 */
#include "drivers/psia/device.h"

#include "orbisk/device_manager.h"

#include "fake_psia_camera.h"
#include "log_capture.h"
#include "psia_documents.h"

#include <Poco/Event.h>
#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Orbisk::Credentials;
namespace Log_Level = Orbisk::Log_Level;
using test_support::Answer;
using test_support::Fake_Psia_Camera;
using test_support::Log_Capture;
namespace docs = test_support::psia_documents;

// The default limit for each device built here.
const boost::posix_time::time_duration timeout = boost::posix_time::seconds(10);

// Builds a device for the fake camera, with default credentials, cancel event and limit unless
// given.
std::unique_ptr<Orbisk::PSIA::Device> make_device(Fake_Psia_Camera& camera,
                                                  const Credentials& credentials = Credentials(),
                                                  const Orbisk::Cancel_Event& cancel = Orbisk::Cancel_Event(),
                                                  const boost::posix_time::time_duration& limit = timeout)
{
    return std::make_unique<Orbisk::PSIA::Device>(camera.endpoint(), credentials, limit, cancel);
}

// The targets of all requests the camera has received, in order.
std::vector<std::string> targets(const Fake_Psia_Camera& camera)
{
    std::vector<std::string> targets;
    for (const auto& request : camera.requests())
        targets.push_back(request.target);
    return targets;
}

// The camera offers Basic only and accepts admin/secret.
test_support::Auth_Config basic_auth()
{
    test_support::Auth_Config config;
    config.offered = {test_support::Auth_Scheme::basic};
    config.realm = "psia";
    config.username = "admin";
    config.password = "secret";
    return config;
}

TEST(Psia_Device, ProbesEveryServiceInOrderAndMakesTheControls)
{
    Fake_Psia_Camera camera;
    const auto device = make_device(camera);
    // System is probed fourth and Video last.
    EXPECT_EQ(targets(camera),
              (std::vector<std::string>{"/PSIA/System/Audio/description", "/PSIA/PTZ/description",
                                        "/PSIA/Streaming/description", "/PSIA/System/description",
                                        "/PSIA/System/Video/description"}));
    EXPECT_EQ(device->api_name(), "PSIA");
    EXPECT_TRUE(device->imaging_control());
    EXPECT_TRUE(device->media_control());
    EXPECT_TRUE(device->ptz_control());
    // ptz_control returns the same object on each call.
    EXPECT_EQ(device->ptz_control(), device->ptz_control()) << "made once";
}

TEST(Psia_Device, AMissingServiceLeavesItsControlEmpty)
{
    Fake_Psia_Camera camera;
    // PTZ answered 404 leaves no PTZ control; Video answered 403 leaves no imaging control; the
    // media control does not depend on either.
    camera.set_answer("/PSIA/PTZ/description", Answer::with_status(404));
    camera.set_answer("/PSIA/System/Video/description", Answer::with_status(403));
    const auto device = make_device(camera);
    EXPECT_FALSE(device->ptz_control());
    EXPECT_FALSE(device->imaging_control());
    EXPECT_TRUE(device->media_control());
}

TEST(Psia_Device, WithoutSystemItIsNoPsiaCamera)
{
    Fake_Psia_Camera camera;
    camera.set_answer("/PSIA/System/description", Answer::with_status(404));
    try {
        make_device(camera);
        FAIL();
    } catch (const Poco::ProtocolException& e) {
        EXPECT_EQ(e.message(), "PSIA device has no System service");
    }
    // No Video probe after a missing System.
    EXPECT_EQ(camera.requests().size(), 4u);
    EXPECT_EQ(camera.requests().back().target, "/PSIA/System/description");
}

TEST(Psia_Device, CredentialsRefusedEverywhereEndTheSearch)
{
    Fake_Psia_Camera camera;
    camera.http().require_auth(basic_auth());
    // With every probe refused, construction throws.
    EXPECT_THROW(make_device(camera, Credentials("admin", "wrong")), Poco::Net::NotAuthenticatedException);
    // Refused for one service only, the camera is still one of PSIA's.
    camera.set_answer("/PSIA/PTZ/description", Answer::with_status(401));
    const auto device = make_device(camera, Credentials("admin", "secret"));
    EXPECT_FALSE(device->ptz_control());
    EXPECT_TRUE(device->media_control());
}

// In probe order, so index i of the statuses in answer_probes matches the i-th probe.
const char* const probed[] = {"/PSIA/System/Audio/description", "/PSIA/PTZ/description",
                              "/PSIA/Streaming/description", "/PSIA/System/description"};

// The four probes before Video answered with the given statuses, 0 leaving a probe its description.
void answer_probes(Fake_Psia_Camera& camera, const std::vector<int>& statuses)
{
    for (std::size_t i = 0; i < statuses.size(); ++i)
        if (statuses[i] != 0)
            camera.set_answer(probed[i], Answer::with_status(statuses[i]));
}

// A refusal of the credentials is the same failure whichever of 401 and 403 says it: the search ends there,
// where a camera without a System service would send it on to the next interface. The System probe decides:
// a camera may lack the other services, and their 404s do not hide a wrong password.
TEST(Psia_Device, ProbesRefusedWithEitherStatusEndTheSearch)
{
    struct Refusal_Case {
        const char* name;
        std::vector<int> statuses; // of the four probes, in their order
    };
    const std::vector<Refusal_Case> cases = {
        {"401", {401, 401, 401, 401}},
        {"403", {403, 403, 403, 403}},
        {"mixed", {403, 401, 403, 401}},
        {"system_401_the_others_missing", {404, 404, 404, 401}},
        {"system_403_the_others_missing", {404, 404, 404, 403}},
        {"system_401_the_others_answering", {0, 0, 0, 401}},
        {"system_403_the_others_missing_or_answering", {404, 0, 404, 403}},
    };
    for (const Refusal_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake_Psia_Camera camera;
        answer_probes(camera, c.statuses);
        try {
            make_device(camera, Credentials("admin", "wrong"));
            ADD_FAILURE() << "no exception";
        } catch (const Poco::Net::NotAuthenticatedException& e) {
            // Whichever probe was refused first, the error names the System description, because
            // that probe decides.
            EXPECT_EQ(e.message(), "Resource access is unauthorized: /PSIA/System/description");
        }
        // Construction stops after System, before the Video probe.
        EXPECT_EQ(camera.requests().size(), 4u);

        // The device manager also throws rather than trying another interface.
        Orbisk::Device_Manager manager;
        EXPECT_THROW(manager.create_device(camera.endpoint(), Credentials("admin", "wrong"),
                                           Orbisk::Cancel_Event(), timeout),
                     Poco::Net::NotAuthenticatedException);
    }
    // A System service that is missing is a camera that does not speak PSIA, whatever the other probes say.
    for (const std::vector<int>& statuses :
         {std::vector<int>{403, 0, 0, 404}, std::vector<int>{401, 401, 401, 404}}) {
        Fake_Psia_Camera camera;
        answer_probes(camera, statuses);
        try {
            make_device(camera, Credentials("admin", "wrong"));
            ADD_FAILURE() << "no exception";
        } catch (const Poco::ProtocolException& e) {
            EXPECT_EQ(e.message(), "PSIA device has no System service");
        }
    }
}

TEST(Psia_Device, BasicCredentialsGoFromTheFirstRequest)
{
    Fake_Psia_Camera camera;
    camera.http().require_auth(basic_auth());
    const auto device = make_device(camera, Credentials("admin", "secret"));
    EXPECT_EQ(device->device_information().model, "PSIA-1");
    const auto requests = camera.requests();
    // Six requests with no refusal: Basic credentials go with every request, so no 401 round trip
    // happens.
    ASSERT_EQ(requests.size(), 6u) << "five probes and the device information, none refused";
    for (const auto& verdict : camera.http().auth_verdicts()) {
        EXPECT_EQ(verdict.scheme, "Basic");
        EXPECT_TRUE(verdict.accepted);
    }
}

TEST(Psia_Device, RequestAndResponseAreLoggedByTheClient)
{
    Fake_Psia_Camera camera;
    const auto device = make_device(camera);
    // Opened after construction, so only the device information exchange is captured.
    Log_Capture capture;
    device->device_information();
    std::vector<std::string> lines;
    for (const auto& message : capture.messages())
        if (message.source == "PSIA" && message.text.rfind("Client[", 0) == 0)
            lines.push_back(message.text.substr(message.text.find("] ") + 2));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Orbisk::PSIA::Client::perform_request: GET /PSIA/System/deviceInfo HTTP/1.0",
                         "Orbisk::PSIA::Client::perform_request: HTTP/1.1 200 OK"}));
    // Those two are the exchange's only lines outside the library's own.
    for (const auto& message : capture.messages()) {
        if (message.source != "libpsia") {
            EXPECT_EQ(message.text.rfind("Client[", 0), 0u) << message.source << ": " << message.text;
        }
    }
}

TEST(Psia_Device, DeviceInformationFromDeviceInfo)
{
    Fake_Psia_Camera camera;
    const auto device = make_device(camera);
    const Orbisk::Device_Information information = device->device_information();
    // The manufacturer is empty, and hardware_id comes from the hardwareVersion element.
    EXPECT_EQ(information.manufacturer, "");
    EXPECT_EQ(information.model, "PSIA-1");
    EXPECT_EQ(information.firmware_version, "1.2.3");
    EXPECT_EQ(information.serial_number, "SN-0001");
    EXPECT_EQ(information.hardware_id, "rev B");

    // Each call reads deviceInfo again, so the changed document takes effect at once; without the
    // element, hardware_id is empty.
    camera.set_document("/PSIA/System/deviceInfo",
                        docs::without_element(docs::device_info(), "hardwareVersion"));
    EXPECT_EQ(device->device_information().hardware_id, "");
}

TEST(Psia_Device, FailedDeviceInformationIsLoggedAndEmpty)
{
    Fake_Psia_Camera camera;
    const auto device = make_device(camera);
    camera.set_answer("/PSIA/System/deviceInfo", Answer::with_status(500));
    Log_Capture capture;
    const Orbisk::Device_Information information = device->device_information();
    EXPECT_EQ(information.model, "");
    EXPECT_EQ(information.serial_number, "");
    std::vector<std::string> errors;
    for (const auto& message : capture.messages())
        if (message.source == "PSIA" && message.level == Log_Level::error)
            errors.push_back(message.text);
    ASSERT_EQ(errors.size(), 1u);
    // Exactly one error line, and after its prefix nothing follows the method name but ": ".
    EXPECT_EQ(errors[0].substr(errors[0].find("] ")), "] Orbisk::PSIA::Device::device_information: ");
}

TEST(Psia_Device, LibraryLinesArriveUnderLibpsia)
{
    Fake_Psia_Camera camera;
    const auto device = make_device(camera);
    Log_Capture capture;
    device->device_information();
    bool traced = false;
    for (const auto& message : capture.messages())
        traced = traced || (message.source == "libpsia" && message.level == Log_Level::trace &&
                            message.text.find("PSIA::System::device_info: SOAP_OK") != std::string::npos);
    EXPECT_TRUE(traced);
}

TEST(Psia_Device, RequestsHonourTheTimeoutAndTheCancelEvent)
{
    Fake_Psia_Camera camera;
    // The first probe never gets an answer.
    camera.set_answer("/PSIA/System/Audio/description", Answer::silence());
    const auto start = std::chrono::steady_clock::now();
    // A 1-second limit ends construction with a timeout well before 8 seconds.
    EXPECT_THROW(make_device(camera, Credentials(), Orbisk::Cancel_Event(), boost::posix_time::seconds(1)),
                 Poco::TimeoutException);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));

    // A manual-reset event, which stays set once set.
    const Orbisk::Cancel_Event cancel(new Poco::Event(false));
    // The thread sets the event once the camera has had two requests. The Audio probe still gets
    // silence and the limit is back to 10 s, so the cancel is what ends the construction.
    std::thread canceller([&] {
        camera.http().wait_for_requests(2);
        cancel->set();
    });
    EXPECT_THROW(make_device(camera, Credentials(), cancel), Poco::ApplicationException);
    // Joined before the camera and event it references by reference go out of scope.
    canceller.join();
}

TEST(Psia_Device, DefaultSearchReachesPsia)
{
    Fake_Psia_Camera camera;
    Orbisk::Device_Manager manager;
    // Without a chosen interface, the manager's default search still reaches PSIA.
    const auto device =
        manager.create_device(camera.endpoint(), Credentials(), Orbisk::Cancel_Event(), timeout);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->api_name(), "PSIA");
    EXPECT_EQ(device->device_information().serial_number, "SN-0001");
}

} // namespace

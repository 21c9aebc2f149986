// The scripted device: how a script claims a camera in the device manager's
// search, describes it and offers its controls.
#include "drivers/scripted/device.h"

#include "orbisk/device_manager.h"

#include "fake_http_camera.h"
#include "log_capture.h"
#include "temp_dir.h"

#include <gmock/gmock.h>

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

using namespace Orbisk;
using test_support::Answer;
using test_support::Auth_Config;
using test_support::Auth_Scheme;
using test_support::Fake_Http_Camera;
using test_support::Log_Capture;
using test_support::Temp_Dir;
using test_support::write_file;
using testing::Contains;
using testing::HasSubstr;

namespace {

// The password is also checked for below: no log line may contain it.
const Credentials credentials("admin", "s3cret");
const boost::posix_time::time_duration timeout = boost::posix_time::seconds(5);

// Full path of a script in the source tree's test data.
std::string fixture(const std::string& name)
{
    return OBK_SOURCE_DIR "/tests/data/scripts/" + name;
}

// Each test gets a camera that answers "/info" with key=value lines, and a device manager that
// tries the given scripts in order.
class Scripted_Device : public testing::Test {
protected:
    Scripted_Device()
    {
        camera.route("/info", Answer::text("maker=Acme\nmodel=Scripted-1\nfirmware=1.2\nserial=42\n"));
    }

    // Asks the manager for a device from the given script paths, tried in order, against the fake
    // camera's endpoint.
    boost::shared_ptr<Orbisk::Device> create(const std::vector<std::string>& apis)
    {
        return manager.create_device(apis, camera.endpoint(), credentials, Cancel_Event(), timeout);
    }

    // A script of the text in a file of its own.
    std::string script(const std::string& name, const std::string& text)
    {
        // Writes the text to a file of that name in the temporary folder and returns its path.
        const std::string path = folder / name;
        write_file(path, text);
        return path;
    }

    bool logged(int level, const std::string& fragment) const { return capture.contains(level, fragment); }

    Fake_Http_Camera camera;
    Log_Capture capture;
    Device_Manager manager;
    Temp_Dir folder;
};

// The device takes the script's path as its API name and fills the information from the "/info"
// answer, leaving the hardware id empty.
TEST_F(Scripted_Device, a_script_that_claims_the_camera_describes_it_and_offers_what_it_supports)
{
    const auto device = create({fixture("accepting.lua")});
    ASSERT_TRUE(device);
    EXPECT_EQ(device->api_name(), fixture("accepting.lua"));
    const Device_Information information = device->device_information();
    EXPECT_EQ(information.manufacturer, "Acme");
    EXPECT_EQ(information.model, "Scripted-1");
    EXPECT_EQ(information.firmware_version, "1.2");
    EXPECT_EQ(information.serial_number, "42");
    EXPECT_EQ(information.hardware_id, "");
    // A second request for the information must not reach the camera.
    const std::size_t requests = camera.request_count();
    device->device_information();
    EXPECT_EQ(camera.request_count(), requests) << "the information is kept once known";

    ASSERT_TRUE(device->media_control());
    EXPECT_EQ(device->media_control()->video_sources().size(), 1u);
    // Controls the script does not offer come back empty, and the refusal is logged at debug
    // level.
    EXPECT_FALSE(device->imaging_control());
    EXPECT_FALSE(device->ptz_control());
    EXPECT_TRUE(logged(
        Log_Level::debug,
        "Orbisk::Scripting::Device::imaging_control: Runtime exception: Device has no imaging control"));
    // Reboot has no script entry point, so it is expected to throw rather than be passed on.
    EXPECT_THROW(device->reboot(), Poco::NotImplementedException) << "no entry point, no delegation";
}

// A script that refuses, will not compile or raises an error is passed over, and the next script
// claims the camera.
TEST_F(Scripted_Device, the_search_goes_on_past_a_script_that_refuses_fails_or_does_not_load)
{
    // Lua's message, where there is one, is logged once at error level.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"refusing.lua", ""},
        {"broken.lua", "[string \"\"]:4: 'end' expected (to close 'function' at line 2) near '<eof>'"},
        {"failing.lua", "[string \"\"]:3: the camera said something unexpected"},
    };
    for (const auto& c : cases) {
        // The capture is cleared so each case's log is checked on its own.
        capture.clear();
        const auto device = create({fixture(c.first), fixture("accepting.lua")});
        ASSERT_TRUE(device) << c.first;
        EXPECT_EQ(device->api_name(), fixture("accepting.lua"));
        EXPECT_THAT(capture.texts(), Contains("Failed, error message \"Unsupported device\"")) << c.first;
        const std::vector<std::string> errors = capture.texts_at(Log_Level::error);
        if (c.second.empty()) {
            EXPECT_THAT(errors, testing::IsEmpty()) << c.first;
            continue;
        }
        // Exactly one error line, ending with the interpreter's message.
        EXPECT_THAT(errors, testing::ElementsAre(testing::EndsWith(": " + c.second))) << c.first;
    }
}

// Unlike a refusal, a rejected login or a missing script file throws and stops the search.
TEST_F(Scripted_Device, an_authentication_failure_or_a_missing_file_ends_the_search)
{
    Auth_Config auth;
    auth.username = "admin";
    auth.password = "other";
    camera.require_auth(auth);
    EXPECT_THROW(create({fixture("authenticating.lua"), fixture("accepting.lua")}),
                 Poco::Net::NotAuthenticatedException);
    EXPECT_THROW(create({fixture("missing.lua"), fixture("accepting.lua")}), Poco::FileNotFoundException);
    // No log line names the next script, which shows it was never tried.
    for (const std::string& text : capture.texts())
        EXPECT_EQ(text.find("accepting.lua"), std::string::npos) << text;
    for (const std::string& text : capture.texts())
        EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
}

// A return of 1 or of the string 'true', a missing function, and a script whose top level fails
// all count as refusals.
TEST_F(Scripted_Device, only_the_boolean_true_claims_the_camera)
{
    const std::vector<std::pair<std::string, std::string>> refusals{
        {"number.lua", "function supports_device() return 1 end"},
        {"text.lua", "function supports_device() return 'true' end"},
        {"absent.lua", "x = 1"},
        // The device's members of "obk" come after the script's top level.
        {"early.lua", "obk.perform_request({uri = '/info'})"},
    };
    for (const auto& refusal : refusals) {
        capture.clear();
        EXPECT_FALSE(create({script(refusal.first, refusal.second)})) << refusal.first;
        EXPECT_THAT(capture.texts(), Contains("Failed, error message \"Unsupported device\""))
            << refusal.first;
    }
    // No "Calling" line shows that the missing function was never called.
    EXPECT_FALSE(capture.contains("Calling")) << "a missing function is not called";
    // The top-level request of early.lua never reached the camera.
    EXPECT_EQ(camera.request_count(), 0u);
}

// The first call raises an error and gives empty strings, the second returns only a manufacturer,
// and the third is answered from what was kept.
TEST_F(Scripted_Device, information_is_asked_for_until_the_script_names_something)
{
    const auto device = create({script("partial.lua", "function supports_device() return true end\n"
                                                      "asked = 0\n"
                                                      "function device_information()\n"
                                                      "  asked = asked + 1\n"
                                                      "  obk.perform_request({uri = '/asked'})\n"
                                                      "  if asked == 1 then error('not yet') end\n"
                                                      "  return {manufacturer = 'Acme'}\n"
                                                      "end\n")});
    ASSERT_TRUE(device);
    EXPECT_EQ(device->device_information().manufacturer, "") << "a script error gives empty strings";
    EXPECT_TRUE(logged(Log_Level::error, "not yet"));
    const Device_Information information = device->device_information();
    EXPECT_EQ(information.manufacturer, "Acme");
    EXPECT_EQ(information.model, "");
    device->device_information();
    // Two requests in all: one from each of the first two calls, and none from the third.
    EXPECT_EQ(camera.request_count(), 2u) << "a partial answer is kept all the same";
}

// supports_ptz returns nothing, which is not true, so the control is refused; the refusal is not
// kept, and each request calls the script again.
TEST_F(Scripted_Device, a_refused_control_is_asked_for_again)
{
    const auto device = create({script("no-ptz.lua", "function supports_device() return true end\n"
                                                     "asked = 0\n"
                                                     "function supports_ptz()\n"
                                                     "  obk.perform_request({uri = '/ptz'})\n"
                                                     "end\n")});
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->ptz_control());
    EXPECT_FALSE(device->ptz_control());
    // One request to the camera from each of the two calls.
    EXPECT_EQ(camera.request_count(), 2u);
    EXPECT_TRUE(
        logged(Log_Level::debug,
               "Orbisk::Scripting::Device::ptz_control: Runtime exception: Device has no PTZ control"));
}

} // namespace

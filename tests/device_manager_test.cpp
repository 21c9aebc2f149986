#include "orbisk/device_manager.h"
#include "orbisk/scripts_directory.h"

#include "log_capture.h"
#include "temp_dir.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <typeinfo>

using namespace Orbisk;
using test_support::Log_Capture;
using test_support::Temp_Dir;

namespace {

const Endpoint camera("127.0.0.1", 8080);
const Credentials credentials("admin", "s3cret");
const boost::posix_time::time_duration timeout = boost::posix_time::seconds(7);

class Found_Device : public Device {
public:
    explicit Found_Device(std::string api) : api_(std::move(api)) {}
    std::string api_name() override { return api_; }

private:
    std::string api_;
};

std::string address_of(const void* object)
{
    std::ostringstream out;
    out << object;
    return out.str();
}

std::string trying(const std::string& api)
{
    return "Trying " + api + " for endpoint 127.0.0.1:8080...";
}

// A driver that throws whatever raise throws.
Device_Factory failing(const std::function<void()>& raise)
{
    return
        [raise](const std::string&, const Endpoint&, const Credentials&,
                const boost::posix_time::time_duration&, const Cancel_Event&) -> boost::shared_ptr<Device> {
            raise();
            return boost::shared_ptr<Device>();
        };
}

// The arguments a factory was called with.
struct Call {
    std::string api;
    Endpoint endpoint;
    Credentials credentials;
    boost::posix_time::time_duration timeout;
    Cancel_Event cancel;
};

class Device_Manager_Test : public testing::Test {
protected:
    Device_Factory finding(std::vector<Call>& calls)
    {
        return [&calls](const std::string& api, const Endpoint& e, const Credentials& c,
                        const boost::posix_time::time_duration& t, const Cancel_Event& x) {
            calls.push_back(Call{api, e, c, t, x});
            return boost::shared_ptr<Device>(new Found_Device(api));
        };
    }

    boost::shared_ptr<Device> create(const std::vector<std::string>& apis)
    {
        return manager.create_device(apis, camera, credentials, cancel, timeout);
    }

    // The core's lines (the script listing logs under its own source), without the life cycle lines of
    // what the drivers make.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : capture.messages())
            if (message.source.empty() && message.level != Log_Level::trace)
                texts.push_back(message.text);
        return texts;
    }

    std::string prefix() const
    {
        return "Device_Manager[" + address_of(&manager) + "] Orbisk::Device_Manager::create_device: ";
    }

    void TearDown() override
    {
        for (const auto& message : capture.messages())
            EXPECT_EQ(message.text.find(credentials.password), std::string::npos) << message.text;
    }

    Device_Manager manager;
    Log_Capture capture; // after the manager: its construction lines are not wanted here
    Cancel_Event cancel{new Poco::Event};
    std::vector<Call> found_calls;
};

// How create_device treats a failure of the first API's driver.
struct Failure_Case {
    const char* name;
    std::function<void()> raise;
    std::string line; // logged after "Trying"; "PREFIX" stands for the object prefix
    int level;
    bool goes_on;
};

const std::type_info& type_raised(const std::function<void()>& raise)
{
    try {
        raise();
    } catch (const std::exception& e) {
        return typeid(e);
    }
    return typeid(void);
}

void PrintTo(const Failure_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Failures : public Device_Manager_Test, public testing::WithParamInterface<Failure_Case> {};

TEST_P(Failures, are_logged_then_passed_over_or_rethrown_by_class)
{
    const Failure_Case& c = GetParam();
    manager.set_factory("UIC", failing(c.raise));
    manager.set_factory("ONVIF", finding(found_calls));

    std::string expected_line = c.line;
    if (expected_line.compare(0, 6, "PREFIX") == 0)
        expected_line = prefix() + expected_line.substr(6);
    std::vector<std::string> expected{trying("UIC"), expected_line};

    if (c.goes_on) {
        const auto device = create({"UIC", "ONVIF"});
        ASSERT_TRUE(device);
        EXPECT_EQ(device->api_name(), "ONVIF");
        expected.push_back(trying("ONVIF"));
    } else {
        try {
            create({"UIC", "ONVIF"});
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& e) {
            EXPECT_EQ(typeid(e), type_raised(c.raise)) << "rethrown as it was";
        }
        EXPECT_TRUE(found_calls.empty());
    }
    EXPECT_EQ(texts(), expected);
    const auto messages = capture.messages();
    ASSERT_EQ(messages.size(), expected.size());
    EXPECT_EQ(messages[0].level, Log_Level::info);
    EXPECT_EQ(messages[1].level, c.level);
}

INSTANTIATE_TEST_SUITE_P(
    By_Class, Failures,
    testing::Values(
        Failure_Case{"protocol", [] { throw Poco::ProtocolException("Is not a UIC device"); },
                     "Failed, error message \"Is not a UIC device\"", Log_Level::info, true},
        Failure_Case{"protocol_text_escaped",
                     [] { throw Poco::ProtocolException("bad\nTrying PSIA for endpoint x..."); },
                     "Failed, error message \"bad\\nTrying PSIA for endpoint x...\"", Log_Level::info, true},
        Failure_Case{"no_message", [] { throw Poco::Net::NoMessageException("No message received"); },
                     "No response received, error message \"No message received\"", Log_Level::info, true},
        Failure_Case{"server_error", [] { throw Poco::Net::HTTPException("Service Unavailable", 503); },
                     "Server failed, error message \"Service Unavailable\"", Log_Level::info, true},
        Failure_Case{"not_authenticated",
                     [] { throw Poco::Net::NotAuthenticatedException("401 Unauthorized"); },
                     "Not authenticated, error message \"401 Unauthorized\"", Log_Level::info, false},
        Failure_Case{"timeout", [] { throw Poco::TimeoutException("connect timed out"); },
                     "PREFIXException, error message \"Timeout\"", Log_Level::debug, false},
        Failure_Case{"standard", [] { throw std::runtime_error("boom"); },
                     "PREFIXException, error message \"boom\"", Log_Level::debug, false}),
    [](const testing::TestParamInfo<Failure_Case>& info) { return info.param.name; });

TEST_F(Device_Manager_Test, rethrows_the_drivers_exception_itself)
{
    manager.set_factory("Truen",
                        failing([] { throw Poco::Net::NotAuthenticatedException("wrong password"); }));
    try {
        create({"Truen"});
        FAIL();
    } catch (const Poco::Net::NotAuthenticatedException& e) {
        EXPECT_EQ(e.message(), "wrong password");
    }
}

TEST_F(Device_Manager_Test, other_exceptions_pass_without_a_line)
{
    manager.set_factory("LG", failing([] { throw 42; }));
    EXPECT_THROW(create({"LG", "UIC"}), int);
    EXPECT_EQ(texts(), std::vector<std::string>{trying("LG")});
}

TEST_F(Device_Manager_Test, first_accepting_driver_wins_with_the_callers_arguments)
{
    manager.set_factory("Samsung", finding(found_calls));
    manager.set_factory("PSIA", finding(found_calls));
    const auto device = create({"samsung", "PSIA"});
    ASSERT_TRUE(device);
    EXPECT_EQ(device->api_name(), "samsung");
    ASSERT_EQ(found_calls.size(), 1u);
    const Call& call = found_calls[0];
    EXPECT_EQ(call.api, "samsung");
    EXPECT_EQ(call.endpoint, camera);
    EXPECT_EQ(call.credentials.username, "admin");
    EXPECT_EQ(call.credentials.password, "s3cret");
    EXPECT_EQ(call.timeout, timeout);
    EXPECT_EQ(call.cancel, cancel);
    EXPECT_EQ(texts(), std::vector<std::string>{trying("samsung")});
}

TEST_F(Device_Manager_Test, names_ignore_case_and_each_variant_has_its_own_driver)
{
    std::vector<Call> v1_calls, script_calls;
    manager.set_factory("onvifV1", finding(v1_calls));
    manager.set_factory("ONVIF", failing([] { throw Poco::ProtocolException("Is not a ONVIF device"); }));
    manager.set_script_factory(finding(script_calls));
    create({"ONVIFV1"});
    create({"onvif"}); // the ONVIF entry, not a script of that name
    create({"ONVIF2"});
    EXPECT_EQ(v1_calls.size(), 1u);
    ASSERT_EQ(script_calls.size(), 1u);
    EXPECT_EQ(script_calls[0].api, "ONVIF2");
    const std::vector<std::string> expected{
        trying("ONVIFV1"), trying("onvif"), "Failed, error message \"Is not a ONVIF device\"",
        "No device could be created for 127.0.0.1:8080", trying("ONVIF2")};
    EXPECT_EQ(texts(), expected);
    EXPECT_THROW(manager.set_factory("ONVIF2", finding(v1_calls)), Poco::NotFoundException);
}

TEST_F(Device_Manager_Test, every_builtin_failing_ends_in_the_notice_and_no_device)
{
    // No scripts folder: the default list is the built-in APIs alone.
    const std::vector<std::string> builtins = Device_Manager::supported_apis();
    ASSERT_EQ(builtins.size(), 14u);
    // Every driver refuses the camera as a camera of another family would.
    for (const auto& api : builtins) {
        const std::string message = "Is not a " + api + " device";
        manager.set_factory(api, failing([message] { throw Poco::ProtocolException(message); }));
    }
    EXPECT_FALSE(create(builtins));
    std::vector<std::string> expected;
    for (const auto& api : builtins) {
        expected.push_back(trying(api));
        expected.push_back("Failed, error message \"Is not a " + api + " device\"");
    }
    expected.push_back("No device could be created for 127.0.0.1:8080");
    EXPECT_EQ(texts(), expected);
    EXPECT_EQ(capture.messages().back().level, Log_Level::notice);
}

TEST_F(Device_Manager_Test, empty_list_logs_only_the_notice)
{
    EXPECT_FALSE(manager.create_device({}, Endpoint("cam", 0), Credentials(), Cancel_Event(), timeout));
    EXPECT_EQ(texts(), std::vector<std::string>{"No device could be created for cam"});
}

TEST_F(Device_Manager_Test, scripts_end_the_search_when_missing_and_pass_when_unsupported)
{
    Temp_Dir folder;
    const std::string script = folder / "1-camera.lua";
    test_support::write_file(script, "return false");
    const std::string missing = folder / "missing.lua";

    EXPECT_FALSE(create({script}));
    EXPECT_THROW(create({missing, "UIC"}), Poco::FileNotFoundException);
    const std::vector<std::string> expected{trying(script), "Failed, error message \"Unsupported device\"",
                                            "No device could be created for 127.0.0.1:8080", trying(missing),
                                            prefix() + "Exception, error message \"File not found\""};
    EXPECT_EQ(texts(), expected);
}

TEST_F(Device_Manager_Test, without_names_tries_the_supported_apis)
{
    Temp_Dir folder;
    test_support::write_file(folder / "5-probe.lua", "");
    Scripting::set_scripts_directory(folder.path());
    capture.clear();
    std::vector<Call> calls;
    for (const auto& api : {"Hunt", "Edimax", "PSIA"})
        manager.set_factory(api,
                            [&calls](const std::string& name, const Endpoint&, const Credentials&,
                                     const boost::posix_time::time_duration&,
                                     const Cancel_Event&) -> boost::shared_ptr<Device> {
                                calls.push_back(Call{name, {}, {}, {}, {}});
                                throw Poco::ProtocolException("not this one");
                            });
    // The built drivers would talk to the address; they stand aside here.
    for (const auto& api :
         {"LG", "MOBOTIX", "Panasonic i-Pro", "PocketNet", "Samsung", "TRENDnet", "Truen", "UIC"})
        manager.set_factory(api, failing([] { throw Poco::ProtocolException("Is not this device"); }));
    EXPECT_FALSE(manager.create_device(camera, credentials, cancel, timeout));
    Scripting::set_scripts_directory("");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].api, "Hunt");
    EXPECT_EQ(calls[1].api, "Edimax");
    EXPECT_EQ(calls[2].api, "PSIA");
    const auto lines = texts();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], trying(folder / "5-probe.lua")); // the script right after Hunt
}

TEST(Supported_Apis, hunt_then_scripts_then_the_builtin_families)
{
    Temp_Dir folder;
    for (const char* name : {"20-b.lua", "10-a.lua", "x.lua"})
        test_support::write_file(folder / name, "");
    Scripting::set_scripts_directory(folder.path());
    const auto apis = Device_Manager::supported_apis();
    Scripting::set_scripts_directory("");
    const std::vector<std::string> expected{"Hunt",
                                            folder / "10-a.lua",
                                            folder / "20-b.lua",
                                            "Edimax",
                                            "LG",
                                            "MOBOTIX",
                                            "Panasonic i-Pro",
                                            "PocketNet",
                                            "Samsung",
                                            "TRENDnet",
                                            "Truen",
                                            "UIC",
                                            "ONVIF",
                                            "ONVIFv1",
                                            "ONVIFv2",
                                            "PSIA"};
    EXPECT_EQ(apis, expected);
}

class Silent_Listener : public Discovery_Listener {
public:
    int calls = 0;
    void on_found(const Endpoint&, const Endpoint_Information&) override { ++calls; }
    void on_lost(const Endpoint&) override { ++calls; }
};

TEST(Device_Manager_Lifecycle, logs_construction_and_destruction_and_discovers_nothing)
{
    Log_Capture capture;
    std::string address;
    Silent_Listener listener;
    {
        Device_Manager manager;
        address = address_of(&manager);
        manager.start_discovery(listener);
        manager.start_discovery(
            [&listener](const Endpoint&, const Endpoint_Information&) { ++listener.calls; });
        manager.stop_discovery();
    }
    EXPECT_EQ(listener.calls, 0);
    const std::vector<Log_Message> expected{
        Log_Message(Log_Level::trace, "",
                    "Device_Manager[" + address + "] Orbisk::Device_Manager::Device_Manager: Initializing"),
        Log_Message(Log_Level::info, "", "Creating finders..."),
        Log_Message(Log_Level::trace, "",
                    "Device_Manager[" + address + "] Orbisk::Device_Manager::~Device_Manager: Finalizing")};
    EXPECT_EQ(capture.messages(), expected);
}

} // namespace

#ifndef OBK_TESTS_CGI_CAMERA_H
#define OBK_TESTS_CGI_CAMERA_H

// A camera of one HTTP-CGI family for its driver's tests: the fake HTTP camera answering from the canned
// answers in tests/data/cgi/<family>, and the raw request targets the driver sent; the tables and fixtures
// that the drivers' tests share.

#include "answer_reader.h"
#include "fake_http_camera.h"

#include "orbisk/device.h"
#include "orbisk/media_control.h"

#include <Poco/Event.h>
#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cgi_test {

// The list's pairs in order, for comparing what a parser stored.
inline std::vector<std::pair<std::string, std::string>> pairs_of(const Orbisk::Property_List& list)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Orbisk::Property& property : list)
        pairs.emplace_back(property.name, property.value);
    return pairs;
}

inline std::string data_path(const std::string& family, const std::string& name)
{
    return std::string(OBK_SOURCE_DIR) + "/tests/data/cgi/" + family + "/" + name;
}

template <class Device> struct Vendor_Camera {
    test_support::Fake_Http_Camera http;

    // An empty manifest name leaves every target to the fallback (404).
    Vendor_Camera(const std::string& family, const std::string& manifest)
    {
        if (!manifest.empty())
            http.load_routes(data_path(family, manifest));
    }

    boost::shared_ptr<Device> device(const Orbisk::Credentials& credentials = {})
    {
        return boost::make_shared<Device>(http.endpoint(), credentials, boost::posix_time::seconds(10),
                                          boost::shared_ptr<Poco::Event>());
    }

    // The request targets from the first'th request on, in order.
    std::vector<std::string> targets(std::size_t first = 0) const
    {
        std::vector<std::string> targets;
        const auto requests = http.requests();
        for (std::size_t i = first; i < requests.size(); ++i)
            targets.push_back(requests[i].target);
        return targets;
    }
};

// An operation of a control or device and the exact targets, in order, it must send.
template <class Operand> struct Request_Case {
    const char* name;
    std::function<void(Operand&)> operation;
    std::vector<std::string> targets;
};

// Makes the camera's device, runs the case's operation on it and expects exactly the case's targets, in
// order, after those of making it.
template <class Camera> void expect_device_targets(Camera& camera, const Request_Case<Orbisk::Device>& c)
{
    const boost::shared_ptr<Orbisk::Device> device = camera.device();
    const std::size_t before = camera.http.request_count();
    c.operation(*device);
    EXPECT_EQ(camera.targets(before), c.targets);
}

// The system log is the camera's text, a kind of log other than the system and access logs is empty, and
// the access log is not supported (Poco::NotImplementedException with the vendor's message).
inline void expect_only_the_system_log(Orbisk::Device& device, const std::string& text,
                                       const std::string& access_refusal)
{
    EXPECT_EQ(device.log_files(Orbisk::Log_Kind::system), text);
    EXPECT_EQ(device.log_files(static_cast<Orbisk::Log_Kind>(3)), "");
    try {
        device.log_files(Orbisk::Log_Kind::access);
        ADD_FAILURE() << "no exception";
    } catch (const Poco::NotImplementedException& e) {
        EXPECT_EQ(e.message(), access_refusal);
    }
}

// Each field of the information is the expected one, compared field by field so that a failure names it.
inline void expect_information(const Orbisk::Device_Information& information,
                               const Orbisk::Device_Information& expected)
{
    EXPECT_EQ(information.manufacturer, expected.manufacturer);
    EXPECT_EQ(information.model, expected.model);
    EXPECT_EQ(information.firmware_version, expected.firmware_version);
    EXPECT_EQ(information.serial_number, expected.serial_number);
    EXPECT_EQ(information.hardware_id, expected.hardware_id);
}

// Names the instances of a parameterised test after their cases' names.
struct Case_Name {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};

// Each getter of the device gives a control, and the same one every time.
inline void expect_each_getter_returns_the_same_control(Orbisk::Device& device)
{
    ASSERT_TRUE(device.imaging_control());
    ASSERT_TRUE(device.media_control());
    ASSERT_TRUE(device.ptz_control());
    EXPECT_EQ(device.imaging_control(), device.imaging_control());
    EXPECT_EQ(device.media_control(), device.media_control());
    EXPECT_EQ(device.ptz_control(), device.ptz_control());
}

// One control of a camera of the family, made after the camera's canned answers, every other target
// answered with the fallback ("OK" unless the vendor's test says otherwise); sent() gives the targets from
// then on.
template <class Camera, class Control> class Control_Test : public testing::Test {
public:
    using Control_Type = Control;

protected:
    using Getter = boost::shared_ptr<Control> (Orbisk::Device::*)();

    explicit Control_Test(Getter getter, test_support::Answer fallback = test_support::Answer::text("OK\n"))
        : getter_(getter), fallback_(std::move(fallback))
    {
    }

    void SetUp() override
    {
        camera.http.set_fallback(fallback_);
        control = ((*camera.device()).*getter_)();
        ASSERT_TRUE(control);
        before = camera.http.request_count();
    }

    std::vector<std::string> sent() const { return camera.targets(before); }

    Camera camera;
    boost::shared_ptr<Control> control;
    std::size_t before = 0;

private:
    Getter getter_;
    test_support::Answer fallback_;
};

// A table of a control's operations, each with the exact targets it must send in order, run on the vendor's
// Control_Test fixture: the vendor's TEST_P calls expect_exact_targets() and its instantiation lists only
// its own rows.
template <class Fixture>
class Request_Table : public Fixture,
                      public testing::WithParamInterface<Request_Case<typename Fixture::Control_Type>> {
protected:
    void expect_exact_targets()
    {
        this->GetParam().operation(*this->control);
        EXPECT_EQ(this->sent(), this->GetParam().targets);
    }
};

// A video encoder configuration to select and the one target the selection must send.
struct Selection_Case {
    const char* name;
    Orbisk::Video_Encoder_Config config;
    const char* target;
};

// A table of selections run on the vendor's media Control_Test fixture: the vendor's TEST_P calls
// expect_the_target() and its instantiation lists only its own rows.
template <class Fixture>
class Selection_Table : public Fixture, public testing::WithParamInterface<Selection_Case> {
protected:
    void expect_the_target()
    {
        this->control->select_video_encoder_config(this->GetParam().config);
        EXPECT_EQ(this->sent(), std::vector<std::string>{this->GetParam().target});
    }
};

} // namespace cgi_test

#endif

/*
 * Tests recognition and the device level of the UIC driver. A recognition table pairs canned route
 * files, or changes to the fake HTTP camera, with the expected outcome and log text. Other tests
 * check that the cache groups are read once in a fixed order, that device information comes from
 * that cache, the targets for reset, reboot and the system log, and when a PTZ control exists.
 */
#include "uic_camera.h"

#include "cgi_recognition.h"

#include "drivers/uic/device.h"

#include "log_capture.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orbisk;
using test_support::Answer;
using test_support::Auth_Scheme;
using test_support::Log_Capture;
using uic_test::cache_targets;
using uic_test::param_target;
using uic_test::UIC_Camera;

// --- recognition ---------------------------------------------------------------------------

using test_support::as_canned;
using test_support::Recognition_Case;
using Outcome = test_support::Recognition;

// Each case names a route manifest for the fake camera and a tune step applied to it before the
// device is created.
class Recognition : public testing::TestWithParam<Recognition_Case> {};

TEST_P(Recognition, accepts_its_family_and_names_why_not_otherwise)
{
    const Recognition_Case& c = GetParam();
    Log_Capture capture;
    UIC_Camera camera(c.manifest);
    c.tune(camera.http);
    test_support::expect_recognition([&] { camera.device(); }, c, &capture);
}

// An API version line makes a camera accepted whatever its brand. A brand without a version is
// still accepted, as "Unknown API version". A 403 on the first group reports the unexpected
// response, a failure line makes recognition fail, and a 400 marks the request itself as invalid.
INSTANTIATE_TEST_SUITE_P(
    Uic, Recognition,
    testing::Values(
        Recognition_Case{"api_version", "uic.routes", as_canned, Outcome::accepted, "Alinking API version 3"},
        Recognition_Case{"api_version_whatever_the_brand", "version_only.routes", as_canned,
                         Outcome::accepted, "Alinking API version 3"},
        Recognition_Case{"brand_and_type_in_other_case_with_crlf_lines", "brand_only.routes", as_canned,
                         Outcome::accepted, "Unknown API version"},
        Recognition_Case{"other_brand", "other_brand.routes", as_canned, Outcome::other_family,
                         "Protocol error: Is not a UIC device"},
        Recognition_Case{"no_parameter_cgi", "", as_canned, Outcome::other_family,
                         "Protocol error: Is not a UIC device"},
        Recognition_Case{
            "forbidden", "",
            [](test_support::Fake_Http_Camera& http) { http.set_fallback(Answer::with_status(403)); },
            Outcome::other_family,
            "Protocol error: Unexpected response: /param.cgi?action=list&group=Brand.*"},
        Recognition_Case{"html_page", "html.routes", as_canned, Outcome::other_family,
                         "Protocol error: Unexpected UIC response line: <html><body>Camera</body></html>"},
        // Every group refused: the cache stays empty, which no UIC camera gives.
        Recognition_Case{"every_group_refused", "uic.routes",
                         test_support::refuse_anonymous(Auth_Scheme::basic), Outcome::other_family,
                         "Protocol error: Is not a UIC device"},
        Recognition_Case{"failure_line", "failure.routes", as_canned, Outcome::failed,
                         "Runtime exception: Request failed: group unknown"},
        Recognition_Case{
            "malformed_request", "",
            [](test_support::Fake_Http_Camera& http) { http.set_fallback(Answer::with_status(400)); },
            Outcome::invalid_request}),
    cgi_test::Case_Name());

TEST(Uic_Device, reads_the_cache_groups_once_in_order)
{
    UIC_Camera camera;
    auto device = camera.device();
    // Neither call sends a request after creation, so the targets stay exactly the cache groups in
    // their order.
    device->device_information();
    device->ptz_control();
    EXPECT_EQ(camera.targets(), cache_targets());
}

TEST(Uic_Device, skips_a_refused_group_and_reads_the_others)
{
    UIC_Camera camera;
    // The 401 on the drivers group does not stop the other groups from being read. Under the
    // default routes it does leave the device without a PTZ control.
    camera.http.route(param_target("PTZ.Drivers.*"), Answer::with_status(401));
    auto device = camera.device();
    EXPECT_EQ(camera.targets(), cache_targets());
    EXPECT_FALSE(device->ptz_control());
}

TEST(Uic_Device, information_comes_from_the_cache)
{
    UIC_Camera camera;
    const Device_Information information = camera.device()->device_information();
    // All five fields are read from the groups cached at creation.
    cgi_test::expect_information(information, {"Alinking", "Model-1", "1.0.2", "0001", "7"});
    EXPECT_EQ(camera.device()->api_name(), "UIC");
}

TEST(Uic_Device, a_missing_property_reads_empty)
{
    UIC_Camera camera("brand_only.routes");
    const Device_Information information = camera.device()->device_information();
    // brand_only.routes has no firmware property, so that field reads as an empty string rather
    // than throwing.
    EXPECT_EQ(information.model, "Model-2");
    EXPECT_EQ(information.firmware_version, "");
}

// --- operations -> requests ----------------------------------------------------------------

using Request_Case = cgi_test::Request_Case<Orbisk::Device>;

class Device_Requests : public testing::TestWithParam<Request_Case> {};

TEST_P(Device_Requests, send_exactly_these_targets)
{
    UIC_Camera camera;
    // Every target gets "OK\n", so each case checks only which targets were sent.
    camera.http.set_fallback(Answer::text("OK\n"));
    cgi_test::expect_device_targets(camera, GetParam());
}

// Hard and soft reset go to different CGIs, and reboot and the system log have one target each. A
// mode or log kind cast from 3, which is none of the values named here, sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Uic, Device_Requests,
    testing::Values(
        Request_Case{"hard_reset",
                     [](Device& d) { d.reset_to_factory_defaults(Reset_Mode::hard); },
                     {"/hardfactorydefault.cgi"}},
        Request_Case{"soft_reset",
                     [](Device& d) { d.reset_to_factory_defaults(Reset_Mode::soft); },
                     {"/factorydefault.cgi"}},
        Request_Case{"other_reset_sends_nothing",
                     [](Device& d) { d.reset_to_factory_defaults(static_cast<Reset_Mode>(3)); },
                     {}},
        Request_Case{"reboot", [](Device& d) { d.reboot(); }, {"/restart.cgi"}},
        Request_Case{"system_log", [](Device& d) { d.log_files(Log_Kind::system); }, {"/systemlog.cgi"}},
        Request_Case{
            "other_log_sends_nothing", [](Device& d) { d.log_files(static_cast<Log_Kind>(3)); }, {}}),
    cgi_test::Case_Name());

TEST(Uic_Device, system_log_is_the_cameras_text_and_the_access_log_unsupported)
{
    UIC_Camera camera;
    cgi_test::expect_only_the_system_log(*camera.device(), "Line 1 of the log\nLine 2 of the log\n",
                                         "Access log retrieval is not supported");
}

// --- controls --------------------------------------------------------------------------------

TEST(Uic_Device, each_getter_returns_the_same_control)
{
    UIC_Camera camera;
    auto device = camera.device();
    cgi_test::expect_each_getter_returns_the_same_control(*device);
}

TEST(Uic_Device, ptz_needs_the_ptz_property_or_a_d0_driver)
{
    UIC_Camera without("brand_only.routes");
    auto device = without.device();
    EXPECT_FALSE(device->ptz_control());
    // Asking a second time still gives no control.
    EXPECT_FALSE(device->ptz_control());

    UIC_Camera flagged("version_only.routes");
    // With version_only.routes, the property PTZ.PTZ="yes" is enough to give a PTZ control.
    flagged.http.route(
        param_target("Properties.*"),
        Answer::text("root.Properties.API.HTTP.Version=\"3\"\nroot.Properties.PTZ.PTZ=\"yes\"\n"));
    EXPECT_TRUE(flagged.device()->ptz_control());
}

TEST(Uic_Device, a_control_outlives_the_device)
{
    UIC_Camera camera;
    // The device returned by camera.device() is a temporary that ends with this statement. The
    // control keeps working without it and still reports its one node.
    boost::shared_ptr<Orbisk::PTZ_Control> ptz = camera.device()->ptz_control();
    ASSERT_TRUE(ptz);
    EXPECT_EQ(ptz->nodes().size(), 1u);
}

} // namespace

/*
 * Tests PocketNet device recognition, the property cache read when a device is built, device
 * information, the control getters and the unsupported operations. Recognition cases pair a route
 * manifest with a function that adjusts the fake HTTP answers and an expected outcome.
 * expect_recognition checks either the api name or the rejection text "Is not a 3S IP camera". The
 * cache tests compare recorded targets with cache_targets() to show that groups are read once, in
 * order, and that reading stops at the first failing group.
 */
#include "pocketnet_camera.h"

#include "cgi_recognition.h"

#include "log_capture.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orbisk;
using pocketnet_test::cache_targets;
using pocketnet_test::data_path;
using pocketnet_test::param_target;
using pocketnet_test::PocketNet_Camera;
using test_support::Answer;
using test_support::Recognition;
using test_support::Recognition_Case;

// --- recognition ---------------------------------------------------------------------------

std::function<void(test_support::Fake_Http_Camera&)> brand_answer(const char* file)
{
    // The file name pointer is captured by value. This relies on callers passing string literals,
    // which outlive the lambda.
    return [file](test_support::Fake_Http_Camera& http) {
        http.route(param_target("Brand"), Answer::from_file(data_path(file)));
    };
}

class Recognition_Test : public testing::TestWithParam<Recognition_Case> {};

TEST_P(Recognition_Test, accepts_a_3s_ip_camera_only)
{
    PocketNet_Camera camera(GetParam().manifest);
    GetParam().tune(camera.http);
    test_support::expect_recognition([&] { EXPECT_EQ(camera.device()->api_name(), "PocketNet"); },
                                     GetParam().outcome, "Is not a 3S IP camera");
}

INSTANTIATE_TEST_SUITE_P(
    PocketNet, Recognition_Test,
    testing::Values(Recognition_Case{"brand_and_type", "pocketnet.routes", test_support::as_canned,
                                     Recognition::accepted},
                    Recognition_Case{"other_letter_case_unquoted_crlf", "bare.routes",
                                     test_support::as_canned, Recognition::accepted},
                    Recognition_Case{"other_product_type", "pocketnet.routes",
                                     brand_answer("brand_other_type.txt"), Recognition::other_family},
                    Recognition_Case{"no_product_type", "pocketnet.routes",
                                     brand_answer("brand_without_type.txt"), Recognition::other_family},
                    Recognition_Case{"no_parameter_cgi", "", test_support::as_canned,
                                     Recognition::other_family},
                    Recognition_Case{"refused", "pocketnet.routes",
                                     test_support::refuse_anonymous(test_support::Auth_Scheme::digest),
                                     Recognition::not_authenticated}),
    cgi_test::Case_Name());

// --- the property cache ----------------------------------------------------------------------

TEST(PocketNet_Device, reads_the_cache_groups_once_in_order)
{
    // The default manifest serves every cache group.
    PocketNet_Camera camera;
    auto device = camera.device();
    device->device_information();
    device->imaging_control();
    device->ptz_control();
    // Three getters after construction add no requests beyond the cache targets, so the cache is
    // read only once.
    EXPECT_EQ(camera.targets(), cache_targets());
}

TEST(PocketNet_Device, a_failing_group_ends_the_constructor_with_its_failure)
{
    PocketNet_Camera camera;
    // A 401 on the Firmware group makes the device constructor throw NotAuthenticatedException.
    camera.http.route(param_target("Properties.Firmware"), Answer::with_status(401));
    EXPECT_THROW(camera.device(), Poco::Net::NotAuthenticatedException);
    const std::vector<std::string> all = cache_targets();
    // Only the first five cache targets are sent, so no group after the failing one is requested.
    EXPECT_EQ(camera.targets(), std::vector<std::string>(all.begin(), all.begin() + 5));
}

TEST(PocketNet_Client, keeps_the_groups_read_before_a_failure_and_reads_no_more)
{
    PocketNet_Camera camera;
    camera.http.route(param_target("Properties.Audio"), Answer::with_status(500));
    auto client = camera.client();
    // The 500 on the Audio group fails the first properties() call.
    EXPECT_ANY_THROW(client->properties());
    const std::size_t sent = camera.http.request_count();
    // A second call returns the groups already read, such as Brand, without retrying. The request
    // count stays the same and later groups stay absent.
    EXPECT_EQ(client->properties().get("Brand.Brand"), "3S");
    EXPECT_FALSE(client->properties().has("Properties.Image.Format"));
    EXPECT_EQ(camera.http.request_count(), sent);
}

// --- information and controls ------------------------------------------------------------------

TEST(PocketNet_Device, information_comes_from_the_cache)
{
    PocketNet_Camera camera;
    const Device_Information information = camera.device()->device_information();
    // Every expected value comes from the default manifest's cache. The fourth field is expected
    // to be empty.
    cgi_test::expect_information(information, {"3S", "N1031", "2.1.0", "", "B"});
}

TEST(PocketNet_Device, information_needs_the_firmware_version)
{
    PocketNet_Camera camera("bare.routes");
    auto device = camera.device();
    try {
        device->device_information();
        FAIL() << "no exception";
    } catch (const Poco::NotFoundException& e) {
        // rfind at position 0 returning 0 checks that the message starts with "Value not found".
        EXPECT_EQ(e.message().rfind("Value not found", 0), 0u) << e.message();
    }
}

TEST(PocketNet_Device, each_getter_returns_the_same_control)
{
    PocketNet_Camera camera;
    auto device = camera.device();
    cgi_test::expect_each_getter_returns_the_same_control(*device);
}

TEST(PocketNet_Device, imaging_needs_the_tv_standard_and_ptz_its_flag)
{
    PocketNet_Camera camera("bare.routes");
    auto device = camera.device();
    // The loop runs twice so that a missing control stays missing on a repeated call.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(device->imaging_control());
        EXPECT_FALSE(device->ptz_control());
    }
    // Media control does not depend on the values that bare.routes lacks.
    EXPECT_TRUE(device->media_control());
}

TEST(PocketNet_Device, unsupported_operations_keep_their_defaults)
{
    PocketNet_Camera camera;
    auto device = camera.device();
    // Each of these operations throws NotImplementedException.
    EXPECT_THROW(device->reset_to_factory_defaults(Reset_Mode::hard), Poco::NotImplementedException);
    EXPECT_THROW(device->reboot(), Poco::NotImplementedException);
    EXPECT_THROW(device->log_files(Log_Kind::system), Poco::NotImplementedException);
}

} // namespace

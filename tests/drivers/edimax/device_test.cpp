#include "edimax_camera.h"

#include "cgi_recognition.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orbisk;
using edimax_test::cache_targets;
using edimax_test::data_path;
using edimax_test::Edimax_Camera;
using edimax_test::param_target;
using test_support::Answer;
using test_support::Recognition;
using test_support::Recognition_Case;

// --- recognition ---------------------------------------------------------------------------

class Recognition_Test : public testing::TestWithParam<Recognition_Case> {};

TEST_P(Recognition_Test, accepts_an_edimax_network_camera_only)
{
    Edimax_Camera camera(GetParam().manifest);
    GetParam().tune(camera.http);
    test_support::expect_recognition([&] { EXPECT_EQ(camera.device()->api_name(), "Edimax"); },
                                     GetParam().outcome, "Is not an Edimax IP camera");
}

INSTANTIATE_TEST_SUITE_P(
    Edimax, Recognition_Test,
    testing::Values(
        Recognition_Case{"root_prefix", "edimax.routes", test_support::as_canned, Recognition::accepted},
        Recognition_Case{"other_letter_case_crlf", "bare.routes", test_support::as_canned,
                         Recognition::accepted},
        Recognition_Case{"other_product_type", "edimax.routes",
                         [](test_support::Fake_Http_Camera& http) {
                             http.route(param_target("Brand"),
                                        Answer::from_file(data_path("brand_other_type.txt")));
                         },
                         Recognition::other_family},
        Recognition_Case{"no_parameter_cgi", "", test_support::as_canned, Recognition::other_family},
        // A refusal of any of the groups ends the search, the last one too.
        Recognition_Case{"refused_ptz_group", "edimax.routes",
                         [](test_support::Fake_Http_Camera& http) {
                             http.route(param_target("Properties.PTZ.PTZ"), Answer::with_status(401));
                         },
                         Recognition::not_authenticated}),
    cgi_test::Case_Name());

TEST(Edimax_Device, reads_the_cache_groups_once_in_order)
{
    Edimax_Camera camera;
    auto device = camera.device();
    device->device_information();
    device->ptz_control();
    device->media_control();
    EXPECT_EQ(camera.targets(), cache_targets());
}

TEST(Edimax_Device, information_comes_from_the_cache)
{
    Edimax_Camera camera;
    const Device_Information information = camera.device()->device_information();
    cgi_test::expect_information(information, {"Edimax", "IC-3140W", "1.12", "74:DA:38:00:00:01", ""});

    Edimax_Camera bare("bare.routes");
    const Device_Information empty = bare.device()->device_information();
    EXPECT_EQ(empty.manufacturer, "EDIMAX");
    EXPECT_EQ(empty.model, "");
    EXPECT_EQ(empty.firmware_version, "");
    EXPECT_EQ(empty.serial_number, "");
}

TEST(Edimax_Device, each_getter_returns_the_same_control)
{
    Edimax_Camera camera;
    auto device = camera.device();
    cgi_test::expect_each_getter_returns_the_same_control(*device);
    EXPECT_THROW(device->reboot(), Poco::NotImplementedException);
}

TEST(Edimax_Device, ptz_needs_a_true_ptz_property)
{
    struct Case {
        const char* answer;
        bool ptz;
    };
    for (const Case& c : {Case{"", false}, Case{"Properties.PTZ.PTZ=\n", false},
                          Case{"Properties.PTZ.PTZ=0\n", false}, Case{"Properties.PTZ.PTZ=Disable\n", false},
                          Case{"Properties.PTZ.PTZ=FALSE\n", false}, Case{"Properties.PTZ.PTZ=off\n", false},
                          Case{"Properties.PTZ.PTZ=1\n", true}, Case{"Properties.PTZ.PTZ=yes\n", true}}) {
        Edimax_Camera camera;
        camera.http.route(param_target("Properties.PTZ.PTZ"), Answer::text(c.answer));
        auto device = camera.device();
        EXPECT_EQ(static_cast<bool>(device->ptz_control()), c.ptz) << c.answer;
        EXPECT_EQ(static_cast<bool>(device->ptz_control()), c.ptz) << c.answer;
        EXPECT_TRUE(device->imaging_control());
    }
}

} // namespace

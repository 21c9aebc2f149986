/*
 * Checks how a MOBOTIX device is recognised and what it offers. Recognition sends one request, the
 * general section's list, and accepts the camera only when that answer holds a list of image
 * sizes. A size without a list, a missing section or an empty answer mean another family, and a
 * 401 means not authenticated. Once made, the device logs those sizes, names only its maker and
 * returns one cached instance of each control. Reboot, factory reset and log files throw
 * NotImplementedException without a request.
 */
#include "mobotix_camera.h"

#include "cgi_recognition.h"
#include "log_capture.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orbisk;
using mobotix_test::list_target;
using mobotix_test::MOBOTIX_Camera;
using test_support::Answer;
using test_support::as_canned;
using test_support::Log_Capture;
using test_support::Recognition_Case;

// --- recognition ---------------------------------------------------------------------------

class Recognition : public testing::TestWithParam<test_support::Recognition_Case> {};

TEST_P(Recognition, needs_the_list_of_image_sizes)
{
    // Each case loads its own route manifest and then lets tune change the fake HTTP camera before
    // recognition runs.
    MOBOTIX_Camera camera(GetParam().manifest);
    GetParam().tune(camera.http);
    test_support::expect_recognition([&] { camera.device(); }, GetParam().outcome, "Is not a MOBOTIX device");
    // Whatever the outcome, the general section's list is the only request.
    EXPECT_EQ(camera.targets(), std::vector<std::string>{list_target("general")});
}

INSTANTIATE_TEST_SUITE_P(Mobotix, Recognition,
                         testing::Values(Recognition_Case{"sizes_listed", "mobotix.routes", as_canned,
                                                          test_support::Recognition::accepted},
                                         Recognition_Case{"size_without_list", "without_sizes.routes",
                                                          as_canned, test_support::Recognition::other_family},
                                         Recognition_Case{"no_section_cgi", "", as_canned,
                                                          test_support::Recognition::other_family},
                                         Recognition_Case{"an_empty_answer", "",
                                                          [](test_support::Fake_Http_Camera& http) {
                                                              http.set_fallback(Answer::text(""));
                                                          },
                                                          test_support::Recognition::other_family},
                                         Recognition_Case{"refused", "",
                                                          [](test_support::Fake_Http_Camera& http) {
                                                              http.set_fallback(Answer::with_status(401));
                                                          },
                                                          test_support::Recognition::not_authenticated}),
                         test_support::recognition_case_name);

TEST(Mobotix_Device, logs_the_sizes_it_recognised_the_camera_by)
{
    Log_Capture capture;
    MOBOTIX_Camera camera;
    camera.device();
    // The logged text is the comma-joined size list that recognition found.
    EXPECT_TRUE(capture.contains("Supported resolutions \"160x120,320x240,640x480\""));
}

TEST(Mobotix_Device, information_names_only_the_maker)
{
    MOBOTIX_Camera camera;
    auto device = camera.device();
    const Device_Information information = device->device_information();
    // Only the manufacturer is filled; the other four fields are empty.
    cgi_test::expect_information(information, {"MOBOTIX", "", "", "", ""});
    EXPECT_EQ(device->api_name(), "MOBOTIX");
}

TEST(Mobotix_Device, every_camera_has_the_three_controls_each_made_once)
{
    MOBOTIX_Camera camera;
    // The empty fallback lets the media control's MJPEG switch succeed while the controls are
    // made.
    camera.http.set_fallback(Answer::text(""));
    auto device = camera.device();
    cgi_test::expect_each_getter_returns_the_same_control(*device);
    // The cache was read once; the media control switched MJPEG streaming on once.
    EXPECT_EQ(camera.targets(),
              (std::vector<std::string>{list_target("general"),
                                        "/control/control?set&section=jpeg&motionjpeg=enable"}));
}

TEST(Mobotix_Device, unsupported_operations_keep_their_defaults)
{
    MOBOTIX_Camera camera;
    auto device = camera.device();
    // Counted after the device exists, so any request from the unsupported calls would show.
    const std::size_t before = camera.http.request_count();
    EXPECT_THROW(device->reboot(), Poco::NotImplementedException);
    EXPECT_THROW(device->reset_to_factory_defaults(Reset_Mode::hard), Poco::NotImplementedException);
    EXPECT_THROW(device->log_files(Log_Kind::system), Poco::NotImplementedException);
    EXPECT_EQ(camera.http.request_count(), before);
}

} // namespace

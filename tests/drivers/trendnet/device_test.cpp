/*
 * Checks how the TRENDnet driver recognises a camera and builds its device, against a fake HTTP
 * camera whose param.cgi targets answer from canned files. Each recognition case changes some of
 * the fake's routes before the device is made. It then expects the device to be accepted, refused
 * as another family with the given message, or refused for its credentials. The device tests check
 * several things: construction reads the groups listed by cache_targets once and in order,
 * information comes from that cache, and the Hardware group's answer decides which controls exist.
 */
#include "trendnet_camera.h"

#include "cgi_recognition.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orbisk;
using cgi_test::data_path;
using test_support::Answer;
using test_support::Auth_Scheme;
using trendnet_test::cache_targets;
using trendnet_test::param_target;
using trendnet_test::TRENDnet_Camera;

// Loads a reply from the trendnet data directory, so a case can swap one group's answer for a file
// while the other default routes stay.
Answer canned(const std::string& file)
{
    return Answer::from_file(data_path("trendnet", file));
}

// --- recognition ---------------------------------------------------------------------------

using test_support::as_canned;
using test_support::Recognition;
using test_support::Recognition_Case;

// Returns a tuning step that replaces only the General group's answer. The file pointer is
// captured by value, so it must outlive the case, which the string literals used here do.
std::function<void(test_support::Fake_Http_Camera&)> general(const char* file)
{
    return
        [file](test_support::Fake_Http_Camera& http) { http.route(param_target("General"), canned(file)); };
}

class TRENDnet_Recognition : public testing::TestWithParam<Recognition_Case> {};

TEST_P(TRENDnet_Recognition, accepts_network_cameras_and_names_why_not_otherwise)
{
    const Recognition_Case& c = GetParam();
    TRENDnet_Camera camera(c.manifest);
    // Tuning runs before device() is called, so recognition already sees the altered answers.
    c.tune(camera.http);
    test_support::expect_recognition([&] { camera.device(); }, c);
}

INSTANTIATE_TEST_SUITE_P(
    TRENDnet, TRENDnet_Recognition,
    testing::Values(
        Recognition_Case{"network_camera", "trendnet.routes", as_canned, Recognition::accepted},
        Recognition_Case{"quoted_in_other_case", "trendnet.routes", general("general_quoted.txt"),
                         Recognition::accepted},
        Recognition_Case{"video_server", "trendnet.routes", general("general_video_server.txt"),
                         Recognition::other_family, "Protocol error: Unsupported product type: Video Server"},
        Recognition_Case{"product_type_with_control_characters", "trendnet.routes",
                         [](test_support::Fake_Http_Camera& http) {
                             // The escape byte in the product type is expected back in the message
                             // as the literal text \x1b. Control characters from a camera's answer
                             // are therefore shown as visible text, not passed through raw.
                             http.route(param_target("General"), Answer::text("ProdType=Cam\x1b[2J\n"));
                         },
                         Recognition::other_family, "Protocol error: Unsupported product type: Cam\\x1b[2J"},
        Recognition_Case{"no_product_type", "trendnet.routes", general("general_no_type.txt"),
                         Recognition::other_family, "Protocol error: Is not a TRENDnet device"},
        Recognition_Case{"no_parameter_cgi", "", as_canned, Recognition::other_family,
                         "Protocol error: Is not a TRENDnet device"},
        Recognition_Case{"a_later_group_missing", "trendnet.routes",
                         [](test_support::Fake_Http_Camera& http) {
                             // Recognition reads more than the General group. A 404 on System.Info
                             // still yields "Is not a TRENDnet device" rather than raising the
                             // HTTP error.
                             http.route(param_target("System.Info"), Answer::with_status(404));
                         },
                         Recognition::other_family, "Protocol error: Is not a TRENDnet device"},
        Recognition_Case{"credentials_refused", "trendnet.routes",
                         test_support::refuse_anonymous(Auth_Scheme::digest),
                         Recognition::not_authenticated}),
    cgi_test::Case_Name());

TEST(TRENDnet_Device, reads_the_five_groups_once_in_order)
{
    TRENDnet_Camera camera;
    auto device = camera.device();
    device->device_information();
    device->ptz_control();
    // Asking for information and PTZ after construction adds no request, since the whole target
    // list still equals the construction-time cache list.
    EXPECT_EQ(camera.targets(), cache_targets());
    EXPECT_EQ(device->api_name(), "TRENDnet");
}

TEST(TRENDnet_Device, information_comes_from_the_cache)
{
    TRENDnet_Camera camera;
    const Device_Information information = camera.device()->device_information();
    cgi_test::expect_information(information, {"TRENDnet", "Model-1", "1.0.2", "00:11:22:33:44:55", ""});
}

TEST(TRENDnet_Device, each_getter_returns_the_same_control)
{
    TRENDnet_Camera camera;
    auto device = camera.device();
    cgi_test::expect_each_getter_returns_the_same_control(*device);
}

TEST(TRENDnet_Device, audio_alone_makes_a_media_control_but_no_imaging_and_pt_off_no_ptz)
{
    TRENDnet_Camera camera;
    // Only the Hardware answer changes. The loop calls each getter twice to show that an absent
    // control stays absent on the second call too.
    camera.http.route(param_target("Hardware"), canned("hardware_audio_only.txt"));
    auto device = camera.device();
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(device->imaging_control());
        EXPECT_FALSE(device->ptz_control());
    }
    EXPECT_TRUE(device->media_control());
}

TEST(TRENDnet_Device, pt_zero_or_missing_makes_no_ptz_control)
{
    // Both PT=0 and a missing PT key give no PTZ control. Each pass uses a fresh camera, so
    // nothing cached from the first answer reaches the second.
    for (const char* hardware : {"MJPEG=1\nPT=0\n", "MJPEG=1\n"}) {
        TRENDnet_Camera camera;
        camera.http.route(param_target("Hardware"), Answer::text(hardware));
        EXPECT_FALSE(camera.device()->ptz_control()) << hardware;
    }
}

} // namespace

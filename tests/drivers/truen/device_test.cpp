/*
 * Tests Truen recognition and device construction against the fake camera. Each recognition case
 * tunes routes and expects acceptance, refusal as another family with the given message, or a
 * credentials failure under basic authentication. The device tests check several things. The cache
 * is read once, in the requests of cache_targets. Information comes from that cache. A camera that
 * reports only the basics gets no controls and empty fields. A PTZ type that is not a number
 * throws.
 */
#include "truen_camera.h"

#include "cgi_recognition.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orbisk;
using test_support::Answer;
using test_support::Auth_Scheme;
using truen_test::cache_targets;
using truen_test::read_target;
using truen_test::Truen_Camera;

// The third cache target. Its answer carries the IP camera flag, and the index ties the tests to
// the order of cache_targets().
const std::string sys_target = cache_targets()[2];

// --- recognition ---------------------------------------------------------------------------

using test_support::as_canned;
using test_support::Recognition;
using test_support::Recognition_Case;

class Truen_Recognition : public testing::TestWithParam<Recognition_Case> {};

TEST_P(Truen_Recognition, accepts_its_ip_cameras_and_names_why_not_otherwise)
{
    const Recognition_Case& c = GetParam();
    Truen_Camera camera(c.manifest);
    c.tune(camera.http);
    test_support::expect_recognition([&] { camera.device(); }, c);
}

INSTANTIATE_TEST_SUITE_P(
    Truen, Truen_Recognition,
    testing::Values(
        Recognition_Case{"ip_camera", "truen.routes", as_canned, Recognition::accepted},
        Recognition_Case{"not_an_ip_camera", "not_ip_camera.routes", as_canned, Recognition::other_family,
                         "Protocol error: Is not an IP camera"},
        Recognition_Case{"ip_camera_flag_missing", "truen.routes",
                         [](test_support::Fake_Http_Camera& http) {
                             // The answer no longer has the flag. A missing flag is enough for
                             // refusal, just like a camera that reports it is not an IP camera.
                             http.route(sys_target, Answer::text("SYS_NUMOFVIDEO=1\n"));
                         },
                         Recognition::other_family, "Protocol error: Is not an IP camera"},
        Recognition_Case{"no_httpapi", "", as_canned, Recognition::other_family,
                         "Protocol error: Is not a Truen device"},
        Recognition_Case{"html_page", "truen.routes",
                         [](test_support::Fake_Http_Camera& http) {
                             // An HTML page in place of the first read fails on its first line.
                             // That parse error, not an HTTP error, becomes the refusal message.
                             http.route(read_target("NET_MAC=0&NET_RTSPPORT=0"),
                                        Answer::text("<html><body>Camera</body></html>\n", "text/html"));
                         },
                         Recognition::other_family,
                         "Protocol error: Unexpected Truen response line: <html><body>Camera</body></html>"},
        Recognition_Case{"credentials_refused", "truen.routes",
                         test_support::refuse_anonymous(Auth_Scheme::basic), Recognition::not_authenticated}),
    cgi_test::Case_Name());

TEST(Truen_Device, reads_the_cache_once_in_four_requests)
{
    Truen_Camera camera;
    auto device = camera.device();
    device->device_information();
    device->ptz_control();
    device->media_control();
    // Getters called after construction add no request to the cache targets.
    EXPECT_EQ(camera.targets(), cache_targets());
    EXPECT_EQ(device->api_name(), "Truen");
}

TEST(Truen_Device, information_comes_from_the_cache)
{
    Truen_Camera camera;
    const Device_Information information = camera.device()->device_information();
    // Unlike TRENDnet, the last field is filled here, with "7".
    cgi_test::expect_information(information, {"Truen", "Model-1", "1.0.2", "00:11:22:33:44:55", "7"});
}

TEST(Truen_Device, a_camera_that_reports_nothing_else_has_no_controls_and_empty_information)
{
    Truen_Camera camera("bare.routes");
    auto device = camera.device();
    const Device_Information information = device->device_information();
    EXPECT_EQ(information.manufacturer, "Truen");
    EXPECT_EQ(information.model + information.firmware_version + information.serial_number +
                  information.hardware_id,
              "");
    // Each getter is called twice, and an absent control stays absent both times.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(device->imaging_control());
        EXPECT_FALSE(device->media_control());
        EXPECT_FALSE(device->ptz_control());
    }
}

TEST(Truen_Device, each_getter_returns_the_same_control)
{
    Truen_Camera camera;
    auto device = camera.device();
    cgi_test::expect_each_getter_returns_the_same_control(*device);
}

TEST(Truen_Device, a_ptz_type_that_is_no_number_fails_the_capability_test)
{
    Truen_Camera camera;
    camera.http.route(read_target("SER_PTZTYPE=0"), Answer::text("SER_PTZTYPE=pelco\n"));
    // A PTZ type that is not a number raises SyntaxException; it is not treated as having no PTZ.
    EXPECT_THROW(camera.device()->ptz_control(), Poco::SyntaxException);
}

} // namespace

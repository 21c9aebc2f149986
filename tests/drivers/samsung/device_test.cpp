/*
 * Tests the Samsung driver's device against a fake HTTP camera. It covers whether a camera is
 * recognised from its about views, that the cached pages are fetched once in a fixed order, how
 * the model name decides which controls and encoder configurations exist, which CGI targets each
 * device operation sends, and what is logged. Most tests are parameterised. Each case names a
 * routes manifest and a change to the fake camera's routes, or a model, or an operation, together
 * with the outcome or target list expected. Samsung_Camera builds the device and records the
 * targets requested, and the checks compare those records.
 */
#include "samsung_camera.h"

#include "cgi_recognition.h"
#include "log_capture.h"

#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orbisk;
using samsung_test::about_target;
using samsung_test::cache_targets;
using samsung_test::Samsung_Camera;
using test_support::Answer;
using test_support::as_canned;
using test_support::Log_Capture;
using test_support::Recognition_Case;

// --- recognition ---------------------------------------------------------------------------

class Recognition : public testing::TestWithParam<test_support::Recognition_Case> {};

// The camera is built from the case's manifest (empty for none) and then tuned, so the tune's
// routes are in place before device() runs recognition.
TEST_P(Recognition, needs_a_firmware_version)
{
    Samsung_Camera camera(GetParam().manifest);
    GetParam().tune(camera.http);
    test_support::expect_recognition([&] { camera.device(); }, GetParam().outcome,
                                     "Is not a Samsung Techwin device");
}

// Routes the about page of one view to fixed text, the way a tune rewrites what recognition reads.
void answer(test_support::Fake_Http_Camera& http, const std::string& action, const std::string& submenu,
            const std::string& text)
{
    http.route(about_target(action, submenu), Answer::text(text));
}

// A version line in either the first or the second view is enough for acceptance. A page without
// one, or no about CGI at all, means another family. A 401 fallback answer means the credentials
// were refused.
INSTANTIATE_TEST_SUITE_P(Samsung, Recognition,
                         testing::Values(Recognition_Case{"version", "samsung.routes", as_canned,
                                                          test_support::Recognition::accepted},
                                         Recognition_Case{"version_in_the_second_view_only", "samsung.routes",
                                                          [](test_support::Fake_Http_Camera& http) {
                                                              answer(http, "view", "about", "model: X\n");
                                                              answer(http, "view2", "about", "version:2.1\n");
                                                          },
                                                          test_support::Recognition::accepted},
                                         Recognition_Case{"no_version", "samsung.routes",
                                                          [](test_support::Fake_Http_Camera& http) {
                                                              answer(http, "view", "about",
                                                                     "model: SNB-2000\nserial: 1\n");
                                                          },
                                                          test_support::Recognition::other_family},
                                         Recognition_Case{"no_about_cgi", "", as_canned,
                                                          test_support::Recognition::other_family},
                                         Recognition_Case{"refused", "",
                                                          [](test_support::Fake_Http_Camera& http) {
                                                              http.set_fallback(Answer::with_status(401));
                                                          },
                                                          test_support::Recognition::not_authenticated}),
                         test_support::recognition_case_name);

// Three getters are called, yet the camera must have seen exactly the cache's targets in their
// order. The cache is therefore read once for all of them, not once per control.
TEST(Samsung_Device, reads_the_cache_once_in_order_and_logs_the_firmware)
{
    Log_Capture capture;
    Samsung_Camera camera;
    auto device = camera.device();
    device->device_information();
    device->imaging_control();
    device->ptz_control();
    EXPECT_EQ(camera.targets(), cache_targets());
    EXPECT_TRUE(capture.contains("Firmware 1.00"));
}

TEST(Samsung_Device, information_comes_from_the_cache)
{
    Samsung_Camera camera;
    auto device = camera.device();
    const Device_Information information = device->device_information();
    // The expected values include the firmware 1.00 that is also logged, and the fifth value is
    // empty.
    cgi_test::expect_information(information, {"Samsung", "SNB-2000", "1.00", "0001", ""});
    EXPECT_EQ(device->api_name(), "Samsung");
}

// The model decides what exists; a name in other letter case is the same model, an unknown one has nothing.
struct Model_Case {
    // Model name handed to the fake camera.
    const char* model;
    // Expected number of video encoder configurations.
    std::size_t configs;
    // Whether a PTZ control is expected to exist.
    bool ptz;
};

class Samsung_Models : public testing::TestWithParam<Model_Case> {};

TEST_P(Samsung_Models, decide_the_controls_contents)
{
    Log_Capture capture;
    Samsung_Camera camera;
    camera.is(GetParam().model);
    auto device = camera.device();
    // Imaging and media exist whatever the camera reports of its video inputs.
    auto media = device->media_control();
    ASSERT_TRUE(media);
    ASSERT_TRUE(device->imaging_control());
    EXPECT_EQ(media->video_encoder_configs().size(), GetParam().configs);
    // ptz_control is asked twice. A model without PTZ logs the note on each call, so 2 notes are
    // expected, and a model with PTZ logs none.
    EXPECT_EQ(bool(device->ptz_control()), GetParam().ptz);
    EXPECT_EQ(bool(device->ptz_control()), GetParam().ptz);
    std::size_t notes = 0;
    for (const Log_Message& message : capture.messages())
        if (message.text.find(
                "Couldn't create PTZ control (error \"Runtime exception: Device has no PTZ support\")") !=
            std::string::npos)
            ++notes;
    EXPECT_EQ(notes, GetParam().ptz ? 0u : 2u);
}

// Model matching ignores letter case but not extra characters. SNB-2000X, the unknown SNB-7000 and
// an empty name all get no configurations and no PTZ.
INSTANTIATE_TEST_SUITE_P(Samsung, Samsung_Models,
                         testing::Values(Model_Case{"SNB-2000", 3, true}, Model_Case{"snb-2000", 3, true},
                                         Model_Case{"SNB-7000", 0, false}, Model_Case{"SNB-2000X", 0, false},
                                         Model_Case{"", 0, false}),
                         [](const testing::TestParamInfo<Model_Case>& info) {
                             // Test names may hold only letters, digits and underscores, so other
                             // characters become '_' and the index keeps names unique. SNB-2000 at
                             // index 0 gives model_SNB_2000_0, and the empty model gives model__4.
                             std::string name = std::string("model_") + info.param.model;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name + "_" + std::to_string(info.index);
                         });

// Every getter must hand back the same control object on repeated calls.
TEST(Samsung_Device, each_getter_returns_the_same_control)
{
    Samsung_Camera camera;
    auto device = camera.device();
    cgi_test::expect_each_getter_returns_the_same_control(*device);
}

// --- operations -> requests ----------------------------------------------------------------

using Request_Case = cgi_test::Request_Case<Orbisk::Device>;

class Device_Requests : public testing::TestWithParam<Request_Case> {};

// Runs the case's operation on the device and compares the targets sent with the case's list.
TEST_P(Device_Requests, send_exactly_these_targets)
{
    Samsung_Camera camera;
    cgi_test::expect_device_targets(camera, GetParam());
}

// Hard and soft reset differ only in status on and off, and reboot uses status ok on the same CGI.
// A reset mode outside the enum sends reset with no status, and an unknown log kind sends no
// request at all.
INSTANTIATE_TEST_SUITE_P(
    Samsung, Device_Requests,
    testing::Values(
        Request_Case{"hard_reset",
                     [](Device& d) { d.reset_to_factory_defaults(Reset_Mode::hard); },
                     {"/cgi-bin/system.cgi?action=reset&status=on"}},
        Request_Case{"soft_reset",
                     [](Device& d) { d.reset_to_factory_defaults(Reset_Mode::soft); },
                     {"/cgi-bin/system.cgi?action=reset&status=off"}},
        Request_Case{"other_reset_mode",
                     [](Device& d) { d.reset_to_factory_defaults(static_cast<Reset_Mode>(3)); },
                     {"/cgi-bin/system.cgi?action=reset"}},
        Request_Case{"reboot", [](Device& d) { d.reboot(); }, {"/cgi-bin/system.cgi?action=reset&status=ok"}},
        Request_Case{"system_log",
                     [](Device& d) { d.log_files(Log_Kind::system); },
                     {"/cgi-bin/system.log?msubmenu=log&action=view"}},
        Request_Case{
            "other_log_sends_nothing", [](Device& d) { d.log_files(static_cast<Log_Kind>(3)); }, {}}),
    cgi_test::Case_Name());

// Only the system log is offered, with the camera's text unchanged. Asking for the access log
// yields the given message.
TEST(Samsung_Device, system_log_is_the_cameras_text_and_the_access_log_unsupported)
{
    Samsung_Camera camera;
    cgi_test::expect_only_the_system_log(*camera.device(), "Line 1 of the log\nLine 2 of the log\n",
                                         "Access log retrieving is not supported");
}

// The capture starts after device(), so only the reboot's messages are searched. The answer's CR
// and LF must appear as backslash escapes inside the quoted response.
TEST(Samsung_Device, a_calls_answer_is_logged_escaped)
{
    Samsung_Camera camera;
    camera.http.route("/cgi-bin/system.cgi?action=reset&status=ok", Answer::text("OK\r\nX"));
    auto device = camera.device();
    Log_Capture capture;
    device->reboot();
    EXPECT_TRUE(capture.contains("Orbisk::Samsung::Client::call: Response \"OK\\r\\nX\""));
}

} // namespace

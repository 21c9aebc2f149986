/*
 * Tests how an LG device is recognised and built from an LG_Camera's canned routes. Recognition
 * needs a firmware version and every cache command to answer; creation reads the five cache
 * commands once, in a fixed order, and device information is served from that cache. The
 * credential tests check that a camera of another family never receives an Authorization header,
 * and that once recognised the device sends Basic from its first request. The other cases cover
 * which controls exist for given information and function-map answers, and how a response line is
 * split into a name and a value.
 */
#include "lg_camera.h"

#include "drivers/lg/client.h"

#include "cgi_recognition.h"
#include "log_capture.h"

#include <gtest/gtest.h>

namespace {

using namespace Orbisk;
using cgi_test::Case_Name;
using lg_test::cache_targets;
using lg_test::command_target;
using lg_test::LG_Camera;
using test_support::Answer;
using test_support::Auth_Config;
using test_support::Auth_Scheme;
using test_support::Fake_Http_Camera;
using test_support::Log_Capture;
using test_support::Recognition;
using test_support::Recognition_Case;

// Used both to make the fake camera demand authentication and to build the device that answers it.
const Credentials credentials("admin", "secret");

// Makes the fake camera accept only Basic authentication with these credentials; it serves as the
// tuning step of the credentials_refused case.
void require_credentials(Fake_Http_Camera& http)
{
    Auth_Config config;
    config.offered = {Auth_Scheme::basic};
    config.username = credentials.username;
    config.password = credentials.password;
    http.require_auth(config);
}

// --- recognition ---------------------------------------------------------------------------------------

class LG_Recognition : public testing::TestWithParam<Recognition_Case> {};

// Each case loads a route manifest, applies its tuning and expects either acceptance with api name
// "LG" or a failure of the given outcome with the message "Is not a LG IP camera".
TEST_P(LG_Recognition, needs_a_firmware_version)
{
    LG_Camera camera(GetParam().manifest);
    GetParam().tune(camera.http);
    test_support::expect_recognition([&] { EXPECT_EQ(camera.device()->api_name(), "LG"); },
                                     GetParam().outcome, "Is not a LG IP camera");
}

INSTANTIATE_TEST_SUITE_P(
    LG, LG_Recognition,
    testing::Values(Recognition_Case{"lg", "lg.routes", test_support::as_canned, Recognition::accepted},
                    Recognition_Case{"no_firmware_version", "versionless.routes", test_support::as_canned,
                                     Recognition::other_family},
                    Recognition_Case{"no_command_resource", "", test_support::as_canned,
                                     Recognition::other_family},
                    Recognition_Case{"one_cache_command_missing", "lg.routes",
                                     [](Fake_Http_Camera& http) {
                                         http.route(command_target("GetSpecProfile"),
                                                    Answer::with_status(404));
                                     },
                                     Recognition::other_family},
                    Recognition_Case{"credentials_refused", "lg.routes", require_credentials,
                                     Recognition::not_authenticated}),
    Case_Name());

// The firmware version is logged while the device is built, and device_information() afterwards
// sends nothing new, so the full target list equals the cache commands alone.
TEST(LG_Device, reads_the_five_cache_commands_once_in_order)
{
    Log_Capture capture;
    LG_Camera camera;
    auto device = camera.device();
    EXPECT_TRUE(capture.contains("fwVersion 1.0.5"));
    device->device_information();
    EXPECT_EQ(camera.targets(), cache_targets());
}

TEST(LG_Device, information_comes_from_the_cache_and_a_later_command_wins)
{
    LG_Camera camera;
    // GetVersion's Model:LW-2 and fwVersion:2.0 are what the information reports, over any values
    // from earlier cache commands.
    camera.answer("GetVersion", "fwVersion:2.0\nModel:LW-2\n");
    const Device_Information information = camera.device()->device_information();
    cgi_test::expect_information(information, {"LG Electronics", "LW-2", "2.0", "00:1A:2B:3C:4D:5E", ""});

    LG_Camera bare;
    // "Model : X" is split into the name "Model " with its trailing blank (see
    // blanks_kept_inside), so it matches no known field and the model stays empty.
    bare.answer("GetDeviceInformation", "Model : X\n");
    const Device_Information partial = bare.device()->device_information();
    EXPECT_EQ(partial.model, "");
    EXPECT_EQ(partial.serial_number, "");
}

// --- credentials -----------------------------------------------------------------------------------------

TEST(LG_Device, a_camera_of_another_family_is_never_sent_the_credentials)
{
    // An empty manifest fails recognition with a ProtocolException; at least one request was made,
    // and none of them carried an Authorization header.
    LG_Camera camera("");
    EXPECT_THROW(camera.device(credentials), Poco::ProtocolException);
    ASSERT_FALSE(camera.http.requests().empty());
    for (const auto& request : camera.http.requests())
        EXPECT_FALSE(request.has("Authorization")) << request.target;
}

// The first request goes out without credentials and meets the challenge; after recognition, the
// imaging read is sent once with Basic already attached.
TEST(LG_Device, answers_a_challenge_until_recognised_then_sends_basic_from_the_first_request)
{
    LG_Camera camera;
    require_credentials(camera.http);
    auto device = camera.device(credentials);
    const auto requests = camera.http.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_FALSE(requests[0].has("Authorization"));
    auto imaging = device->imaging_control();
    ASSERT_TRUE(imaging);
    const std::size_t before = camera.http.request_count();
    imaging->imaging_settings(Video_Source("0", Video_Resolution(0, 0), 0));
    // One request: no challenge was needed.
    ASSERT_EQ(camera.targets(before),
              std::vector<std::string>{command_target("GetVideoSourceConfig&channel=0")});
    // rfind with position 0 returns 0 only when the header starts with "Basic ".
    EXPECT_EQ(camera.http.requests()[before].get("Authorization").rfind("Basic ", 0), 0u);
}

// --- capabilities ------------------------------------------------------------------------------------------

struct Capability_Case {
    const char* name;
    const char* device_information;
    const char* function_map;
    bool imaging;
    bool media;
    bool ptz;
};

class LG_Capabilities : public testing::TestWithParam<Capability_Case> {};

// Each case sets the GetDeviceInformation and function-map answers before the device is built,
// then checks which of the three controls exist.
TEST_P(LG_Capabilities, decide_which_controls_exist)
{
    LG_Camera camera;
    camera.answer("GetDeviceInformation", GetParam().device_information);
    camera.answer("GetFunctionMap&category=audiovideo", GetParam().function_map);
    auto device = camera.device();
    EXPECT_EQ(static_cast<bool>(device->imaging_control()), GetParam().imaging);
    EXPECT_EQ(static_cast<bool>(device->media_control()), GetParam().media);
    EXPECT_EQ(static_cast<bool>(device->ptz_control()), GetParam().ptz);
}

// In these cases imaging appears only with both a MaxVideoInput line and VideoSourceFeature:1,
// media needs MaxVideoInput or the MaxAudioInpit spelling, and ptz needs PTZSupport:true.
INSTANTIATE_TEST_SUITE_P(
    LG, LG_Capabilities,
    testing::Values(Capability_Case{"all", "MaxVideoInput:1\nPTZSupport:true\n", "VideoSourceFeature:1\n",
                                    true, true, true},
                    Capability_Case{"video_without_imaging_features", "MaxVideoInput:1\n",
                                    "VideoSourceFeature:0\n", false, true, false},
                    // Only the camera's own misspelling counts for the media control.
                    Capability_Case{"audio_under_its_usual_name_only", "MaxAudioInput:1\n",
                                    "VideoSourceFeature:1\n", false, false, false},
                    Capability_Case{"audio_under_the_cameras_spelling", "MaxAudioInpit:1\nPTZSupport:false\n",
                                    "", false, true, false},
                    Capability_Case{"nothing", "", "", false, false, false}),
    Case_Name());

// --- response lines ---------------------------------------------------------------------------------------

struct Line_Case {
    const char* name;
    const char* body;
    std::vector<std::pair<std::string, std::string>> parameters;
    const char* logged;
};

class LG_Response : public testing::TestWithParam<Line_Case> {};

// Answer_Reader parses the body into the result, and the capture must hold the logged line the
// case names.
TEST_P(LG_Response, splits_at_the_first_colon)
{
    cgi_test::Answer_Reader<LG::Client> reader;
    Log_Capture capture;
    Property_List result;
    reader.read(GetParam().body, result);
    EXPECT_EQ(cgi_test::pairs_of(result), GetParam().parameters);
    EXPECT_TRUE(capture.contains(GetParam().logged)) << GetParam().logged;
}

// Traced from the cases: the line is split at its first colon, so "a:b:c" gives a value of "b:c".
// A line with no name is logged and not stored. Blanks are trimmed only at the ends of the whole
// line, so "  Model : X \r\n" gives the name "Model " and the value " X".
INSTANTIATE_TEST_SUITE_P(
    LG, LG_Response,
    testing::Values(Line_Case{"empty_value", "Model:\n", {{"Model", ""}}, "Parameter \"Model\", value \"\""},
                    Line_Case{"no_name", ":x\n", {}, "Unexpected response line \":x\""},
                    Line_Case{
                        "colon_in_the_value", "a:b:c\n", {{"a", "b:c"}}, "Parameter \"a\", value \"b:c\""},
                    Line_Case{"blanks_kept_inside",
                              "  Model : X \r\n",
                              {{"Model ", " X"}},
                              "Orbisk::LG::{anonymous}::response_to_parameter_map: Parameter \"Model \""}),
    Case_Name());

} // namespace

#include "hunt_camera.h"

#include "drivers/hunt/client.h"

#include "cgi_recognition.h"
#include "log_capture.h"

#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

namespace {

using namespace Orbisk;
using cgi_test::Case_Name;
using hunt_test::cache_targets;
using hunt_test::Hunt_Camera;
using test_support::Answer;
using test_support::Auth_Config;
using test_support::Auth_Scheme;
using test_support::Fake_Http_Camera;
using test_support::Log_Capture;
using test_support::Recognition;
using test_support::Recognition_Case;

const Credentials credentials("admin", "secret");

void require_credentials(Fake_Http_Camera& http)
{
    Auth_Config config;
    config.offered = {Auth_Scheme::basic};
    config.username = credentials.username;
    config.password = "other";
    http.require_auth(config);
}

// --- recognition ---------------------------------------------------------------------------------------

class Hunt_Recognition : public testing::TestWithParam<Recognition_Case> {};

TEST_P(Hunt_Recognition, needs_a_firmware_version)
{
    Hunt_Camera camera(GetParam().manifest);
    GetParam().tune(camera.http);
    test_support::expect_recognition([&] { EXPECT_EQ(camera.device(credentials)->api_name(), "Hunt"); },
                                     GetParam().outcome, "Is not a Hunt device");
}

INSTANTIATE_TEST_SUITE_P(
    Hunt, Hunt_Recognition,
    testing::Values(Recognition_Case{"hunt", "hunt.routes", test_support::as_canned, Recognition::accepted},
                    // The camera answered, but not as a Hunt camera does.
                    Recognition_Case{"no_firmware_version", "versionless.routes", test_support::as_canned,
                                     Recognition::other_family},
                    Recognition_Case{"no_version_resource", "", test_support::as_canned,
                                     Recognition::other_family},
                    Recognition_Case{"credentials_refused", "hunt.routes", require_credentials,
                                     Recognition::not_authenticated}),
    Case_Name());

TEST(Hunt_Device, the_constructor_reads_the_version_alone_and_logs_it)
{
    Log_Capture capture;
    Hunt_Camera camera;
    auto device = camera.device();
    EXPECT_EQ(camera.targets(), std::vector<std::string>{"/GetVer.cgi"});
    EXPECT_TRUE(capture.contains("Firmware version 1.0.2"));
}

TEST(Hunt_Device, a_server_failure_of_the_version_is_no_verdict_on_the_family)
{
    Hunt_Camera camera;
    camera.http.route("/GetVer.cgi", Answer::with_status(500));
    EXPECT_THROW(camera.device(), Poco::Net::HTTPException);
}

TEST(Hunt_Device, information_is_the_manufacturer_alone_without_a_request)
{
    Hunt_Camera camera;
    auto device = camera.device();
    const std::size_t before = camera.http.request_count();
    const Device_Information information = device->device_information();
    EXPECT_EQ(information.manufacturer, "Hunt");
    EXPECT_EQ(information.model, "");
    EXPECT_EQ(information.firmware_version, "");
    EXPECT_EQ(information.serial_number, "");
    EXPECT_EQ(information.hardware_id, "");
    EXPECT_TRUE(camera.targets(before).empty());
}

TEST(Hunt_Device, the_cache_is_read_once_and_keeps_the_first_answer_when_the_second_fails)
{
    Hunt_Camera camera;
    camera.http.route("/GetNetwork.cgi", Answer::with_status(404));
    auto device = camera.device();
    const std::size_t before = camera.http.request_count();
    EXPECT_THROW(device->ptz_control(), Poco::NotFoundException);
    EXPECT_EQ(camera.targets(before), cache_targets());
    // What the first answer brought stays, and is not read again.
    EXPECT_FALSE(device->ptz_control() == nullptr);
    EXPECT_EQ(camera.targets(before + 2).front(), "/GetPTZ.cgi");
}

// --- capabilities ------------------------------------------------------------------------------------------

struct Capability_Case {
    const char* name;
    const char* camera_type;
    bool imaging;
    bool media;
    bool ptz;
};

class Hunt_Capabilities : public testing::TestWithParam<Capability_Case> {};

TEST_P(Hunt_Capabilities, decide_which_controls_exist)
{
    Hunt_Camera camera;
    camera.answer("/GetCameraType.cgi", GetParam().camera_type);
    auto device = camera.device(credentials);
    EXPECT_EQ(static_cast<bool>(device->imaging_control()), GetParam().imaging);
    EXPECT_EQ(static_cast<bool>(device->media_control()), GetParam().media);
    EXPECT_EQ(static_cast<bool>(device->ptz_control()), GetParam().ptz);
}

INSTANTIATE_TEST_SUITE_P(
    Hunt, Hunt_Capabilities,
    testing::Values(Capability_Case{"all", "VideoNum=1<br>Ptz=1<br>", true, true, true},
                    Capability_Case{"audio_only", "AudioNum=2<br>Ptz=0<br>", false, true, false},
                    Capability_Case{"no_inputs", "VideoNum=0<br>AudioNum=0<br>", false, false, false},
                    Capability_Case{"nothing", "", false, false, false}),
    Case_Name());

TEST(Hunt_Device, each_getter_returns_the_same_control)
{
    Hunt_Camera camera;
    cgi_test::expect_each_getter_returns_the_same_control(*camera.device(credentials));
}

// --- access level ----------------------------------------------------------------------------------------

boost::shared_ptr<Hunt::Client> client_of(Hunt_Camera& camera)
{
    return boost::make_shared<Hunt::Client>(camera.http.endpoint(), credentials,
                                            boost::posix_time::seconds(10), boost::shared_ptr<Poco::Event>());
}

TEST(Hunt_Access, the_user_accounts_are_read_for_their_status_only)
{
    Log_Capture capture;
    Hunt_Camera camera;
    auto client = client_of(camera);
    EXPECT_EQ(client->access_level(), Administrator);
    EXPECT_EQ(client->access_level(), Administrator);
    EXPECT_EQ(camera.targets(), std::vector<std::string>{"/GetUser.cgi"});
    EXPECT_TRUE(capture.contains("Access level is Administrator"));
    for (const std::string& text : capture.texts()) {
        EXPECT_EQ(text.find("hunter-secret"), std::string::npos) << text;
        EXPECT_EQ(text.find("Password1"), std::string::npos) << text;
    }
}

TEST(Hunt_Access, refused_accounts_make_an_anonymous_client_once)
{
    Log_Capture capture;
    Hunt_Camera camera;
    camera.refuse_users();
    auto client = client_of(camera);
    EXPECT_EQ(client->access_level(), Anonymous);
    const std::size_t sent = camera.http.request_count();
    EXPECT_EQ(client->access_level(), Anonymous);
    EXPECT_EQ(camera.http.request_count(), sent);
    std::size_t lines = 0;
    for (const std::string& text : capture.texts())
        lines += text.find("Access level is Anonymous") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

TEST(Hunt_Access, a_failure_leaves_the_level_unknown_and_the_next_call_asks_again)
{
    Log_Capture capture;
    Hunt_Camera camera;
    camera.http.route("/GetUser.cgi",
                      {Answer::silence(), Answer::from_file(cgi_test::data_path("hunt", "users.txt"))});
    auto client = boost::make_shared<Hunt::Client>(camera.http.endpoint(), credentials,
                                                   boost::posix_time::milliseconds(300),
                                                   boost::shared_ptr<Poco::Event>());
    EXPECT_THROW(client->access_level(), Poco::TimeoutException);
    EXPECT_FALSE(capture.contains("Access level is"));
    EXPECT_EQ(client->access_level(), Administrator);
    EXPECT_EQ(camera.targets(), (std::vector<std::string>{"/GetUser.cgi", "/GetUser.cgi"}));
}

// --- answers ----------------------------------------------------------------------------------------------

struct Answer_Case {
    const char* name;
    const char* body;
    std::vector<std::pair<std::string, std::string>> parameters;
};

class Hunt_Answer : public testing::TestWithParam<Answer_Case> {};

TEST_P(Hunt_Answer, is_entries_between_markers_without_white_space)
{
    cgi_test::Answer_Reader<Hunt::Client> reader;
    Property_List result;
    reader.read(GetParam().body, result);
    EXPECT_EQ(cgi_test::pairs_of(result), GetParam().parameters);
}

INSTANTIATE_TEST_SUITE_P(
    Hunt, Hunt_Answer,
    testing::Values(Answer_Case{"blanks_dropped",
                                "Version=1.0.2<br>Name=Front door<br>",
                                {{"Version", "1.0.2"}, {"Name", "Frontdoor"}}},
                    Answer_Case{"line_ends_dropped", "a=1\r\n<br>\tb = 2\n", {{"a", "1"}, {"b", "2"}}},
                    Answer_Case{"empty_entry_ignored", "a=1<br><br>b=2", {{"a", "1"}, {"b", "2"}}},
                    // No look-back: the "<" that breaks a marker hides the marker right after it.
                    Answer_Case{"broken_marker_hides_the_next", "a=1<<br>b=2", {{"a", "1<<br>b=2"}}},
                    Answer_Case{"partial_marker_at_the_end", "a=1<b", {{"a", "1<b"}}},
                    Answer_Case{"marker_split_by_white_space", "a=1<b r>b=2", {{"a", "1"}, {"b", "2"}}},
                    Answer_Case{"empty_name", "=x", {{"", "x"}}},
                    Answer_Case{"no_equals_sign", "flag<br>a=", {{"a", ""}}},
                    Answer_Case{"value_with_equals_signs", "a=b=c", {{"a", "b=c"}}},
                    Answer_Case{"later_value_wins", "a=1<br>A=2<br>", {{"a", "2"}}},
                    Answer_Case{"empty_body", "", {}}),
    Case_Name());

TEST(Hunt_Answer_Log, each_entry_is_logged_under_the_parsers_name_and_a_flag_is_not)
{
    cgi_test::Answer_Reader<Hunt::Client> reader;
    Log_Capture capture;
    Property_List result;
    reader.read("Name=Front\x01"
                "door<br>flag<br>",
                result);
    EXPECT_TRUE(capture.contains(
        "Orbisk::Hunt::{anonymous}::parse_response: Parameter \"Name\", value \"Front\\x01door\""));
    EXPECT_FALSE(capture.contains("flag"));
}

} // namespace

/*
 * Tests the i-Pro device. Recognition goes through the camera's information CGI, and the cases
 * cover accepted names, other camera families and refused credentials. The device reads that
 * information once and logs the model name, and it serves its controls from the same read. The
 * model name is looked up in a table whose entry decides whether a PTZ control exists. Each getter
 * returns the same object on repeated calls. The client's line parser turns NAME=value answers
 * into parameters and logs lines it ignores.
 */
#include "i_pro_camera.h"

#include "drivers/i_pro/client.h"

#include "cgi_recognition.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace Orbisk;
using cgi_test::Case_Name;
using i_pro_test::I_Pro_Camera;
using i_pro_test::info_target;
using test_support::Answer;
using test_support::Auth_Scheme;
using test_support::Fake_Http_Camera;
using test_support::Log_Capture;
using test_support::Recognition;
using test_support::Recognition_Case;

// The expected api_name(), and the message expected when recognition turns a camera down as
// another family.
const char* const api = "Panasonic i-Pro";
const char* const not_i_pro = "Is not a Panasonic i-Pro device";

// --- recognition ---------------------------------------------------------------------------------------

class I_Pro_Recognition : public testing::TestWithParam<Recognition_Case> {};

// The manifest names a file of canned routes, and tune alters the HTTP fake before the device is
// built. expect_recognition runs the lambda and checks the outcome and message that result.
TEST_P(I_Pro_Recognition, accepts_any_named_camera_and_names_why_not_otherwise)
{
    I_Pro_Camera camera(GetParam().manifest);
    GetParam().tune(camera.http);
    test_support::expect_recognition([&] { EXPECT_EQ(camera.device()->api_name(), api); }, GetParam().outcome,
                                     not_i_pro);
}

// Any NAME value is accepted, even one missing from the model table. An answer without NAME, or a
// camera without the information CGI, is another family. Refusing anonymous Basic access gives
// not_authenticated rather than another family.
INSTANTIATE_TEST_SUITE_P(
    I_Pro, I_Pro_Recognition,
    testing::Values(
        Recognition_Case{"model_in_the_table", "ns954.routes", test_support::as_canned,
                         Recognition::accepted},
        Recognition_Case{
            "model_not_in_the_table", "ns954.routes",
            [](Fake_Http_Camera& http) { http.route(info_target, Answer::text("NAME=XY-1234\n")); },
            Recognition::accepted},
        Recognition_Case{"no_name", "nameless.routes", test_support::as_canned, Recognition::other_family},
        Recognition_Case{"no_information_cgi", "", test_support::as_canned, Recognition::other_family},
        Recognition_Case{"credentials_refused", "ns954.routes",
                         test_support::refuse_anonymous(Auth_Scheme::basic), Recognition::not_authenticated}),
    Case_Name());

// Building the device logs the model. The information, PTZ and media getters then send nothing
// further: the information target is the only request in the whole log.
TEST(I_Pro_Device, logs_the_model_name_and_reads_the_information_once)
{
    Log_Capture capture;
    I_Pro_Camera camera;
    auto device = camera.device();
    EXPECT_TRUE(capture.contains("Model name \"WV-NS954\""));
    const Device_Information information = device->device_information();
    // The fifth expected field is empty for this manifest.
    cgi_test::expect_information(information, {"Panasonic", "WV-NS954", "1.20", "00-80-45-12-34-56", ""});
    device->ptz_control();
    device->media_control();
    EXPECT_EQ(camera.targets(), std::vector<std::string>{info_target});
}

// After report_model the answer carries only the name. Firmware and serial then read as empty
// strings instead of failing.
TEST(I_Pro_Device, missing_information_reads_empty)
{
    I_Pro_Camera camera;
    camera.report_model("WV-NP240");
    const Device_Information information = camera.device()->device_information();
    EXPECT_EQ(information.model, "WV-NP240");
    EXPECT_EQ(information.firmware_version, "");
    EXPECT_EQ(information.serial_number, "");
}

// --- the model decides the PTZ control ---------------------------------------------------------------

struct Model_Case {
    const char* name;
    const char* reported;
    int value;
    bool has_ptz;
};

class I_Pro_Model : public testing::TestWithParam<Model_Case> {};

// The capture starts after client() but before device(), so the "no PTZ control" line it checks
// comes from building the device or its PTZ control. The imaging control is absent for every model
// case.
TEST_P(I_Pro_Model, is_looked_up_by_name_and_decides_the_ptz_control)
{
    I_Pro_Camera camera;
    camera.report_model(GetParam().reported);
    auto client = camera.client();
    EXPECT_EQ(static_cast<int>(client->model()), GetParam().value);
    Log_Capture capture;
    auto device = camera.device();
    EXPECT_EQ(static_cast<bool>(device->ptz_control()), GetParam().has_ptz);
    EXPECT_FALSE(device->imaging_control());
    EXPECT_EQ(capture.contains("Device has no PTZ control"), !GetParam().has_ptz);
}

// The lookup ignores case: "wv-ns202a" finds value 13. It needs the whole name, so "WV-NS20" and
// an unknown name both give 0 and no PTZ control, while any listed model here gets one.
INSTANTIATE_TEST_SUITE_P(I_Pro, I_Pro_Model,
                         testing::Values(Model_Case{"ns954", "WV-NS954", 15, true},
                                         Model_Case{"other_case", "wv-ns202a", 13, true},
                                         Model_Case{"zoom_only", "WV-NF284", 4, true},
                                         Model_Case{"nothing_but_start_up_settings", "WJ-GXE500", 1, true},
                                         Model_Case{"without_ptz", "WV-NP304", 10, false},
                                         Model_Case{"prefix_of_a_model", "WV-NS20", 0, false},
                                         Model_Case{"not_in_the_table", "XY-1234", 0, false}),
                         Case_Name());

// The empty fallback lets both controls build without routing every settings CGI. Pointer equality
// shows that each getter keeps and reuses its object.
TEST(I_Pro_Device, each_getter_returns_the_same_control)
{
    I_Pro_Camera camera;
    camera.http.set_fallback(Answer::text(""));
    auto device = camera.device();
    ASSERT_TRUE(device->media_control());
    ASSERT_TRUE(device->ptz_control());
    EXPECT_EQ(device->media_control(), device->media_control());
    EXPECT_EQ(device->ptz_control(), device->ptz_control());
    EXPECT_EQ(device->api_name(), api);
}

// --- response lines --------------------------------------------------------------------------------------

struct Line_Case {
    const char* name;
    const char* body;
    std::vector<std::pair<std::string, std::string>> parameters;
    const char* logged;
};

class I_Pro_Response : public testing::TestWithParam<Line_Case> {};

// Parses the body into result. Each line either becomes a parameter or is logged as ignored, and
// the capture checks that log.
TEST_P(I_Pro_Response, reads_name_and_value_and_ignores_other_lines)
{
    Log_Capture capture;
    std::istringstream body(GetParam().body);
    Property_List result;
    Panasonic::i_Pro::Client::response_to_parameter_map(body, result);
    EXPECT_EQ(cgi_test::pairs_of(result), GetParam().parameters);
    EXPECT_TRUE(capture.contains(GetParam().logged)) << GetParam().logged;
}

// The cases show these rules. The split is at the last "=", so "a=b=c" gives name "a=b". Leading
// spaces and CR are trimmed, and blank lines are dropped. Lines without "=" are logged and
// skipped. Names match regardless of case, and a later line replaces the value but keeps the first
// spelling.
INSTANTIATE_TEST_SUITE_P(
    I_Pro, I_Pro_Response,
    testing::Values(
        Line_Case{"plain",
                  "NAME=WV-NS954\n",
                  {{"NAME", "WV-NS954"}},
                  "Orbisk::Panasonic::i_Pro::Client::response_to_parameter_map: Parameter \"NAME\", value "
                  "\"WV-NS954\""},
        Line_Case{
            "split_at_the_last_equals_sign", "a=b=c\n", {{"a=b", "c"}}, "Parameter \"a=b\", value \"c\""},
        Line_Case{
            "trimmed_crlf_and_empty_value", "  UID=\r\n\r\n", {{"UID", ""}}, "Parameter \"UID\", value \"\""},
        Line_Case{"other_lines_ignored",
                  "<html>\nNAME=X\n",
                  {{"NAME", "X"}},
                  "Orbisk::Panasonic::i_Pro::Client::response_to_parameter_map: Response line \"<html>\" "
                  "ignored"},
        Line_Case{"a_name_read_again_keeps_the_later_value",
                  "NAME=A\nname=B\n",
                  {{"NAME", "B"}},
                  "Parameter \"name\", value \"B\""}),
    Case_Name());

} // namespace

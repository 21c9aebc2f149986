// The methods of the "onvif" module's objects against the fake ONVIF camera:
// which operation each sends, what its request carries and leaves out, and
// what the script gets back.

#include "scripting/interpreter.h"

#include "fake_onvif_camera.h"
#include "lua_evaluation.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

using Orbisk::Scripting::Interpreter;
using test_support::evaluate;
using test_support::failure_of;
using test_support::Fake_Onvif_Camera;
using test_support::Onvif_State;
using testing::HasSubstr;

namespace {

// One parameterised case: a Lua expression to run, the operation the fake camera must have seen
// last, element paths that must and must not be in that request, exact texts for chosen paths, and
// a Lua check on what the expression returned. Only the last request is judged. So a case whose
// call sends several requests, such as a read followed by a write, is checked on its final one.
struct Method_Case {
    // Every instantiation's name generator returns this as the gtest parameter name. It must
    // therefore be unique within its suite and made only of letters, digits and underscores, as
    // gtest requires of parameter names.
    std::string name;
    std::string call;      // an expression on the objects device, imaging, media, ptz (2.x) and ptz10 (1.x)
    std::string operation; // of the last request
    // Slash-separated element paths, such as ImagingSettings/Brightness, that request.has must
    // find. Only presence is checked, not content, so an element with empty text still passes.
    std::vector<std::string> sent;
    // Paths that must be absent. The cases use this to show that an optional argument left out, or
    // passed as nil where the binding allows it, produces no element at all rather than an empty
    // one.
    std::vector<std::string> not_sent;
    // Path and expected text pairs compared through request.text. An expected empty string is a
    // real check: CreateProfileEmptyToken uses it to show that an empty token is sent as an empty
    // element rather than dropped.
    std::vector<std::pair<std::string, std::string>> texts;
    // Cases that leave this out, such as the Add and Remove ones, test only the request. With the
    // default, the check evaluates to true whatever the call returned.
    std::string check = "true"; // a Lua expression on the call's value, "result"
};

// Runs inside camera.edit before any script is loaded, so every case sees a fake whose profile_1
// is not fixed and carries ptz_configuration_1, and whose first PTZ node has one preset and a home
// position. The GetProfile, GetPresets, SetPresetWithToken, RemovePreset and GetNodes checks
// depend on these values.
void prepare(Onvif_State& state)
{
    // GetProfile checks result.fixed == false, which only holds because of this line.
    state.profiles[0].fixed = false;
    // GetProfile reaches result.ptz_configuration.node_token through this link from the profile to
    // the PTZ configuration.
    state.profiles[0].ptz = "ptz_configuration_1";
    // The preset's pan-tilt x of 0.5 is exactly representable as a float, so GetPresets can
    // compare result[1].ptz_position.pan_tilt.x == 0.5 without rounding going wrong. Its name 'A'
    // and token 'preset_a' are what GetPresets, GotoPreset and SetPresetWithToken expect.
    state.ptz_nodes[0].presets.push_back({"preset_a", "A", {0.5f, 0.5f, 0}});
    // GetNodes expects result[1].home_supported to be true, and this flag is its only source.
    state.ptz_nodes[0].has_home = true;
}

// gtest builds a new fixture for every test, so each case gets its own fake camera and
// interpreter. Requests recorded by one case, and state changed by set, create or remove calls,
// never reach another case.
class Onvif_Method : public testing::TestWithParam<Method_Case> {
protected:
    // camera is declared before interpreter, so it is constructed first and camera.port() is valid
    // by the time this body runs. imaging and ptz get a version list containing 2.0. ptz10 gets no
    // list. The OfTheOlderBinding cases show the difference this makes: Destination instead of
    // Position, and StopRequest instead of Stop.
    Onvif_Method()
    {
        // Edits the state before any script runs, so even the first request a case makes is
        // answered from the prepared profile and node.
        camera.edit(prepare);
        // The five objects are globals, without local. Later load_text and evaluate calls in the
        // tests can therefore still reach them by name. The local base and v2 are only visible
        // inside this one chunk.
        interpreter.load_text(
            "local base = 'http://127.0.0.1:" + std::to_string(camera.port()) +
            "/onvif/'\n"
            "local v2 = {{major = 1, minor = 0}, {major = 2, minor = 0}}\n"
            "device = onvif.Device.new(base .. 'device_service', 'admin', 'secret')\n"
            "imaging = onvif.Imaging.new(base .. 'imaging_service', 'admin', 'secret', 0, v2)\n"
            "media = onvif.Media.new(base .. 'media_service', 'admin', 'secret')\n"
            "ptz = onvif.PTZ.new(base .. 'ptz_service', 'admin', 'secret', 0, v2)\n"
            "ptz10 = onvif.PTZ.new(base .. 'ptz_service', 'admin', 'secret')\n");
    }

    // Members are destroyed in reverse order, so the interpreter and its objects go before the
    // fake camera they point at.
    Fake_Onvif_Camera camera;
    // Holds the globals device, imaging, media, ptz and ptz10 set up above, plus result once a
    // test body has run.
    Interpreter interpreter;
};

// Assigns the call to the global result so that the separate check expression, evaluated
// afterwards, can read it. The check runs before the request list is fetched, but it names only
// result, so it does not need to reach the camera.
TEST_P(Onvif_Method, sends_its_operation_and_returns_its_form)
{
    // The case chosen by the suite, named in test output through the lambda each instantiation
    // passes.
    const Method_Case& c = GetParam();
    interpreter.load_text("result = " + c.call);
    // evaluate gives the check's value as text. Any outcome other than the text true fails, and
    // the failing expression is streamed so the report names it.
    EXPECT_EQ(evaluate(interpreter, c.check), "true") << c.check;
    // Taken after both the call and the check, so it holds everything the case sent.
    const auto requests = camera.requests();
    // ASSERT rather than EXPECT ends the test when nothing was sent, so back() is never called on
    // an empty vector.
    ASSERT_FALSE(requests.empty());
    // The last request only. In the encoder_changed and SetConfiguration cases the Get that
    // fetched the configuration comes earlier and is ignored.
    const test_support::Onvif_Request& request = requests.back();
    EXPECT_EQ(request.operation, c.operation);
    // EXPECT inside the loop reports every missing path, not just the first, and names each one.
    for (const std::string& path : c.sent)
        EXPECT_TRUE(request.has(path)) << path << " missing";
    // Each path that turns up is reported with the word sent.
    for (const std::string& path : c.not_sent)
        EXPECT_FALSE(request.has(path)) << path << " sent";
    // Compares the exact text at each path. On a mismatch the path is streamed so the failing pair
    // can be told apart.
    for (const auto& text : c.texts)
        EXPECT_EQ(request.text(text.first), text.second) << text.first;
}

// Reads encoder video_encoder_1, sets its quality to 70 and sends it back, all inside a function
// that is called at once. The whole thing stays a single expression, as the test body's prefix
// "result = " needs. Because the table came from the camera, the Set carries everything the read
// returned, and the case checks that for RateControl, Multicast and SessionTimeout.
const char encoder_changed[] =
    "(function() local c = media:get_video_encoder_configuration('video_encoder_1') "
    "c.quality = 70 return media:set_video_encoder_configuration(c) end)()";

// Device cases. GetCapabilities must ask for the All category, and result.ptz must be nil, so a
// capability the fake does not report comes back as nil rather than as an empty table.
INSTANTIATE_TEST_SUITE_P(
    Device, Onvif_Method,
    testing::Values(
        Method_Case{
            "GetCapabilities",
            "device:get_capabilities()",
            "GetCapabilities",
            {},
            {},
            {{"Category", "All"}},
            "result.media.x_addr == 'http://192.0.2.1:8899/onvif/media_service' and result.ptz == nil "
            "and result.device.system.supported_versions[1].major == 2"},
        Method_Case{"GetDeviceInformation",
                    "device:get_device_information()",
                    "GetDeviceInformation",
                    {},
                    {},
                    {},
                    "result.manufacturer == 'Orbisk' and result.hardware_id == 'FAKE-1'"},
        Method_Case{"GetSystemDateAndTime",
                    "device:get_system_date_and_time()",
                    "GetSystemDateAndTime",
                    {},
                    {},
                    {},
                    "type(result.date_time_type) == 'number'"},
        Method_Case{
            "GetWsdlUrl", "device:get_wsdl_url()", "GetWsdlUrl", {}, {}, {}, "type(result) == 'string'"}),
    [](const testing::TestParamInfo<Method_Case>& info) { return info.param.name; });

// Imaging cases. set_imaging_settings sends only the members present in its table, and its
// optional third argument becomes ForcePersistence: false when left out, true when given as true.
// An empty table still produces the ImagingSettings element with no children. GetImagingSettings
// also expects ir_cut_filter to be nil, the same absent-stays-nil rule seen from the reading side.
INSTANTIATE_TEST_SUITE_P(
    Imaging, Onvif_Method,
    testing::Values(
        Method_Case{"GetImagingSettings",
                    "imaging:get_imaging_settings('video_source_1')",
                    "GetImagingSettings",
                    {},
                    {},
                    {{"VideoSourceToken", "video_source_1"}},
                    "result.brightness == 50 and result.sharpness == 4 and result.ir_cut_filter == nil"},
        Method_Case{"GetOptions",
                    "imaging:get_options('video_source_1')",
                    "GetOptions",
                    {},
                    {},
                    {},
                    "result.sharpness.max == 8 and result.contrast.min == 0"},
        // Left out members stay out; no flag persists nothing.
        Method_Case{"SetImagingSettings",
                    "imaging:set_imaging_settings('video_source_1', {brightness = 60})",
                    "SetImagingSettings",
                    {"ImagingSettings/Brightness"},
                    {"ImagingSettings/Contrast", "ImagingSettings/IrCutFilter"},
                    {{"ForcePersistence", "false"}},
                    "result == nil"},
        Method_Case{"SetImagingSettingsEmpty",
                    "imaging:set_imaging_settings('video_source_1', {}, true)",
                    "SetImagingSettings",
                    {"ImagingSettings"},
                    {"ImagingSettings/Brightness", "ImagingSettings/Sharpness"},
                    {{"ForcePersistence", "true"}}}),
    [](const testing::TestParamInfo<Method_Case>& info) { return info.param.name; });

// Profile cases. create_profile's token is optional: left out or nil, no Token element is sent and
// the fake assigns profile_created_1. An empty string is sent as an empty Token. 'mine' is sent
// and comes back as result.token.
INSTANTIATE_TEST_SUITE_P(
    Profiles, Onvif_Method,
    testing::Values(
        Method_Case{"CreateProfileNamed",
                    "media:create_profile('New')",
                    "CreateProfile",
                    {"Name"},
                    {"Token"},
                    {},
                    "result.token == 'profile_created_1' and result.name == 'New'"},
        Method_Case{
            "CreateProfileNil", "media:create_profile('New', nil)", "CreateProfile", {}, {"Token"}, {}},
        Method_Case{"CreateProfileEmptyToken",
                    "media:create_profile('New', '')",
                    "CreateProfile",
                    {"Token"},
                    {},
                    {{"Token", ""}}},
        Method_Case{"CreateProfileToken",
                    "media:create_profile('New', 'mine')",
                    "CreateProfile",
                    {},
                    {},
                    {{"Token", "mine"}},
                    "result.token == 'mine'"},
        Method_Case{"DeleteProfile",
                    "media:delete_profile('profile_1')",
                    "DeleteProfile",
                    {},
                    {},
                    {{"ProfileToken", "profile_1"}},
                    "result == nil"},
        Method_Case{"GetProfile",
                    "media:get_profile('profile_1')",
                    "GetProfile",
                    {},
                    {},
                    {},
                    "result.video_encoder_configuration.encoding == onvif.VideoEncoding.h264 and "
                    "result.ptz_configuration.node_token == 'node_1' and result.fixed == false"},
        Method_Case{"GetProfiles",
                    "media:get_profiles()",
                    "GetProfiles",
                    {},
                    {},
                    {},
                    "#result == 1 and result[1].token == 'profile_1'"}),
    [](const testing::TestParamInfo<Method_Case>& info) { return info.param.name; });

// Builds an Add case from a snake_case kind and a CamelCase operation. For example, add("ptz",
// "PTZ", "ptz_configuration_1") gives the name AddPTZ, the call
// media:add_ptz_configuration('profile_1', 'ptz_configuration_1') and the operation
// AddPTZConfiguration. It expects both tokens as element texts and a nil return.
Method_Case add(const std::string& kind, const std::string& operation, const std::string& configuration)
{
    // The operation string is matched exactly against what the fake records, so the CamelCase part
    // must be spelled as the operation is, PTZ included.
    return Method_Case{"Add" + operation,
                       "media:add_" + kind + "_configuration('profile_1', '" + configuration + "')",
                       "Add" + operation + "Configuration",
                       {},
                       {},
                       {{"ProfileToken", "profile_1"}, {"ConfigurationToken", configuration}},
                       "result == nil"};
}

// Builds a Remove case for the same kinds. The request must carry ProfileToken and no
// ConfigurationToken, because a removal names only the profile. There is no check, so the default
// of true applies.
Method_Case remove(const std::string& kind, const std::string& operation)
{
    // For example, remove("video_source", "VideoSource") gives the name RemoveVideoSource and
    // expects RemoveVideoSourceConfiguration.
    return Method_Case{"Remove" + operation,
                       "media:remove_" + kind + "_configuration('profile_1')",
                       "Remove" + operation + "Configuration",
                       {"ProfileToken"},
                       {"ConfigurationToken"},
                       {}};
}

// Five adds and five removes. The Add and Remove prefixes keep the ten generated names unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Configurations, Onvif_Method,
                         testing::Values(add("video_source", "VideoSource", "video_source_configuration_1"),
                                         add("video_encoder", "VideoEncoder", "video_encoder_1"),
                                         add("audio_source", "AudioSource", "audio_source_configuration_1"),
                                         add("audio_encoder", "AudioEncoder", "audio_encoder_1"),
                                         add("ptz", "PTZ", "ptz_configuration_1"),
                                         remove("video_source", "VideoSource"),
                                         remove("video_encoder", "VideoEncoder"),
                                         remove("audio_source", "AudioSource"),
                                         remove("audio_encoder", "AudioEncoder"), remove("ptz", "PTZ")),
                         [](const testing::TestParamInfo<Method_Case>& info) { return info.param.name; });

// Source cases. SetVideoSourceConfiguration passes a whole table plus true, which must appear as
// ForcePersistence true. It expects empty text for Configuration/Bounds, so the rectangle must not
// be written as that element's content. GetAudioSourceConfigurationOptions passes nil as the
// profile, and no ProfileToken may be sent, while the video form, given both tokens, must send
// both.
INSTANTIATE_TEST_SUITE_P(
    Sources, Onvif_Method,
    testing::Values(
        Method_Case{"GetVideoSources",
                    "media:get_video_sources()",
                    "GetVideoSources",
                    {},
                    {},
                    {},
                    "result[1].token == 'video_source_1' and result[1].frame_rate == 25 and "
                    "result[1].resolution.width == 1920"},
        Method_Case{"GetAudioSources",
                    "media:get_audio_sources()",
                    "GetAudioSources",
                    {},
                    {},
                    {},
                    "result[1].channels == 1"},
        Method_Case{"GetVideoSourceConfiguration",
                    "media:get_video_source_configuration('video_source_configuration_1')",
                    "GetVideoSourceConfiguration",
                    {},
                    {},
                    {{"ConfigurationToken", "video_source_configuration_1"}},
                    "result.source_token == 'video_source_1' and result.bounds.width ~= nil"},
        Method_Case{"GetVideoSourceConfigurations",
                    "media:get_video_source_configurations()",
                    "GetVideoSourceConfigurations",
                    {},
                    {},
                    {},
                    "#result == 1"},
        Method_Case{"GetCompatibleVideoSourceConfigurations",
                    "media:get_compatible_video_source_configurations('profile_1')",
                    "GetCompatibleVideoSourceConfigurations",
                    {},
                    {},
                    {{"ProfileToken", "profile_1"}},
                    "#result == 1"},
        Method_Case{
            "SetVideoSourceConfiguration",
            "media:set_video_source_configuration({name = 'Renamed', use_count = 1, token = "
            "'video_source_configuration_1', source_token = 'video_source_1', bounds = {x = 0, y = 0, "
            "width = 640, height = 480}}, true)",
            "SetVideoSourceConfiguration",
            {},
            {},
            {{"Configuration/Name", "Renamed"}, {"Configuration/Bounds", ""}, {"ForcePersistence", "true"}}},
        Method_Case{
            "GetVideoSourceConfigurationOptions",
            "media:get_video_source_configuration_options('video_source_configuration_1', 'profile_1')",
            "GetVideoSourceConfigurationOptions",
            {"ConfigurationToken", "ProfileToken"},
            {},
            {},
            "result.bounds_range.width_range.max == 1920 and "
            "result.video_source_tokens_available[1] == 'video_source_1'"},
        Method_Case{"GetAudioSourceConfiguration",
                    "media:get_audio_source_configuration('audio_source_configuration_1')",
                    "GetAudioSourceConfiguration",
                    {},
                    {},
                    {},
                    "result.source_token == 'audio_source_1'"},
        Method_Case{"GetAudioSourceConfigurations",
                    "media:get_audio_source_configurations()",
                    "GetAudioSourceConfigurations",
                    {},
                    {},
                    {},
                    "#result == 1"},
        Method_Case{"GetCompatibleAudioSourceConfigurations",
                    "media:get_compatible_audio_source_configurations('profile_1')",
                    "GetCompatibleAudioSourceConfigurations",
                    {},
                    {},
                    {},
                    "#result == 1"},
        Method_Case{"GetAudioSourceConfigurationOptions",
                    "media:get_audio_source_configuration_options('audio_source_configuration_1', nil)",
                    "GetAudioSourceConfigurationOptions",
                    {"ConfigurationToken"},
                    {"ProfileToken"},
                    {},
                    "result.input_tokens_available[1] == 'audio_source_1'"}),
    [](const testing::TestParamInfo<Method_Case>& info) { return info.param.name; });

// Encoder cases. SetVideoEncoderConfiguration sends back a configuration read from the camera, and
// SetAudioEncoderConfiguration does the same with the number 1 as its flag, which must reach the
// request as ForcePersistence true. GetVideoEncoderConfigurationOptions, called without a profile,
// must send no ProfileToken. Its check also wants result.mpeg4 to be nil when the fake offers no
// such options.
INSTANTIATE_TEST_SUITE_P(
    Encoders, Onvif_Method,
    testing::Values(
        Method_Case{"GetVideoEncoderConfiguration",
                    "media:get_video_encoder_configuration('video_encoder_1')",
                    "GetVideoEncoderConfiguration",
                    {},
                    {},
                    {},
                    "result.encoding == onvif.VideoEncoding.h264 and result.resolution.width == 1280 and "
                    "result.rate_control.bitrate_limit == 2048 and result.multicast.address ~= nil"},
        Method_Case{"GetVideoEncoderConfigurations",
                    "media:get_video_encoder_configurations()",
                    "GetVideoEncoderConfigurations",
                    {},
                    {},
                    {},
                    "#result == 1"},
        Method_Case{"GetCompatibleVideoEncoderConfigurations",
                    "media:get_compatible_video_encoder_configurations('profile_1')",
                    "GetCompatibleVideoEncoderConfigurations",
                    {},
                    {},
                    {},
                    "#result == 1"},
        // A configuration read, changed and passed back; no flag persists nothing.
        Method_Case{"SetVideoEncoderConfiguration",
                    encoder_changed,
                    "SetVideoEncoderConfiguration",
                    {"Configuration/RateControl", "Configuration/Multicast", "Configuration/SessionTimeout"},
                    {},
                    {{"Configuration/Quality", "70"}, {"ForcePersistence", "false"}}},
        Method_Case{
            "GetVideoEncoderConfigurationOptions",
            "media:get_video_encoder_configuration_options('video_encoder_1')",
            "GetVideoEncoderConfigurationOptions",
            {"ConfigurationToken"},
            {"ProfileToken"},
            {},
            "result.quality_range.max == 100 and result.jpeg.resolutions_available[2].width == 320 and "
            "result.h264.resolutions_available[1].height == 1080 and result.mpeg4 == nil"},
        Method_Case{"GetAudioEncoderConfiguration",
                    "media:get_audio_encoder_configuration('audio_encoder_1')",
                    "GetAudioEncoderConfiguration",
                    {},
                    {},
                    {},
                    "result.encoding == onvif.AudioEncoding.g711 and result.bitrate == 64"},
        Method_Case{"GetAudioEncoderConfigurations",
                    "media:get_audio_encoder_configurations()",
                    "GetAudioEncoderConfigurations",
                    {},
                    {},
                    {},
                    "#result == 1"},
        Method_Case{"GetCompatibleAudioEncoderConfigurations",
                    "media:get_compatible_audio_encoder_configurations('profile_1')",
                    "GetCompatibleAudioEncoderConfigurations",
                    {},
                    {},
                    {},
                    "#result == 1"},
        Method_Case{"SetAudioEncoderConfiguration",
                    "media:set_audio_encoder_configuration(media:get_audio_encoder_configuration("
                    "'audio_encoder_1'), 1)",
                    "SetAudioEncoderConfiguration",
                    {"Configuration/Multicast"},
                    {},
                    {{"Configuration/Bitrate", "64"}, {"ForcePersistence", "true"}}},
        Method_Case{"GetAudioEncoderConfigurationOptions",
                    "media:get_audio_encoder_configuration_options('audio_encoder_1', 'profile_1')",
                    "GetAudioEncoderConfigurationOptions",
                    {"ProfileToken"},
                    {},
                    {},
                    "result.options[1].encoding == 0 and result.options[1].bitrate_list[1] == 64"}),
    [](const testing::TestParamInfo<Method_Case>& info) { return info.param.name; });

// Stream cases. The enumeration members passed in the stream setup must be written as their text
// forms, RTP-Unicast and RTSP, under StreamSetup. The returned uri structure keeps its booleans
// and timeout as Lua values that can be compared directly.
INSTANTIATE_TEST_SUITE_P(
    Streams, Onvif_Method,
    testing::Values(
        Method_Case{"GetStreamUri",
                    "media:get_stream_uri({stream = onvif.StreamType.rtp_unicast, transport = {protocol = "
                    "onvif.TransportProtocol.rtsp}}, 'profile_1')",
                    "GetStreamUri",
                    {},
                    {},
                    {{"StreamSetup/Stream", "RTP-Unicast"},
                     {"StreamSetup/Transport/Protocol", "RTSP"},
                     {"ProfileToken", "profile_1"}},
                    "result.uri == 'rtsp://192.0.2.1:554/test' and result.invalid_after_connect == false and "
                    "result.invalid_after_reboot == false and result.timeout == 0"},
        Method_Case{"GetSnapshotUri",
                    "media:get_snapshot_uri('profile_1')",
                    "GetSnapshotUri",
                    {},
                    {},
                    {},
                    "result.uri == 'http://192.0.2.1:8899/snapshot.jpg'"},
        Method_Case{"SetSynchronizationPoint",
                    "media:set_synchronization_point('profile_1')",
                    "SetSynchronizationPoint",
                    {},
                    {},
                    {{"ProfileToken", "profile_1"}},
                    "result == nil"}),
    [](const testing::TestParamInfo<Method_Case>& info) { return info.param.name; });

// Move cases. Speed is optional, and when given only its named axes are sent.
// AbsoluteMoveWithSpeed, for example, sends Speed/Zoom and no Speed/PanTilt. ptz10 writes the
// target as Destination instead of Position. For continuous_move the timeout 2000 becomes
// PT00H00M02S, an ISO 8601 duration of two seconds, so the number is read as milliseconds.
INSTANTIATE_TEST_SUITE_P(
    Moves, Onvif_Method,
    testing::Values(
        Method_Case{"AbsoluteMove",
                    "ptz:absolute_move('profile_1', {pan_tilt = {x = 0.5, y = -0.2}})",
                    "AbsoluteMove",
                    {"Position/PanTilt"},
                    {"Position/Zoom", "Speed"},
                    {}},
        Method_Case{"AbsoluteMoveWithSpeed",
                    "ptz:absolute_move('profile_1', {zoom = {x = 0.5}}, {zoom = {x = 1}})",
                    "AbsoluteMove",
                    {"Position/Zoom", "Speed/Zoom"},
                    {"Speed/PanTilt"},
                    {}},
        Method_Case{"AbsoluteMoveOfTheOlderBinding",
                    "ptz10:absolute_move('profile_1', {zoom = {x = 0.5}})",
                    "AbsoluteMove",
                    {"Destination/Zoom"},
                    {"Speed"},
                    {}},
        Method_Case{"RelativeMove",
                    "ptz:relative_move('profile_1', {pan_tilt = {x = 0.1, y = 0.1}})",
                    "RelativeMove",
                    {"Translation/PanTilt"},
                    {"Speed"},
                    {}},
        Method_Case{"RelativeMoveWithSpeed",
                    "ptz:relative_move('profile_1', {zoom = {x = 0.1}}, {pan_tilt = {x = 1, y = 1}})",
                    "RelativeMove",
                    {"Translation/Zoom", "Speed/PanTilt"},
                    {},
                    {}},
        Method_Case{"ContinuousMove",
                    "ptz:continuous_move('profile_1', {zoom = {x = 1}})",
                    "ContinuousMove",
                    {"Velocity/Zoom"},
                    {"Timeout"},
                    {}},
        Method_Case{"ContinuousMoveWithTimeout",
                    "ptz:continuous_move('profile_1', {zoom = {x = 1}}, 2000)",
                    "ContinuousMove",
                    {},
                    {},
                    {{"Timeout", "PT00H00M02S"}}},
        // Both flags always go; an absent one stops its axis, nil does not.
        Method_Case{"Stop", "ptz:stop('profile_1')", "Stop", {}, {}, {{"PanTilt", "true"}, {"Zoom", "true"}}},
        Method_Case{"StopZoomOnly",
                    "ptz:stop('profile_1', false)",
                    "Stop",
                    {},
                    {},
                    {{"PanTilt", "false"}, {"Zoom", "true"}}},
        Method_Case{"StopWithNil",
                    "ptz:stop('profile_1', nil, 1)",
                    "Stop",
                    {},
                    {},
                    {{"PanTilt", "false"}, {"Zoom", "true"}}},
        Method_Case{"StopOfTheOlderBinding",
                    "ptz10:stop('profile_1', true, false)",
                    "StopRequest",
                    {},
                    {},
                    {{"PanTilt", "true"}, {"Zoom", "false"}}}),
    [](const testing::TestParamInfo<Method_Case>& info) { return info.param.name; });

// Preset cases. set_preset with only a name sends no PresetToken and must return a non-empty token
// chosen by the fake. Given preset_a as well, it sends that token and returns it. GotoPreset and
// GotoHomePosition send Speed only when a speed table is passed, and then only its named axes.
INSTANTIATE_TEST_SUITE_P(
    Presets, Onvif_Method,
    testing::Values(
        Method_Case{"GotoPreset",
                    "ptz:goto_preset('profile_1', 'preset_a')",
                    "GotoPreset",
                    {},
                    {"Speed"},
                    {{"PresetToken", "preset_a"}}},
        Method_Case{"GotoPresetWithSpeed",
                    "ptz:goto_preset('profile_1', 'preset_a', {zoom = {x = 1}})",
                    "GotoPreset",
                    {"Speed/Zoom"},
                    {},
                    {}},
        Method_Case{"SetPresetNamed",
                    "ptz:set_preset('profile_1', 'Door')",
                    "SetPreset",
                    {},
                    {"PresetToken"},
                    {{"PresetName", "Door"}},
                    "type(result) == 'string' and result ~= ''"},
        Method_Case{"SetPresetWithToken",
                    "ptz:set_preset('profile_1', 'preset_a', 'Gate')",
                    "SetPreset",
                    {},
                    {},
                    {{"PresetToken", "preset_a"}, {"PresetName", "Gate"}},
                    "result == 'preset_a'"},
        Method_Case{"RemovePreset",
                    "ptz:remove_preset('profile_1', 'preset_a')",
                    "RemovePreset",
                    {},
                    {},
                    {{"PresetToken", "preset_a"}}},
        Method_Case{"GetPresets",
                    "ptz:get_presets('profile_1')",
                    "GetPresets",
                    {},
                    {},
                    {},
                    "#result == 1 and result[1].token == 'preset_a' and result[1].name == 'A' and "
                    "result[1].ptz_position.pan_tilt.x == 0.5"},
        Method_Case{
            "GotoHomePosition", "ptz:goto_home_position('profile_1')", "GotoHomePosition", {}, {"Speed"}, {}},
        Method_Case{"GotoHomePositionWithSpeed",
                    "ptz:goto_home_position('profile_1', {zoom = {x = 1}})",
                    "GotoHomePosition",
                    {"Speed/Zoom"},
                    {},
                    {}},
        Method_Case{"SetHomePosition",
                    "ptz:set_home_position('profile_1')",
                    "SetHomePosition",
                    {},
                    {},
                    {{"ProfileToken", "profile_1"}}},
        // The wrapper sends it through the older binding too.
        Method_Case{"SetHomePositionOfTheOlderBinding",
                    "ptz10:set_home_position('profile_1')",
                    "SetHomePosition",
                    {},
                    {},
                    {{"ProfileToken", "profile_1"}},
                    "result == nil"}),
    [](const testing::TestParamInfo<Method_Case>& info) { return info.param.name; });

// Status and configuration cases. SetConfiguration sends back a configuration read from the camera
// with only its name changed. The optional parts the fake left out of it, such as DefaultPTZSpeed
// and PanTiltLimits, must still be absent, while NodeToken must remain. SendAuxiliaryCommand must
// return the fake's reply, which equals the data sent.
INSTANTIATE_TEST_SUITE_P(
    Status, Onvif_Method,
    testing::Values(
        Method_Case{"GetStatus",
                    "ptz:get_status('profile_1')",
                    "GetStatus",
                    {},
                    {},
                    {},
                    "result.position.pan_tilt ~= nil and type(result.utc_time) == 'number'"},
        Method_Case{"GetNodes",
                    "ptz:get_nodes()",
                    "GetNodes",
                    {},
                    {},
                    {},
                    "#result == 1 and result[1].token == 'node_1' and result[1].home_supported and "
                    "#result[1].auxiliary_commands == 0 and "
                    "#result[1].supported_ptz_spaces.absolute_pan_tilt_position_space == 1"},
        Method_Case{"GetNode",
                    "ptz:get_node('node_1')",
                    "GetNode",
                    {},
                    {},
                    {{"NodeToken", "node_1"}},
                    "result.maximum_number_of_presets == 10 and result.name == 'PTZ node'"},
        Method_Case{"GetConfigurations",
                    "ptz:get_configurations()",
                    "GetConfigurations",
                    {},
                    {},
                    {},
                    "result[1].token == 'ptz_configuration_1'"},
        Method_Case{"GetConfiguration",
                    "ptz:get_configuration('ptz_configuration_1')",
                    "GetConfiguration",
                    {},
                    {},
                    {},
                    "result.node_token == 'node_1'"},
        // What was absent stays absent on the way back.
        Method_Case{"SetConfiguration",
                    "(function() local c = ptz:get_configuration('ptz_configuration_1') c.name = 'Renamed' "
                    "return ptz:set_configuration(c) end)()",
                    "SetConfiguration",
                    {"PTZConfiguration/NodeToken"},
                    {"PTZConfiguration/DefaultPTZSpeed", "PTZConfiguration/DefaultPTZTimeout",
                     "PTZConfiguration/PanTiltLimits"},
                    {{"PTZConfiguration/Name", "Renamed"}, {"ForcePersistence", "false"}}},
        Method_Case{"GetConfigurationOptions",
                    "ptz:get_configuration_options('ptz_configuration_1')",
                    "GetConfigurationOptions",
                    {},
                    {},
                    {},
                    "#result.spaces.continuous_zoom_velocity_space == 1 and result.ptz_timeout.max > 0"},
        Method_Case{"SendAuxiliaryCommand",
                    "ptz:send_auxiliary_command('profile_1', 'tt:Wiper|On')",
                    "SendAuxiliaryCommand",
                    {},
                    {},
                    {{"AuxiliaryData", "tt:Wiper|On"}},
                    "result == 'tt:Wiper|On'"}),
    [](const testing::TestParamInfo<Method_Case>& info) { return info.param.name; });

// A call that must raise, and a part of the message it must raise with.
struct Refusal_Case {
    std::string call;
    // Matched as a substring. Some entries give only the parenthesised reason, so the argument
    // number in front of it is left unchecked.
    std::string message;
};

// Reuses the parameterised fixture's constructor, so the same fake and the same five objects
// exist. Its tests are plain TEST_F ones that never read a parameter.
class Onvif_Method_Refusal : public Onvif_Method {};

// Argument errors come before anything is sent.
TEST_F(Onvif_Method_Refusal, sends_nothing_for_ill_formed_arguments)
{
    // All fifteen calls run against one fixture, so the single check at the end proves none of
    // them sent a request. Explicit nil is refused where leaving the argument out is accepted:
    // absolute_move's speed and continuous_move's timeout pass when omitted in the parameterised
    // cases but fail here when given as nil. -2^63 and 0/0, which is NaN in Lua, are both refused
    // as durations out of range.
    const std::vector<Refusal_Case> cases = {
        // Lua counts a method's arguments from after the object.
        {"imaging:set_imaging_settings('video_source_1')",
         "bad argument #2 to 'set_imaging_settings' (table expected, got no value)"},
        {"media:get_stream_uri('profile_1', {stream = 0, transport = {protocol = 2}})",
         "bad argument #1 to 'get_stream_uri' (table expected, got string)"},
        // The set-up is read whole before the token.
        {"media:get_stream_uri({stream = 0, transport = {protocol = 9}})", "(no such enumeration value)"},
        {"media:get_stream_uri({stream = 0, transport = {protocol = 2}})",
         "bad argument #2 to 'get_stream_uri' (string expected, got no value)"},
        {"media:set_video_encoder_configuration({name = 'n', use_count = 1, token = 't', encoding = 0, "
         "resolution = {width = 1, height = 1}, quality = 1, multicast = {address = {type = 0}, port = 1, "
         "ttl = "
         "1}})",
         "(number expected, got nil)"},
        {"ptz:absolute_move('profile_1', {pan_tilt = {x = 0.5, y = -0.2}}, nil)",
         "bad argument #3 to 'absolute_move' (table expected, got nil)"},
        {"ptz:absolute_move('profile_1')",
         "bad argument #2 to 'absolute_move' (table expected, got no value)"},
        {"ptz:continuous_move('profile_1', {zoom = {x = 1}}, nil)", "(number expected, got nil)"},
        {"ptz:relative_move('profile_1', {pan_tilt = {y = 1}})", "(number expected, got nil)"},
        {"ptz:set_preset('profile_1')", "bad argument #2 to 'set_preset' (string expected, got no value)"},
        // The velocity comes before the timeout.
        {"ptz:continuous_move('profile_1', 5, 'soon')",
         "bad argument #2 to 'continuous_move' (table expected, got number)"},
        // Codes and durations that no request can carry.
        {"media:get_stream_uri({stream = 0, transport = {protocol = 9}}, 'profile_1')",
         "(no such enumeration value)"},
        {"media:get_stream_uri({stream = -1, transport = {protocol = 0}}, 'profile_1')",
         "(no such enumeration value)"},
        {"ptz:continuous_move('profile_1', {zoom = {x = 1}}, -2^63)",
         "bad argument #3 to 'continuous_move' (duration out of range)"},
        {"ptz:continuous_move('profile_1', {zoom = {x = 1}}, 0/0)", "(duration out of range)"},
    };
    // failure_of returns the error text of a call that raises. The call is streamed on failure so
    // the report names the case.
    for (const Refusal_Case& c : cases)
        EXPECT_THAT(failure_of(interpreter, c.call), HasSubstr(c.message)) << c.call;
    // Checked once, after every refusal, so any call that sent something before failing would
    // leave a request here.
    EXPECT_TRUE(camera.requests().empty());
}

// Sits under the refusal fixture only to reuse its setup. It checks that empty lists come back as
// empty tables. next(t) == nil holds only when the table has no keys at all, and next would raise
// if given nil instead of a table.
TEST_F(Onvif_Method_Refusal, get_presets_and_profiles_when_there_are_none_are_empty_tables)
{
    // The fake is edited after the objects exist, and the call below still sees the change, so the
    // edited state, not the state at setup, is what the call is answered from.
    camera.edit([](Onvif_State& state) { state.ptz_nodes[0].presets.clear(); });
    EXPECT_EQ(evaluate(interpreter, "next(ptz:get_presets('profile_1')) == nil"), "true");
    // Profiles are cleared only after the presets call, which named profile_1, has run against a
    // state that still had it.
    camera.edit([](Onvif_State& state) { state.profiles.clear(); });
    EXPECT_EQ(evaluate(interpreter, "next(media:get_profiles()) == nil"), "true");
}

} // namespace

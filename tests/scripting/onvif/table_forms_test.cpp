// The Lua tables of the ONVIF records: what each reader takes (required,
// optional and ignored members, kinds, the errors for what is missing) and
// that what it reads its pusher gives back.

#include "scripting/interpreter.h"
#include "scripting/onvif/table_forms.h"

#include "lua_evaluation.h"

#include <gmock/gmock.h>

#include <functional>
#include <sstream>

using Orbisk::Scripting::Interpreter;
using test_support::evaluate;
using test_support::evaluate_whole;
using test_support::failure_of;
using testing::HasSubstr;

namespace Scripting = Orbisk::Scripting;

namespace {

// Reads the argument with the form's reader and pushes the record back.
template <class T> int round_trip(lua_State* state)
{
    // The reader raises a Lua argument error for a malformed table. Otherwise the record is pushed
    // straight back, so the test sees exactly what the reader kept: dropped members, converted
    // text and defaults.
    const T& value = Scripting::check_onvif_value<T>(state, 1);
    Scripting::push_onvif_value(state, value);
    return 1;
}

// The transport has no pusher: its protocols from the outside in, and the stream type.
int stream_setup(lua_State* state)
{
    // The reader's first argument is the setup table; a missing stream or transport is refused by
    // the reader itself.
    const auto& setup = Scripting::check_onvif_value<ONVIF::StreamSetup>(state, 1);
    std::ostringstream text;
    text << "stream " << static_cast<int>(setup.Stream) << ", protocols";
    // Follows Tunnel until it is null, outermost first. {protocol=3, tunnel={protocol=2}} yields
    // "protocols 3 2".
    for (const ONVIF::Transport* transport = &setup.Transport; transport; transport = transport->Tunnel.get())
        text << ' ' << static_cast<int>(transport->Protocol);
    const std::string described = text.str();
    // The length is passed explicitly, so the whole described string is pushed.
    lua_pushlstring(state, described.data(), described.size());
    return 1;
}

// The functions scripts reach as forms.<name>, one per record form. The null pair ends the list,
// as luaL_register requires.
const luaL_Reg forms[] = {
    {"float_range", round_trip<ONVIF::FloatRange>},
    {"resolution", round_trip<ONVIF::VideoResolution>},
    {"rectangle", round_trip<ONVIF::IntRectangle>},
    {"version", round_trip<ONVIF::OnvifVersion>},
    {"rate_control", round_trip<ONVIF::VideoRateControl>},
    {"mpeg4", round_trip<ONVIF::Mpeg4Configuration>},
    {"h264", round_trip<ONVIF::H264Configuration>},
    {"ip_address", round_trip<ONVIF::IPAddress>},
    {"multicast", round_trip<ONVIF::MulticastConfiguration>},
    {"video_source_configuration", round_trip<ONVIF::VideoSourceConfiguration>},
    {"video_encoder_configuration", round_trip<ONVIF::VideoEncoderConfiguration>},
    {"audio_encoder_configuration", round_trip<ONVIF::AudioEncoderConfiguration>},
    {"stream_setup", stream_setup},
    {"vector_2d", round_trip<ONVIF::Vector2D>},
    {"vector_1d", round_trip<ONVIF::Vector1D>},
    {"ptz_vector", round_trip<ONVIF::PTZVector>},
    {"space_2d", round_trip<ONVIF::Space2DDescription>},
    {"space_1d", round_trip<ONVIF::Space1DDescription>},
    {"pan_tilt_limits", round_trip<ONVIF::PanTiltLimits>},
    {"zoom_limits", round_trip<ONVIF::ZoomLimits>},
    {"ptz_configuration", round_trip<ONVIF::PTZConfiguration>},
    {"imaging_settings", round_trip<ONVIF::ImagingSettings>},
    {nullptr, nullptr},
};

class Table_Forms : public testing::Test {
protected:
    // The interpreter member is already constructed when this body runs. The table is filled by
    // luaL_register, with a null library name so it registers into the table on top of the stack.
    // lua_setglobal then pops it as the global forms.
    Table_Forms()
    {
        lua_State* state = interpreter.state();
        lua_newtable(state);
        luaL_register(state, nullptr, forms);
        lua_setglobal(state, "forms");
    }

    Interpreter interpreter;
};

// Kept as std::string, not const char*, because some cases are built at run time by with_multicast
// and string concatenation.
struct Form_Case {
    std::string call;
    std::string whole; // the result, tables written out whole
};

// Reader adds parameters to the fixture, so every case below gets a fresh interpreter with forms
// already registered.
class Reader : public Table_Forms, public testing::WithParamInterface<Form_Case> {};

TEST_P(Reader, reads_what_its_pusher_gives_back)
{
    EXPECT_EQ(evaluate_whole(interpreter, GetParam().call), GetParam().whole) << GetParam().call;
}

// multicast is a table constructor in script form; multicast_whole is how evaluate_whole renders
// the pushed record. Each encoder configuration case embeds them, because those readers require a
// multicast member.
const char multicast[] = "{address={type=0,ipv4_address='239.0.0.1'},port=5000,ttl=4,auto_start=true}";
const char multicast_whole[] = "{address={ipv4_address=239.0.0.1,type=0},auto_start=true,port=5000,ttl=4}";

// before must be an unfinished table constructor with no trailing comma. The multicast member and
// the closing brace are appended to complete it.
std::string with_multicast(const std::string& before)
{
    return before + ",multicast=" + multicast + "}";
}

// height '480' is numeric text read as a number, while the unknown depth is ignored. An
// ipv4_address of the wrong kind is dropped. auto_start follows Lua truth: absent gives false, and
// 0 gives true.
INSTANTIATE_TEST_SUITE_P(
    Records, Reader,
    testing::Values(
        Form_Case{"forms.float_range{min=-1, max=0.5}", "{max=0.5,min=-1}"},
        Form_Case{"forms.resolution{width=640, height='480', depth=8}", "{height=480,width=640}"},
        Form_Case{"forms.rectangle{x=1, y=2, width=3, height=4}", "{height=4,width=3,x=1,y=2}"},
        Form_Case{"forms.version{major=2, minor=40}", "{major=2,minor=40}"},
        Form_Case{"forms.rate_control{frame_rate_limit=25, encoding_interval=1, bitrate_limit=4096}",
                  "{bitrate_limit=4096,encoding_interval=1,frame_rate_limit=25}"},
        Form_Case{"forms.mpeg4{gov_length=30, mpeg4_profile=1}", "{gov_length=30,mpeg4_profile=1}"},
        Form_Case{"forms.h264{gov_length=60, h264_profile=3}", "{gov_length=60,h264_profile=3}"},
        Form_Case{"forms.ip_address{type=1, ipv6_address='ff02::1'}", "{ipv6_address=ff02::1,type=1}"},
        // An optional member of the wrong kind is left out.
        Form_Case{"forms.ip_address{type=0, ipv4_address=true}", "{type=0}"},
        Form_Case{multicast, multicast_whole},
        // Only nil and false are false.
        Form_Case{"forms.multicast{address={type=0}, port=1, ttl=1}",
                  "{address={type=0},auto_start=false,port=1,ttl=1}"},
        Form_Case{"forms.multicast{address={type=0}, port=1, ttl=1, auto_start=0}",
                  "{address={type=0},auto_start=true,port=1,ttl=1}"}));

// A rate_control that is not a table is dropped rather than refused. Session timeouts such as
// 3000000000, past 32 bits, come back whole, and -1 is accepted. The last two cases describe
// tunnels four transports deep, outermost first.
INSTANTIATE_TEST_SUITE_P(
    Media, Reader,
    testing::Values(
        Form_Case{"forms.video_source_configuration{name='n', use_count=2, token='t', source_token='s', "
                  "bounds={x=0, y=0, width=1920, height=1080}}",
                  "{bounds={height=1080,width=1920,x=0,y=0},name=n,source_token=s,token=t,use_count=2}"},
        Form_Case{
            with_multicast("forms.video_encoder_configuration{name='n', use_count=1, token='t', "
                           "encoding=2, resolution={width=1280, height=720}, quality=4.5, "
                           "rate_control={frame_rate_limit=25, encoding_interval=1, bitrate_limit=2048}, "
                           "h264={gov_length=50, h264_profile=2}, session_timeout=60000"),
            (std::string("{encoding=2,h264={gov_length=50,h264_profile=2},multicast=") + multicast_whole +
             ",name=n,quality=4.5,rate_control={bitrate_limit=2048,encoding_interval=1,frame_rate_limit="
             "25},resolution={height=720,width=1280},session_timeout=60000,token=t,use_count=1}")},
        // Without its optional parts, which also stay out when of the wrong kind; durations in full.
        Form_Case{
            with_multicast("forms.video_encoder_configuration{name='n', use_count=1, token='t', "
                           "encoding=0, resolution={width=1, height=1}, quality=1, rate_control=5, "
                           "session_timeout=3000000000"),
            (std::string("{encoding=0,multicast=") + multicast_whole +
             ",name=n,quality=1,resolution={height=1,width=1},session_timeout=3000000000,token=t,use_count="
             "1}")},
        Form_Case{with_multicast("forms.audio_encoder_configuration{name='n', use_count=0, token='t', "
                                 "encoding=2, bitrate=128, sample_rate=48, session_timeout=-1"),
                  (std::string("{bitrate=128,encoding=2,multicast=") + multicast_whole +
                   ",name=n,sample_rate=48,session_timeout=-1,token=t,use_count=0}")},
        Form_Case{"forms.stream_setup{stream=0, transport={protocol=2}}", "stream 0, protocols 2"},
        Form_Case{
            "forms.stream_setup{stream=1, transport={protocol=3, tunnel={protocol=2, tunnel={protocol=1, "
            "tunnel={protocol=0}}}}}",
            "stream 1, protocols 3 2 1 0"}));

// Every ptz_vector member is optional, so {} round-trips to {}. A space of the wrong kind (false)
// is dropped, yet the number 7 is accepted as a space, and the text '0.5' reads as 0.5.
// default_ptz_timeout 5000000000 is wider than 32 bits and survives.
INSTANTIATE_TEST_SUITE_P(
    PTZ, Reader,
    testing::Values(
        Form_Case{"forms.ptz_vector{}", "{}"}, Form_Case{"forms.ptz_vector{zoom={x=1}}", "{zoom={x=1}}"},
        Form_Case{"forms.ptz_vector{pan_tilt={x=0.5, y=-0.25, space='urn:s'}, zoom={x=0, space='urn:z'}}",
                  "{pan_tilt={space=urn:s,x=0.5,y=-0.25},zoom={space=urn:z,x=0}}"},
        Form_Case{"forms.vector_2d{x=1, y=0, space=false}", "{x=1,y=0}"},
        Form_Case{"forms.vector_1d{x='0.5', space=7}", "{space=7,x=0.5}"},
        Form_Case{"forms.space_2d{uri='u', x_range={min=-1, max=1}, y_range={min=0, max=1}}",
                  "{uri=u,x_range={max=1,min=-1},y_range={max=1,min=0}}"},
        Form_Case{"forms.space_1d{uri='u', x_range={min=0, max=1}}", "{uri=u,x_range={max=1,min=0}}"},
        Form_Case{"forms.pan_tilt_limits{range={uri='u', x_range={min=-1, max=1}, y_range={min=-1, max=1}}}",
                  "{range={uri=u,x_range={max=1,min=-1},y_range={max=1,min=-1}}}"},
        Form_Case{"forms.zoom_limits{range={uri='u', x_range={min=0, max=1}}}",
                  "{range={uri=u,x_range={max=1,min=0}}}"},
        // Absent optional members stay absent.
        Form_Case{"forms.ptz_configuration{name='n', use_count=1, token='t', node_token='node'}",
                  "{name=n,node_token=node,token=t,use_count=1}"},
        Form_Case{
            "forms.ptz_configuration{name='n', use_count=1, token='t', node_token='node', "
            "default_absolute_pan_tilt_position_space='a', default_absolute_zoom_position_space='b', "
            "default_relative_pan_tilt_translation_space='c', default_relative_zoom_translation_space='d', "
            "default_continuous_pan_tilt_velocity_space='e', default_continuous_zoom_velocity_space='f', "
            "default_ptz_speed={zoom={x=1}}, default_ptz_timeout=5000000000, "
            "pan_tilt_limits={range={uri='p', x_range={min=-1, max=1}, y_range={min=-1, max=1}}}, "
            "zoom_limits={range={uri='z', x_range={min=0, max=1}}}}",
            "{default_absolute_pan_tilt_position_space=a,default_absolute_zoom_position_space=b,"
            "default_continuous_pan_tilt_velocity_space=e,default_continuous_zoom_velocity_space=f,"
            "default_ptz_speed={zoom={x=1}},default_ptz_timeout=5000000000,"
            "default_relative_pan_tilt_translation_space=c,default_relative_zoom_translation_space=d,"
            "name=n,node_token=node,pan_tilt_limits={range={uri=p,x_range={max=1,min=-1},y_range={max=1,"
            "min=-1}}},token=t,use_count=1,zoom_limits={range={uri=z,x_range={max=1,min=0}}}}"}));

// Brightness may be a number or numeric text. Non-numeric text is dropped without error.
// ir_cut_filter does not appear in the pushed table.
INSTANTIATE_TEST_SUITE_P(
    Imaging, Reader,
    testing::Values(Form_Case{"forms.imaging_settings{brightness=0.5}", "{brightness=0.5}"},
                    Form_Case{"forms.imaging_settings{brightness='0.5'}", "{brightness=0.5}"},
                    Form_Case{"forms.imaging_settings{brightness='bright', ir_cut_filter=1}", "{}"},
                    Form_Case{
                        "forms.imaging_settings{brightness=1, color_saturation=2, contrast=3, sharpness=4}",
                        "{brightness=1,color_saturation=2,contrast=3,sharpness=4}"}));

// The call must fail, and message is a fragment of its error, matched with HasSubstr.
struct Refusal_Case {
    const char* call;
    const char* message; // a part of the error
};

// Refusal uses the same forms fixture as Reader, so a failing read runs against the very readers
// whose round trips are checked above.
class Refusal : public Table_Forms, public testing::WithParamInterface<Refusal_Case> {};

TEST_P(Refusal, raises_the_argument_error)
{
    // failure_of returns the error text, and the call is named in the message so a mismatch can be
    // traced among the cases.
    EXPECT_THAT(failure_of(interpreter, GetParam().call), HasSubstr(GetParam().message)) << GetParam().call;
}

// A missing member is reported as argument #-1, the stack slot of the value just fetched, so no
// key is named. session_timeout=2^63 overflows a signed 64-bit duration. h264_profile=4 is past
// the known profiles. pan_tilt needs both x and y, zoom needs x, and ptz_configuration needs
// node_token. A self-referencing tunnel is cut off after 16 levels.
INSTANTIATE_TEST_SUITE_P(
    Forms, Refusal,
    testing::Values(
        Refusal_Case{"forms.resolution(5)", "bad argument #1 to 'resolution' (table expected, got number)"},
        // A missing member: the slot of the fetched value, no key named.
        Refusal_Case{"forms.video_source_configuration{name='n', use_count=1, token='t', source_token='s'}",
                     "bad argument #-1 to 'video_source_configuration' (table expected, got nil)"},
        Refusal_Case{"forms.video_source_configuration{name='n', use_count=1, token='t', source_token='s', "
                     "bounds={x=0, y=0, width=1}}",
                     "#-1 to 'video_source_configuration' (number expected, got nil)"},
        Refusal_Case{"forms.video_encoder_configuration{name='n', use_count=1, token='t', encoding=0, "
                     "resolution={width=1, height=1}, quality=1, session_timeout=0}",
                     "(table expected, got nil)"},
        Refusal_Case{"forms.audio_encoder_configuration{name='n', use_count=1, token='t', encoding=0, "
                     "bitrate=1, sample_rate=1, multicast={address={type=0}, port=1, ttl=1}}",
                     "(number expected, got nil)"},
        Refusal_Case{"forms.audio_encoder_configuration{name='n', use_count=1, token='t', encoding=0, "
                     "bitrate=1, sample_rate=1, multicast={address={type=0}, port=1, ttl=1}, "
                     "session_timeout=2^63}",
                     "#-1 to 'audio_encoder_configuration' (duration out of range)"},
        Refusal_Case{"forms.h264{gov_length=1, h264_profile=4}", "(no such enumeration value)"},
        Refusal_Case{"forms.stream_setup{transport={protocol=0}}", "(number expected, got nil)"},
        Refusal_Case{"forms.stream_setup{stream=0}", "(table expected, got nil)"},
        Refusal_Case{"forms.ptz_vector{pan_tilt={x=1}}", "(number expected, got nil)"},
        Refusal_Case{"forms.ptz_vector{zoom={space='s'}}", "(number expected, got nil)"},
        Refusal_Case{"forms.ptz_configuration{name='n', use_count=1, token='t'}",
                     "(string expected, got nil)"},
        Refusal_Case{"forms.version{major=2}", "(number expected, got nil)"},
        // A transport that holds itself would be read without end.
        Refusal_Case{"local t = {protocol=0}; t.tunnel = t; forms.stream_setup{stream=0, transport=t}",
                     "transport tunnels nested deeper than 16"}));

// name becomes the test's readable suffix through the generator passed to the instantiation. push
// must leave exactly one value on the stack.
struct Push_Case {
    const char* name;
    std::function<void(lua_State*)> push;
    const char* whole;
};

class Pusher : public Table_Forms, public testing::WithParamInterface<Push_Case> {};

TEST_P(Pusher, writes_the_form)
{
    // push runs directly on the interpreter's state. Its value is stored as the global pushed so
    // evaluate_whole can render it.
    lua_State* state = interpreter.state();
    GetParam().push(state);
    lua_setglobal(state, "pushed");
    EXPECT_EQ(evaluate_whole(interpreter, "pushed"), GetParam().whole);
}

template <class T> std::function<void(lua_State*)> pushing(const T& value)
{
    // The lambda captures value by copy, so each std::function kept by testing::Values owns its
    // own record.
    return [value](lua_State* state) { Scripting::push_onvif_value(state, value); };
}

// Only the token is set. The name stays an empty pointer, and the expected {token=p1} shows an
// absent name is left out of the table.
ONVIF::PTZPreset preset_without_name()
{
    ONVIF::PTZPreset preset;
    preset.token = std::make_shared<std::string>("p1");
    return preset;
}

// Only the zoom speed space is filled. The expected form shows every other space, and the
// auxiliary commands, as empty tables, and the unset home_supported as false.
ONVIF::PTZNode node()
{
    ONVIF::PTZNode node;
    node.token = "n";
    node.MaximumNumberOfPresets = 3;
    // The range pair is {min, max}: {0, 1} renders as max=1, min=0.
    node.SupportedPTZSpaces.ZoomSpeedSpace.push_back({"urn:z", {0, 1}});
    return node;
}

// Only the zoom move status is set. Position and pan-tilt status stay absent, and MOVING renders
// as 1, matching onvif.MoveStatus.
ONVIF::PTZStatus status()
{
    ONVIF::PTZStatus status;
    status.MoveStatus = std::make_shared<ONVIF::PTZMoveStatus>();
    status.MoveStatus->Zoom = std::make_shared<ONVIF::MoveStatus>(ONVIF::MoveStatus::MOVING);
    // 2040-01-01: beyond 32 bits of seconds.
    status.UtcTime = 2208988800;
    return status;
}

// InvalidAfterConnect is left unset and is written as false. The 3000000000 timeout checks that a
// value past 32 bits is not cut.
ONVIF::MediaUri media_uri()
{
    ONVIF::MediaUri uri;
    uri.Uri = "rtsp://h/s";
    uri.InvalidAfterReboot = true;
    uri.Timeout = 3000000000;
    return uri;
}

// NTP renders as date_time_type=1. The unset daylight_savings is written as false. Date is given
// in year, month, day order and Time in hour, minute, second.
ONVIF::SystemDateTime date_and_time()
{
    ONVIF::SystemDateTime clock;
    clock.DateTimeType = ONVIF::SetDateTimeType::NTP;
    clock.UTCDateTime = std::make_shared<ONVIF::DateTime>();
    clock.UTCDateTime->Date = {2024, 2, 29};
    clock.UTCDateTime->Time = {23, 59, 58};
    return clock;
}

// The versions keep their order as list entries 1 and 2. Every unset system flag comes out false,
// and the unset capability categories are left out.
ONVIF::Capabilities capabilities()
{
    ONVIF::Capabilities capabilities;
    capabilities.Device = std::make_shared<ONVIF::DeviceCapabilities>();
    capabilities.Device->XAddr = "d";
    capabilities.Device->System = std::make_shared<ONVIF::SystemCapabilities>();
    capabilities.Device->System->FirmwareUpgrade = true;
    capabilities.Device->System->SupportedVersions = {{2, 40}, {1, 0}};
    capabilities.Media = std::make_shared<ONVIF::MediaCapabilities>();
    capabilities.Media->XAddr = "m";
    return capabilities;
}

// Brightness is set as a 0 to 100 range, and one IR cut filter mode is added. The expected form
// holds only the brightness range.
ONVIF::ImagingOptions imaging_options()
{
    ONVIF::ImagingOptions options;
    options.Brightness = std::make_shared<ONVIF::FloatRange>(ONVIF::FloatRange{0, 100});
    options.IrCutFilterModes = {ONVIF::IrCutFilterMode::AUTO};
    return options;
}

// The H264 ranges that are never set render as {max=0,min=0}. Profile Main renders as 1 in the
// supported list.
ONVIF::VideoEncoderConfigurationOptions encoder_options()
{
    ONVIF::VideoEncoderConfigurationOptions options;
    options.QualityRange = {1, 10};
    options.H264 = std::make_shared<ONVIF::H264Options>();
    options.H264->ResolutionsAvailable = {{640, 480}};
    options.H264->H264ProfilesSupported = {ONVIF::H264Profile::Main};
    return options;
}

// The audio source configuration's unset name renders as an empty string and its use count as 0.
// fixed is a shared bool and appears only because it is set.
ONVIF::Profile profile()
{
    ONVIF::Profile profile;
    profile.Name = "P";
    profile.token = "p";
    profile.fixed = std::make_shared<bool>(true);
    profile.AudioSourceConfiguration = std::make_shared<ONVIF::AudioSourceConfiguration>();
    profile.AudioSourceConfiguration->token = "a";
    profile.AudioSourceConfiguration->SourceToken = "s";
    return profile;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Pusher,
    testing::Values(
        Push_Case{"PresetWithoutName", pushing(preset_without_name()), "{token=p1}"},
        Push_Case{
            "NodeWithoutAuxiliaryCommands", pushing(node()),
            "{auxiliary_commands={},home_supported=false,maximum_number_of_presets=3,supported_ptz_spaces={"
            "absolute_pan_tilt_position_space={},absolute_zoom_position_space={},continuous_pan_tilt_"
            "velocity_space={},continuous_zoom_velocity_space={},pan_tilt_speed_space={},relative_pan_tilt_"
            "translation_space={},relative_zoom_translation_space={},zoom_speed_space={1={uri=urn:z,x_"
            "range={max=1,min=0}}}},token=n}"},
        Push_Case{"StatusInFull", pushing(status()), "{move_status={zoom=1},utc_time=2208988800}"},
        Push_Case{
            "MediaUriInFull", pushing(media_uri()),
            "{invalid_after_connect=false,invalid_after_reboot=true,timeout=3000000000,uri=rtsp://h/s}"},
        Push_Case{
            "DateAndTime", pushing(date_and_time()),
            "{date_time_type=1,daylight_savings=false,utc_date_time={date={day=29,month=2,year=2024},time={"
            "hour=23,minute=59,second=58}}}"},
        Push_Case{
            "Capabilities", pushing(capabilities()),
            "{device={system={discovery_bye=false,discovery_resolve=false,firmware_upgrade=true,remote_"
            "discovery=false,supported_versions={1={major=2,minor=40},2={major=1,minor=0}},system_backup="
            "false,system_logging=false},x_addr=d},media={x_addr=m}}"},
        Push_Case{"ImagingOptions", pushing(imaging_options()), "{brightness={max=100,min=0}}"},
        Push_Case{
            "EncoderOptions", pushing(encoder_options()),
            "{h264={encoding_interval_range={max=0,min=0},frame_rate_range={max=0,min=0},gov_length_range={"
            "max=0,min=0},h264_profiles_supported={1=1},resolutions_available={1={height=480,width=640}}},"
            "quality_range={max=10,min=1}}"},
        Push_Case{
            "Profile", pushing(profile()),
            "{audio_source_configuration={name=,source_token=s,token=a,use_count=0},fixed=true,name=P,token="
            "p}"},
        Push_Case{
            "AudioEncoderOptions",
            [](lua_State* state) {
                // The list holds one entry: AAC, which renders as encoding 2, with bitrate list
                // {64} and sample rate list {16, 48}, each written as a Lua list.
                Scripting::push_audio_encoder_options(state, {{ONVIF::AudioEncoding::AAC, {64}, {16, 48}}});
            },
            "{options={1={bitrate_list={1=64},encoding=2,sample_rate_list={1=16,2=48}}}}"}),
    [](const testing::TestParamInfo<Push_Case>& info) { return std::string(info.param.name); });

} // namespace

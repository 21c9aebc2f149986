/*
 * Checks what Device, Media_Control, PTZ_Control and Imaging_Control do for drivers that override
 * nothing. A parameterized table calls each listed operation on shared null objects and expects
 * one exact Poco exception type and message. A plain test checks that the remaining defaults
 * answer with empty lists, null controls and unset options. A recording subclass shows that the
 * four-argument stream starts select the source, then the configuration, and only then call the
 * two-argument start.
 */
#include "orbisk/device.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

using namespace Orbisk;

namespace {

// Drivers that override nothing (the device only its API name).
class Null_Device : public Device {
public:
    // The only override, so every other answer in these tests comes from the base class defaults.
    std::string api_name() override { return "Null"; }
};
// Empty subclasses, so these objects show only the base classes' default behaviour.
class Null_Media : public Media_Control {};
class Null_PTZ : public PTZ_Control {};
class Null_Imaging : public Imaging_Control {};

// One table row: the operation name, which also names the test, the call to make, the exact
// dynamic type of the exception it must throw, and the exact message.
struct Default_Case {
    const char* operation;
    std::function<void()> call;
    const std::type_info& exception;
    const char* message;
};

// Lets googletest print a case by its operation name instead of a byte dump of the struct.
void PrintTo(const Default_Case& c, std::ostream* out)
{
    *out << c.operation;
}

// Namespace-scope objects, so the captureless lambdas in the table can reach them; every case
// shares them.
Null_Device device;
Null_Media media;
Null_PTZ ptz;
Null_Imaging imaging;
// Default-constructed arguments, so the outcome depends only on which operation is called.
const PTZ_Node node;
const Video_Source source;
const PTZ_Vector origin;

// Compared by typeid in the test, so a subclass of the expected exception does not match.
const std::type_info& not_implemented = typeid(Poco::NotImplementedException);
const std::type_info& not_found = typeid(Poco::NotFoundException);

class Unsupported_Operations : public testing::TestWithParam<Default_Case> {};

TEST_P(Unsupported_Operations, throw_their_fixed_exception)
{
    const Default_Case& c = GetParam();
    try {
        c.call();
        // FAIL() records a fatal failure and returns from the test body; it throws no Poco
        // exception, so the catch below does not swallow it.
        FAIL() << "no exception";
    } catch (const Poco::Exception& e) {
        // className() shows the type actually thrown when it differs from the expected one.
        EXPECT_EQ(typeid(e), c.exception) << e.className();
        EXPECT_EQ(e.message(), c.message);
    }
}

// The name generator makes each operation string the test name, so the strings must stay unique
// and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Defaults, Unsupported_Operations,
    testing::Values(
        Default_Case{"users", [] { device.users(); }, not_implemented,
                     "User list retrieving is not supported"},
        Default_Case{"create_user", [] { device.create_user(User(), "pw"); }, not_implemented,
                     "Device user creation is not supported"},
        Default_Case{"delete_user", [] { device.delete_user("u"); }, not_implemented,
                     "Device user deletion is not supported"},
        Default_Case{"modify_user", [] { device.modify_user(User(), "pw"); }, not_implemented,
                     "Device user modification is not supported"},
        Default_Case{"reset", [] { device.reset_to_factory_defaults(Reset_Mode::soft); }, not_implemented,
                     "Reset to factory defaults is not supported"},
        Default_Case{"support_information", [] { device.support_information(); }, not_implemented,
                     "Support information retrieval is not implemented"},
        Default_Case{"device_information", [] { device.device_information(); }, not_implemented,
                     "Device information retrieval is not supported"},
        Default_Case{"log_files", [] { device.log_files(Log_Kind::system); }, not_implemented,
                     "Log files content retrieval is not supported"},
        Default_Case{"reboot", [] { device.reboot(); }, not_implemented, "Reboot operation is not supported"},
        Default_Case{"active_audio_source", [] { media.active_audio_source(); }, not_found,
                     "No active audio source"},
        Default_Case{"active_video_source", [] { media.active_video_source(); }, not_found,
                     "No active video source"},
        Default_Case{"active_audio_encoder_config", [] { media.active_audio_encoder_config(); }, not_found,
                     "No active audio encoder configuration"},
        Default_Case{"active_video_encoder_config", [] { media.active_video_encoder_config(); }, not_found,
                     "No active video encoder configuration"},
        Default_Case{"active_secondary_video_encoder_config",
                     [] { media.active_secondary_video_encoder_config(); }, not_found,
                     "No active video encoder configuration for the secondary stream"},
        Default_Case{"goto_preset", [] { ptz.goto_preset(node, PTZ_Preset()); }, not_implemented,
                     "PTZ presets are not implemented"},
        Default_Case{"update_preset", [] { ptz.update_preset(node, PTZ_Preset()); }, not_implemented,
                     "PTZ preset update is not implemented"},
        Default_Case{"goto_home_position", [] { ptz.goto_home_position(node); }, not_implemented,
                     "Home position operations are not supported"},
        Default_Case{"update_home_position", [] { ptz.update_home_position(node); }, not_implemented,
                     "Home position modification is not supported"},
        Default_Case{"relative_move", [] { ptz.move(node, Relative_PTZ_Move(origin, 0)); }, not_implemented,
                     "Relative PTZ control is not supported"},
        Default_Case{"continuous_move", [] { ptz.move(node, Continuous_PTZ_Move()); }, not_implemented,
                     "Continuous PTZ control is not supported"},
        Default_Case{"absolute_move", [] { ptz.move(node, Absolute_PTZ_Move(origin, 0)); }, not_implemented,
                     "Absolute PTZ control is not supported"},
        Default_Case{"stop", [] { ptz.stop(node); }, not_implemented, "PTZ stop operation is not supported"},
        Default_Case{"relative_focus", [] { imaging.move_focus(source, Relative_Focus_Move()); },
                     not_implemented, "Relative focus control is not supported"},
        Default_Case{"continuous_focus", [] { imaging.move_focus(source, Continuous_Focus_Move()); },
                     not_implemented, "Continuous focus control is not supported"},
        Default_Case{"absolute_focus", [] { imaging.move_focus(source, Absolute_Focus_Move()); },
                     not_implemented, "Absolute focus control is not supported"}),
    [](const testing::TestParamInfo<Default_Case>& info) { return info.param.operation; });

// Defaults that must not throw: queries answer with empty lists, null pointers and unset options,
// and the setters and stop calls are only checked not to throw.
TEST(Default_Operations, answer_empty_and_do_nothing)
{
    EXPECT_EQ(device.api_name(), "Null");
    EXPECT_FALSE(device.imaging_control());
    EXPECT_FALSE(device.media_control());
    EXPECT_FALSE(device.ptz_control());

    Media_Listener listener;
    EXPECT_TRUE(media.audio_sources().empty());
    EXPECT_TRUE(media.video_sources().empty());
    EXPECT_TRUE(media.audio_encoder_configs().empty());
    EXPECT_TRUE(media.video_encoder_configs().empty());
    EXPECT_TRUE(media.secondary_video_encoder_configs().empty());
    media.select_secondary_video_encoder_config(Video_Encoder_Config());
    // The default stream starts return an empty session instead of throwing; tcp and udp print as
    // 1 and 2, as the recording test below shows.
    EXPECT_FALSE(media.start_audio_stream(listener, udp));
    EXPECT_FALSE(media.start_video_stream(listener, tcp));
    EXPECT_FALSE(media.start_secondary_video_stream(listener, udp));
    // The four-argument forms select the source and the configuration and then call the
    // two-argument start, so here they also yield an empty session.
    EXPECT_FALSE(media.start_audio_stream(Audio_Source(), Audio_Encoder_Config(), listener, udp));
    EXPECT_FALSE(media.start_video_stream(source, Video_Encoder_Config(), listener, udp));

    EXPECT_TRUE(ptz.nodes().empty());
    EXPECT_TRUE(ptz.presets(node).empty());
    const PTZ_Move_Options options = ptz.move_options(node);
    EXPECT_FALSE(options.absolute || options.continuous || options.relative);

    const Imaging_Settings settings = imaging.imaging_settings(source);
    // All four settings start out absent; writing them back must not throw.
    EXPECT_FALSE(settings.brightness || settings.saturation || settings.sharpness || settings.contrast);
    imaging.set_imaging_settings(source, settings);
    imaging.stop_focus(source);
    const Focus_Move_Options focus = imaging.focus_move_options(source);
    EXPECT_EQ(focus.min_position + focus.max_position + focus.min_speed + focus.max_speed, 0);

    const Device_Information information;
    EXPECT_TRUE(information.manufacturer.empty() && information.model.empty() &&
                information.firmware_version.empty() && information.serial_number.empty() &&
                information.hardware_id.empty());
}

// Records the calls that the four-argument stream starts make.
class Recording_Media : public Media_Control {
public:
    // Each override appends one line, so the entries follow the order in which the base class made
    // its calls.
    std::vector<std::string> calls;
    // When set, select_video_source throws, which shows that a failed selection stops the
    // four-argument start before anything else runs.
    bool refuse_source = false;

    void select_audio_source(const Audio_Source& s) override { calls.push_back("audio source " + s.token); }
    void select_audio_encoder_config(const Audio_Encoder_Config& c) override
    {
        calls.push_back("audio config " + c.token);
    }
    void select_video_source(const Video_Source& s) override
    {
        if (refuse_source)
            throw Poco::InvalidArgumentException("no such source");
        calls.push_back("video source " + s.token);
    }
    void select_video_encoder_config(const Video_Encoder_Config& c) override
    {
        calls.push_back("video config " + c.token);
    }
    // Records the transport as a number and returns a non-null session, so the four-argument start
    // reports success.
    boost::shared_ptr<Media_Session> start_audio_stream(Media_Listener&, RTP_Transport t) override
    {
        calls.push_back("start audio " + std::to_string(t));
        return boost::shared_ptr<Media_Session>(new Session);
    }
    // Overriding the two-argument starts hides the base class's four-argument overloads of the
    // same names; the using declarations below bring them back.
    boost::shared_ptr<Media_Session> start_video_stream(Media_Listener&, RTP_Transport t) override
    {
        calls.push_back("start video " + std::to_string(t));
        return boost::shared_ptr<Media_Session>(new Session);
    }
    using Media_Control::start_audio_stream;
    using Media_Control::start_video_stream;

private:
    // An empty session; only its non-null pointer matters.
    class Session : public Media_Session {};
};

TEST(Stream_Start, selects_source_then_configuration_then_starts)
{
    Recording_Media recording;
    Media_Listener listener;
    EXPECT_TRUE(recording.start_video_stream(Video_Source("vs", {}, 0), Video_Encoder_Config("vc", H264, {}),
                                             listener, tcp));
    EXPECT_TRUE(recording.start_audio_stream(Audio_Source("as", 1), Audio_Encoder_Config("ac", AAC, 0, 0),
                                             listener, udp));
    // For each stream the order is source, configuration, start; tcp records as 1 and udp as 2.
    EXPECT_EQ(recording.calls,
              (std::vector<std::string>{"video source vs", "video config vc", "start video 1",
                                        "audio source as", "audio config ac", "start audio 2"}));

    // A selection that fails starts nothing.
    recording.calls.clear();
    // The refusal comes at the first step, so neither the configuration select nor the start runs
    // and calls stays empty.
    recording.refuse_source = true;
    EXPECT_THROW(recording.start_video_stream(Video_Source(), Video_Encoder_Config(), listener, udp),
                 Poco::InvalidArgumentException);
    EXPECT_TRUE(recording.calls.empty());
}

} // namespace

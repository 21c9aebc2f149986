/*
 * Edits an in-memory PSIA streaming channel to match a selected source, an encoder configuration
 * or a stream start. A field is touched only when its value differs, so each overload's result
 * tells whether the channel has to be written back to the camera. Every change goes to the debug
 * log under one shared prefix built by change_line.
 */
#include "drivers/psia/channel_setup.h"

#include "drivers/psia/encodings.h"
#include "drivers/psia/log.h"

#include "orbisk/interpolation.h"

#include <climits>

namespace Orbisk {
namespace PSIA {

namespace {

// The lines of setup_streaming_channel name it as a helper in an unnamed namespace of the driver, written as
// another compiler writes it: the prefix that readers of its log look for. The media control's operations
// share it, so it is declared in the driver's namespace itself.
constexpr char setup_streaming_channel_name[] =
    "Orbisk::PSIA::`anonymous-namespace'::setup_streaming_channel";

// Each line starts with the fixed function name rather than the caller's own, so all overloads log
// under one name.
Log_Stream change_line()
{
    Log_Stream stream = log(Log_Level::debug);
    stream << Log_Prefix{{}, nullptr, setup_streaming_channel_name};
    return stream;
}

// Frames per 100 seconds, as the camera counts them. A caller's frame rate whose product would overflow
// saturates.
int max_frame_rate(int frames_per_second)
{
    // Zero or negative stands for no rate and gives 3000, that is 30 frames per second. For
    // example, 25 becomes 2500, and anything above INT_MAX / 100 becomes INT_MAX instead of
    // overflowing.
    if (frames_per_second <= 0)
        return 3000;
    return frames_per_second > INT_MAX / 100 ? INT_MAX : frames_per_second * 100;
}

template <class T> bool set_value(::PSIA::Cap<T>& cap, const T& value)
{
    // An equal value reports no change, so an untouched channel need not be sent again.
    if (cap.value == value)
        return false;
    cap.value = value;
    return true;
}

} // namespace

bool setup_streaming_channel(::PSIA::Streaming_Channel& channel, const Audio_Source& source)
{
    // An equal id returns false without logging anything.
    if (!set_value(channel.audio.value().audio_input_channel_id, source.token))
        return false;
    change_line() << "Audio input channel id changed to \"" << Escaped{source.token} << "\"\n";
    return true;
}

bool setup_streaming_channel(::PSIA::Streaming_Channel& channel, const Video_Source& source)
{
    if (!set_value(channel.video.value().video_input_channel_id, source.token))
        return false;
    change_line() << "Video input channel id changed to \"" << Escaped{source.token} << "\"\n";
    return true;
}

bool setup_streaming_channel(::PSIA::Streaming_Channel& channel, const Audio_Encoder_Config& config)
{
    auto& audio = channel.audio.value();
    const ::PSIA::Audio_Codec codec = to_audio_codec(config.encoding);
    if (audio.audio_compression_type == codec)
        return false;
    audio.audio_compression_type = codec;
    change_line() << "Audio compression type changed to " << static_cast<int>(codec) << '\n';
    return true;
}

bool setup_streaming_channel(::PSIA::Streaming_Channel& channel, const Video_Encoder_Config& config)
{
    auto& video = channel.video.value();
    bool changed = false;
    if (set_value(video.video_codec_type, to_video_codec_type(config.encoding))) {
        change_line() << "Video codec type changed to " << static_cast<int>(video.video_codec_type.value)
                      << '\n';
        changed = true;
    }
    // Width and height are compared and set as a pair, giving one log line for both.
    if (video.video_resolution_width.value != config.resolution.width ||
        video.video_resolution_height.value != config.resolution.height) {
        video.video_resolution_width.value = config.resolution.width;
        video.video_resolution_height.value = config.resolution.height;
        change_line() << "Video resolution set to " << config.resolution << '\n';
        changed = true;
    }
    // A channel without fixed quality first gets one at 0, so the set below has a value to
    // compare. Creating it counts as a change even when the quality then stays 0.
    if (!video.fixed_quality) {
        video.fixed_quality.emplace(0);
        change_line() << "Fixed quality created\n";
        changed = true;
    }
    // The configuration's 0-to-1 quality is spread over 0..100, so 0.5 gives 50.
    const int quality = lerp(config.quality, 0, 100);
    if (set_value(*video.fixed_quality, quality)) {
        change_line() << "Fixed quality changed to " << quality << '\n';
        changed = true;
    }
    const int frame_rate = max_frame_rate(config.rate_control.frame_rate);
    if (set_value(video.max_frame_rate, frame_rate)) {
        change_line() << "Max frame rate changed to " << frame_rate << '\n';
        changed = true;
    }
    // True if any single field changed, even when the others already matched.
    return changed;
}

bool setup_streaming_channel(::PSIA::Streaming_Channel& channel, bool audio, bool video)
{
    bool changed = false;
    if (set_value(channel.enabled, true)) {
        change_line() << "Streaming channel enabled\n";
        changed = true;
    }
    auto& transport = channel.transport;
    // A missing unicast transport is created with default values before it is enabled.
    if (!transport.unicast) {
        transport.unicast.emplace();
        change_line() << "Unicast transport created\n";
        changed = true;
    }
    if (set_value(transport.unicast->enabled, true)) {
        change_line() << "Unicast transport enabled\n";
        changed = true;
    }
    // Only the parts asked for are dereferenced, so a channel without a video part can still be
    // set up for audio alone.
    if (audio && set_value(channel.audio.value().enabled, true)) {
        change_line() << "Audio configuration of streaming channel enabled\n";
        changed = true;
    }
    if (video && set_value(channel.video.value().enabled, true)) {
        change_line() << "Video configuration of streaming channel enabled\n";
        changed = true;
    }
    return changed;
}

} // namespace PSIA
} // namespace Orbisk

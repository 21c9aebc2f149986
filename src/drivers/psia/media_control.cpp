/*
 * Exposes a PSIA camera's streaming channels as audio and video sources, encoder configurations
 * and RTSP stream starts. The constructor reads the channel list once and builds both
 * configuration lists from it. It also picks the first channel carrying audio and the first
 * carrying video as the active ones, and sets one_channel_ when they are the same list entry.
 * Getters read these remembered copies through active_. Selections go through select_, which edits
 * a copy, PUTs it with update_channel and only then calls remember_; remember_ mirrors the shared
 * parts to the other role when one_channel_ is set. Stream starts make the same kind of edit for
 * their role, then hand the channel's stream URL to the shared RTSP stream manager.
 */
#include "drivers/psia/media_control.h"

#include "drivers/psia/channel_setup.h"
#include "drivers/psia/encoder_configs.h"
#include "drivers/psia/encodings.h"
#include "drivers/psia/log.h"

#include "orbisk/interpolation.h"
#include "orbisk/rtsp_stream_manager.h"
#include "orbisk/stream_managers.h"

#include "psia/error.h"

#include <Poco/Exception.h>

#include <cstdint>
#include <limits>

namespace Orbisk {
namespace PSIA {

namespace {

// Handed unchanged to the RTSP stream manager's create_session with every stream start.
const int stream_timeout = 30;

// Texts of the Poco::NotFoundException thrown when a role has no channel; each selection reuses
// the text of its matching getter.
const char* const no_audio_source = "No active audio source";
const char* const no_video_source = "No active video source";
const char* const no_audio_config = "No active audio encoder configuration";
const char* const no_video_config = "No active video encoder configuration";

// Turns the null that active_ gives for a missing role into an exception, so callers can use the
// reference without checking.
const ::PSIA::Streaming_Channel& require(const ::PSIA::Streaming_Channel* channel, const char* missing)
{
    if (!channel)
        throw Poco::NotFoundException(missing);
    return *channel;
}

// A port that TCP does not have would go into the stream's address as the camera wrote it
// ("rtsp://host:-1/..."); the stream start refuses it before anything is written to the camera.
void check_rtsp_port(const ::PSIA::Streaming_Channel& channel)
{
    // An absent port passes; a present one must lie in 1 to 65535, so 80 passes while 0 or 70000
    // throws.
    const auto& port = channel.transport.rtsp_port_no;
    if (port && (port->value < 1 || port->value > std::numeric_limits<std::uint16_t>::max()))
        throw Poco::SyntaxException("Invalid RTSP port", std::to_string(port->value));
}

} // namespace

Media_Control::Media_Control(const std::shared_ptr<::PSIA::Streaming>& streaming,
                             const std::shared_ptr<::PSIA::Audio>& audio,
                             const std::shared_ptr<::PSIA::Video>& video)
    : streaming_(streaming), audio_(audio), video_(video)
{
    log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    // Counts every channel in the list, so the two role indices tell whether the first audio and
    // the first video channel are the same entry.
    std::size_t index = 0;
    std::size_t audio_index = 0;
    std::size_t video_index = 0;
    for (const ::PSIA::Streaming_Channel& channel : streaming_->channels(true)) {
        // Every channel adds to both configuration lists, not only the channels that become
        // active.
        add_audio_encoder_configs(audio_encoder_configs_, channel);
        add_encoder_configs(video_encoder_configs_, channel);
        // The first match wins for each role: with channels [video only, audio and video], audio
        // takes index 1 and video takes index 0, so one_channel_ stays false.
        if (!audio_channel_ && channel.audio) {
            audio_channel_ = channel;
            audio_index = index;
        }
        if (!video_channel_ && channel.video) {
            video_channel_ = channel;
            video_index = index;
        }
        ++index;
    }
    // Both channels must exist and sit at the same position; two equal channels at different
    // positions still count as separate.
    one_channel_ = audio_channel_ && video_channel_ && audio_index == video_index;
}

const ::PSIA::Streaming_Channel* Media_Control::active_(Role role) const
{
    // Gives a pointer into the member rather than a copy; callers that edit must copy it first, as
    // select_ and start_stream_ do.
    const std::optional<::PSIA::Streaming_Channel>& channel =
        role == audio_role ? audio_channel_ : video_channel_;
    return channel ? &*channel : nullptr;
}

void Media_Control::remember_(Role role, const ::PSIA::Streaming_Channel& channel)
{
    std::optional<::PSIA::Streaming_Channel>& own = role == audio_role ? audio_channel_ : video_channel_;
    std::optional<::PSIA::Streaming_Channel>& other = role == audio_role ? video_channel_ : audio_channel_;
    // Replaces the role's whole copy, including the parts that are not shared.
    own = channel;
    // With two separate channels, the other role's copy is left untouched.
    if (!one_channel_)
        return;
    // other is engaged here because one_channel_ is only set when both channels exist. Copying
    // audio and video lets the other role see, for example, a codec chosen through this role.
    other->audio = channel.audio;
    other->video = channel.video;
    // An empty unicast part in the other copy stays empty; only an existing one is overwritten.
    if (other->transport.unicast)
        other->transport.unicast = channel.transport.unicast;
}

std::vector<Audio_Source> Media_Control::audio_sources()
{
    std::vector<Audio_Source> sources;
    // Without an audio service the list is empty and no request goes out.
    if (!audio_)
        return sources;
    try {
        // Each audio channel's id becomes a source token. A PSIA error goes to absorb_error, and
        // the sources gathered so far are returned.
        for (const ::PSIA::Audio_Channel& channel : audio_->channels(false))
            sources.emplace_back(channel.id.value, 1);
    } catch (const ::PSIA::Error& e) {
        absorb_error(ORBISK_LOG_PREFIX(this), e);
    }
    return sources;
}

Audio_Source Media_Control::active_audio_source()
{
    const auto& channel = require(active_(audio_role), no_audio_source);
    // The token is the audio input channel id, not the streaming channel id that the encoder
    // configuration uses.
    return Audio_Source(channel.audio->audio_input_channel_id.value, 1);
}

std::vector<Video_Source> Media_Control::video_sources()
{
    std::vector<Video_Source> sources;
    if (!video_)
        return sources;
    try {
        for (const ::PSIA::Video_Input_Channel& channel : video_->channels(false))
            sources.emplace_back(channel.id.value, Video_Resolution(0, 0), 0);
    } catch (const ::PSIA::Error& e) {
        absorb_error(ORBISK_LOG_PREFIX(this), e);
    }
    return sources;
}

Video_Source Media_Control::active_video_source()
{
    const auto& channel = require(active_(video_role), no_video_source);
    // Resolution and frame rate are zero, the same as in video_sources.
    return Video_Source(channel.video->video_input_channel_id.value, Video_Resolution(0, 0), 0);
}

std::vector<Audio_Encoder_Config> Media_Control::audio_encoder_configs()
{
    return audio_encoder_configs_.configs();
}

Audio_Encoder_Config Media_Control::active_audio_encoder_config()
{
    const auto& channel = require(active_(audio_role), no_audio_config);
    // The configuration token is the streaming channel id; an absent bit rate or sampling rate
    // reads as 0.
    const auto& audio = *channel.audio;
    // Truncated toward zero; a camera's rate beyond int saturates and NaN reads as 0, where the plain
    // conversion would be undefined.
    return Audio_Encoder_Config(channel.id.value, to_audio_encoding(audio.audio_compression_type),
                                audio.audio_bit_rate ? audio.audio_bit_rate->value : 0,
                                audio.audio_sampling_rate ? truncate_to_int(audio.audio_sampling_rate->value)
                                                          : 0);
}

std::vector<Video_Encoder_Config> Media_Control::video_encoder_configs()
{
    return video_encoder_configs_.configs();
}

Video_Encoder_Config Media_Control::active_video_encoder_config()
{
    const auto& channel = require(active_(video_role), no_video_config);
    const auto& video = *channel.video;
    // The codec and both resolution fields are read without a presence check.
    return Video_Encoder_Config(
        channel.id.value, to_video_encoding(video.video_codec_type.value),
        Video_Resolution(video.video_resolution_width.value, video.video_resolution_height.value));
}

template <class Edit> void Media_Control::select_(Role role, const char* missing, Edit edit)
{
    ::PSIA::Streaming_Channel channel = require(active_(role), missing);
    // The edit reports whether it changed the channel; on false, nothing is sent and nothing is
    // remembered.
    if (!edit(channel))
        return;
    // If update_channel throws, remember_ is skipped and the remembered channel stays as it was.
    streaming_->update_channel(channel);
    remember_(role, channel);
}

void Media_Control::select_audio_source(const Audio_Source& source)
{
    // The overload of setup_streaming_channel is chosen by the argument type: source or
    // configuration, audio or video.
    select_(audio_role, no_audio_source,
            [&](::PSIA::Streaming_Channel& channel) { return setup_streaming_channel(channel, source); });
}

void Media_Control::select_video_source(const Video_Source& source)
{
    select_(video_role, no_video_source,
            [&](::PSIA::Streaming_Channel& channel) { return setup_streaming_channel(channel, source); });
}

void Media_Control::select_audio_encoder_config(const Audio_Encoder_Config& config)
{
    select_(audio_role, no_audio_config,
            [&](::PSIA::Streaming_Channel& channel) { return setup_streaming_channel(channel, config); });
}

void Media_Control::select_video_encoder_config(const Video_Encoder_Config& config)
{
    select_(video_role, no_video_config,
            [&](::PSIA::Streaming_Channel& channel) { return setup_streaming_channel(channel, config); });
}

boost::shared_ptr<Media_Session> Media_Control::start_audio_stream(Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    return start_stream_(audio_role, ORBISK_LOG_PREFIX(this), listener, transport);
}

boost::shared_ptr<Media_Session> Media_Control::start_video_stream(Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    return start_stream_(video_role, ORBISK_LOG_PREFIX(this), listener, transport);
}

boost::shared_ptr<Media_Session> Media_Control::start_stream_(Role role, const Log_Prefix& prefix,
                                                              Media_Listener& listener,
                                                              RTP_Transport transport)
{
    // A missing role is logged at error level and gives an empty handle, not the exception that
    // the selections throw.
    const ::PSIA::Streaming_Channel* active = active_(role);
    if (!active) {
        log(Log_Level::error) << prefix
                              << (role == audio_role ? "No streaming channel with audio"
                                                     : "No streaming channel with video")
                              << '\n';
        return boost::shared_ptr<Media_Session>();
    }
    // Runs outside the try, so its Poco::SyntaxException reaches the caller instead of being
    // absorbed; it also runs before any update_channel.
    check_rtsp_port(*active);
    try {
        ::PSIA::Streaming_Channel channel = *active;
        // The flags enable only this role: an audio start passes true then false.
        if (setup_streaming_channel(channel, role == audio_role, role == video_role)) {
            log(Log_Level::debug) << prefix << "Streaming channel changed, updating\n";
            streaming_->update_channel(channel);
            remember_(role, channel);
        }
        const char* const medium = role == audio_role ? "audio" : "video";
        Frame_Callback callback;
        // The lambdas capture the listener by reference, so the listener must outlive the session.
        if (role == audio_role)
            callback = [&listener](const Frame& frame) { listener.on_audio_frame(frame); };
        else
            callback = [&listener](const Frame& frame) { listener.on_video_frame(frame); };
        // The URL comes from the copy that may have just been updated, not from *active.
        const std::string url = streaming_->stream_url(channel);
        return Stream_Managers::instance().rtsp_stream_manager().create_session(
            url, medium, callback, &listener, stream_timeout, transport);
    } catch (const ::PSIA::Error& e) {
        // Only ::PSIA::Error is absorbed here; other exceptions from the update or the session
        // creation pass to the caller.
        absorb_error(prefix, e);
        return boost::shared_ptr<Media_Session>();
    }
}

} // namespace PSIA
} // namespace Orbisk

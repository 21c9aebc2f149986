/*
 * Lists what a camera's media service offers for one profile and changes that profile's encoder
 * configurations. Construction reads the profiles, creates one when there are none, and lists the
 * first. add_profile_ adds the active sources and configurations first, then the compatible ones,
 * and expands each configuration's options into entries through insert_encoder_config_, which
 * enforces the lists' bound. absorb_error logs and drops failures during listing, except a
 * credential refusal. Selecting a configuration attaches it to the profile if needed, refetches
 * the profile, edits the profile's configuration in place and sends it only when a field changed.
 */
#include "drivers/onvif/media_control.h"

#include "core/drop_repeats.h"

#include "drivers/onvif/log.h"
#include "drivers/onvif/stream_url.h"

#include "orbisk/interpolation.h"
#include "orbisk/rtsp_stream_manager.h"
#include "orbisk/stream_managers.h"
#include "orbisk/url_credentials.h"

#include <Poco/Exception.h>

#include <boost/unordered_set.hpp>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace Orbisk {
namespace ONVIF {

namespace {

// The quality that a camera's configuration gets when the camera does not say which range it uses.
const float default_quality = 0.75f;
// The timeout that RTSP sessions are asked for (kept by the RTSP layer for its callers' sake).
const int stream_timeout = 30;
// How long a camera that refused a configuration as busy gets before the one retry.
const std::chrono::milliseconds retry_pause(1000);

Log_Stream line(int level, const Log_Prefix& prefix)
{
    // Returns the stream with the prefix already written, so callers only add their message.
    Log_Stream stream = log(level);
    stream << prefix;
    return stream;
}

void log_error(const Log_Prefix& prefix, const ::ONVIF::Error& error)
{
    line(Log_Level::error, prefix) << Escaped{std::string(error.what())} << '\n';
}

// A failed call leaves its part out of what the construction lists, unless the camera refused the
// credentials: that ends the device's construction, as a refused first call does. Called only from a catch
// block, whose exception it rethrows.
void absorb_error(const Log_Prefix& prefix, const ::ONVIF::Error& error)
{
    if (dynamic_cast<const ::ONVIF::NotAuthorizedError*>(&error)) {
        // A bare throw rethrows the exception currently being handled and keeps its dynamic type;
        // outside a catch block it would call std::terminate.
        throw;
    }
    // Any other error is logged at error level and then swallowed, so the caller carries on
    // listing.
    log_error(prefix, error);
}

// The camera's kbit/s and kHz in bit/s and Hz; a camera's absurd value saturates instead of overflowing.
int times_1000(int value)
{
    const int limit = std::numeric_limits<int>::max() / 1000;
    // With a 32-bit int the limit is 2147483: 64 kbit/s gives 64000, while 3000000 saturates to
    // the maximum instead of overflowing.
    return value > limit ? std::numeric_limits<int>::max()
                         : (value < -limit ? std::numeric_limits<int>::min() : value * 1000);
}

// A camera's frame rate as a whole number, truncated toward zero; what does not fit reads as 0.
int whole_frame_rate(float frame_rate)
{
    // NaN, infinity and magnitudes of 1e9 or more read as 0, because converting them to int would
    // be undefined; 29.97 gives 29 and -2.5 gives -2.
    const bool fits = std::isfinite(frame_rate) && std::fabs(frame_rate) < 1e9f;
    return fits ? static_cast<int>(frame_rate) : 0;
}

Video_Resolution resolution_of(const ::ONVIF::VideoResolution& resolution)
{
    return Video_Resolution(resolution.Width, resolution.Height);
}

// The camera's rates in the library's units, each once in the camera's order. A repeated value adds no
// entry, and left in it would multiply the work by the length of the other list.
std::vector<int> distinct_times_1000(const std::vector<int>& values)
{
    std::vector<int> result;
    result.reserve(values.size());
    for (const int value : values) {
        result.push_back(times_1000(value));
    }
    // Repeats are dropped after the conversion, so two absurd values that both saturate to the
    // maximum count as one.
    drop_repeats(result);
    return result;
}

// One line for all that the bound left out of a list, so that a hostile camera cannot flood the log.
template <class Config>
void warn_of_left_out(const Log_Prefix& prefix, const Encoder_Config_List<Config>& list,
                      const boost::unordered_set<std::string>& left_out)
{
    // Writes nothing unless the list recorded an entry it left out.
    if (!list.first_left_out()) {
        return;
    }
    Log_Stream stream = line(Log_Level::warning, prefix);
    stream << list.full_notice() << "left out further entries of configuration \""
           << Escaped{list.first_left_out()->token} << '"';
    if (left_out.size() > 1) {
        // left_out holds the tokens of every configuration that had an entry refused; the first is
        // named and the rest only counted, so three tokens print "and of 2 more configurations".
        stream << " and of " << left_out.size() - 1 << " more configurations";
    }
    stream << '\n';
}

} // namespace

Audio_Encoding to_audio_encoding(::ONVIF::AudioEncoding encoding)
{
    switch (encoding) {
    case ::ONVIF::AudioEncoding::G711:
        return G711_u;
    case ::ONVIF::AudioEncoding::G726:
        return G726;
    case ::ONVIF::AudioEncoding::AAC:
        return AAC;
    }
    // An encoding outside the three cases maps to Audio_Encoding(0); G711 always comes back as
    // G711_u.
    return Audio_Encoding(0);
}

Video_Encoding to_video_encoding(::ONVIF::VideoEncoding encoding)
{
    switch (encoding) {
    case ::ONVIF::VideoEncoding::JPEG:
        return MJPEG;
    case ::ONVIF::VideoEncoding::MPEG4:
        return MPEG4;
    case ::ONVIF::VideoEncoding::H264:
        return H264;
    }
    return Video_Encoding(0);
}

::ONVIF::AudioEncoding to_onvif_audio_encoding(Audio_Encoding encoding)
{
    switch (encoding) {
    case G726:
        return ::ONVIF::AudioEncoding::G726;
    case AAC:
        return ::ONVIF::AudioEncoding::AAC;
    default:
        // Anything other than G726 and AAC is sent as G711, which to_audio_encoding then reads
        // back as G711_u.
        return ::ONVIF::AudioEncoding::G711;
    }
}

::ONVIF::VideoEncoding to_onvif_video_encoding(Video_Encoding encoding)
{
    switch (encoding) {
    case H264:
        return ::ONVIF::VideoEncoding::H264;
    case MPEG4:
        return ::ONVIF::VideoEncoding::MPEG4;
    default:
        // Anything other than H264 and MPEG4, MJPEG included, is sent as JPEG.
        return ::ONVIF::VideoEncoding::JPEG;
    }
}

bool is_usable_resolution(const ::ONVIF::VideoResolution& resolution)
{
    // Either dimension below its minimum excludes the resolution: 176x144 passes, while 160x90
    // fails on its height.
    return resolution.Width >= 160 && resolution.Height >= 120;
}

Media_Control::Media_Control(const std::shared_ptr<::ONVIF::Media>& media) : media_(media)
{
    line(Log_Level::trace, ORBISK_LOG_PREFIX(this)) << "Initializing\n";
    // A failure here leaves the constructor; try_to_make_ then either ends the device, for a
    // refusal, or leaves the media control null.
    profiles_ = media_->GetProfiles();
    if (profiles_.empty()) {
        // Only when the camera reports no profiles; the created profile is the only one kept.
        profiles_.push_back(media_->CreateProfile("OBK_PROFILE"));
    }
    // Only the first profile's sources and configurations are listed.
    add_profile_(profiles_.front());
}

void Media_Control::add_profile_(const ::ONVIF::Profile& profile)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    line(Log_Level::debug, prefix) << "Adding active audio/video sources\n";
    if (profile.AudioSourceConfiguration) {
        add_source_(*profile.AudioSourceConfiguration);
    }
    if (profile.VideoSourceConfiguration) {
        add_source_(*profile.VideoSourceConfiguration);
    }
    // The active configurations first, so that their entries win over the same pairs of compatible ones.
    line(Log_Level::debug, prefix) << "Adding active audio/video encoder configurations\n";
    if (profile.AudioEncoderConfiguration) {
        add_encoder_config_(*profile.AudioEncoderConfiguration);
    }
    if (profile.VideoEncoderConfiguration) {
        add_encoder_config_(*profile.VideoEncoderConfiguration);
    }
    line(Log_Level::debug, prefix) << "Adding compatible audio/video encoder configurations\n";
    // Each compatible list has its own try, so an audio failure does not lose the video list.
    try {
        for (const auto& configuration : media_->GetCompatibleAudioEncoderConfigurations(profile.token)) {
            add_encoder_config_(configuration);
        }
    } catch (const ::ONVIF::Error& e) {
        absorb_error(prefix, e);
    }
    try {
        for (const auto& configuration : media_->GetCompatibleVideoEncoderConfigurations(profile.token)) {
            add_encoder_config_(configuration);
        }
    } catch (const ::ONVIF::Error& e) {
        absorb_error(prefix, e);
    }
    // Called after every insertion, so each list gets at most one summary line.
    warn_of_left_out(prefix, audio_encoder_configs_, audio_left_out_);
    warn_of_left_out(prefix, video_encoder_configs_, video_left_out_);
}

void Media_Control::add_source_(const ::ONVIF::AudioSourceConfiguration& configuration)
{
    try {
        // Only the source that matches the configuration is added; when none matches, nothing is
        // added.
        for (const ::ONVIF::AudioSource& source : media_->GetAudioSources()) {
            if (source.token == configuration.SourceToken) {
                audio_sources_.emplace_back(source.token, source.Channels);
                break;
            }
        }
    } catch (const ::ONVIF::Error& e) {
        absorb_error(ORBISK_LOG_PREFIX(this), e);
        // On failure the configuration's token is kept with one channel, so the active source
        // still appears in the list.
        audio_sources_.emplace_back(configuration.SourceToken, 1);
    }
}

void Media_Control::add_source_(const ::ONVIF::VideoSourceConfiguration& configuration)
{
    try {
        for (const ::ONVIF::VideoSource& source : media_->GetVideoSources()) {
            if (source.token == configuration.SourceToken) {
                video_sources_.emplace_back(source.token, resolution_of(source.Resolution),
                                            whole_frame_rate(source.Framerate));
                break;
            }
        }
    } catch (const ::ONVIF::Error& e) {
        absorb_error(ORBISK_LOG_PREFIX(this), e);
        // A zero resolution and frame rate mark the source's details as unknown.
        video_sources_.emplace_back(configuration.SourceToken, Video_Resolution(0, 0), 0);
    }
}

void Media_Control::add_encoder_config_(const ::ONVIF::AudioEncoderConfiguration& configuration)
{
    try {
        // A failure of the options call still lets the configuration's own encoding and rates be
        // added below.
        offer_options_(configuration.token,
                       media_->GetAudioEncoderConfigurationOptions(configuration.token, profile_().token));
    } catch (const ::ONVIF::Error& e) {
        absorb_error(ORBISK_LOG_PREFIX(this), e);
    }
    // The camera's kbit/s and kHz become bit/s and Hz, matching the entries that the options
    // produced.
    insert_encoder_config_(
        Audio_Encoder_Config(configuration.token, to_audio_encoding(configuration.Encoding),
                             times_1000(configuration.Bitrate), times_1000(configuration.SampleRate)));
}

void Media_Control::offer_options_(const std::string& token,
                                   const std::vector<::ONVIF::AudioEncoderConfigurationOption>& options)
{
    for (const ::ONVIF::AudioEncoderConfigurationOption& option : options) {
        const Audio_Encoding encoding = to_audio_encoding(option.Encoding);
        // Distinct on both sides, every pair is a distinct entry: the work stays within twice the bound.
        const std::vector<int> sample_rates = distinct_times_1000(option.SampleRateList);
        for (const int bit_rate : distinct_times_1000(option.BitrateList)) {
            for (const int sample_rate : sample_rates) {
                // Every bit rate is paired with every sample rate: bit rates {32, 64} and sample
                // rates {8, 16} give four entries, 32000 with 8000 first. The method returns at
                // the first refusal instead of offering the remaining pairs.
                if (!insert_encoder_config_(Audio_Encoder_Config(token, encoding, bit_rate, sample_rate))) {
                    return;
                }
            }
        }
    }
}

void Media_Control::add_encoder_config_(const ::ONVIF::VideoEncoderConfiguration& configuration)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    const std::string& token = configuration.token;
    // Used as is when the options cannot be read. Otherwise it becomes the configuration's quality
    // mapped into 0-to-1: 4 in a range of 0 to 10 gives 0.4.
    float quality = default_quality;
    // Cleared by the first refusal and shared by all three encodings, so once the list is full no
    // later encoding offers anything.
    bool room = true;
    const auto offer = [&](Video_Encoding encoding,
                           const std::vector<::ONVIF::VideoResolution>& resolutions) {
        // Unusable resolutions are skipped without asking the list.
        for (auto resolution = resolutions.begin(); room && resolution != resolutions.end(); ++resolution) {
            if (is_usable_resolution(*resolution)) {
                room = insert_encoder_config_(Video_Encoder_Config(
                    token, encoding, resolution_of(*resolution), quality, default_rate_control));
            }
        }
    };
    try {
        const auto options = media_->GetVideoEncoderConfigurationOptions(token, profile_().token);
        const Range<float> range(static_cast<float>(options.QualityRange.Min),
                                 static_cast<float>(options.QualityRange.Max));
        quality = ilerp(configuration.Quality, range.min, range.max);
        // Stored per token for change_; a token whose options failed gets no entry here.
        quality_ranges_[token] = range;
        line(Log_Level::debug, prefix)
            << "Config \"" << Escaped{token} << "\", quality range " << range << '\n';
        if (options.JPEG) {
            offer(MJPEG, options.JPEG->ResolutionsAvailable);
        }
        if (options.MPEG4) {
            offer(MPEG4, options.MPEG4->ResolutionsAvailable);
        }
        if (options.H264) {
            offer(H264, options.H264->ResolutionsAvailable);
        }
    } catch (const ::ONVIF::Error& e) {
        absorb_error(prefix, e);
    }
    // Added whether or not the options call succeeded, with default_quality when it failed.
    if (is_usable_resolution(configuration.Resolution)) {
        insert_encoder_config_(Video_Encoder_Config(token, to_video_encoding(configuration.Encoding),
                                                    resolution_of(configuration.Resolution), quality,
                                                    default_rate_control));
    }
}

bool Media_Control::insert_encoder_config_(const Audio_Encoder_Config& config)
{
    const auto outcome = audio_encoder_configs_.offer(config);
    // Only a new entry is logged; a refusal records the token for the summary warning.
    if (outcome == audio_encoder_configs_.added) {
        line(Log_Level::debug, ORBISK_LOG_PREFIX(this))
            << "Audio encoder config " << config.encoding << ", " << config.bit_rate << " bit/s, "
            << config.sample_rate << " Hz\n";
    } else if (outcome == audio_encoder_configs_.refused) {
        audio_left_out_.insert(config.token);
    }
    // Any outcome other than a refusal lets the caller keep offering.
    return outcome != audio_encoder_configs_.refused;
}

bool Media_Control::insert_encoder_config_(const Video_Encoder_Config& config)
{
    const auto outcome = video_encoder_configs_.offer(config);
    if (outcome == video_encoder_configs_.added) {
        line(Log_Level::debug, ORBISK_LOG_PREFIX(this))
            << "Video encoder config " << config.encoding << ", " << config.resolution << '\n';
    } else if (outcome == video_encoder_configs_.refused) {
        video_left_out_.insert(config.token);
    }
    return outcome != video_encoder_configs_.refused;
}

std::vector<Audio_Source> Media_Control::audio_sources()
{
    // Returned by value, so a caller's copy does not depend on this object.
    return audio_sources_;
}

std::vector<Video_Source> Media_Control::video_sources()
{
    return video_sources_;
}

std::vector<Audio_Encoder_Config> Media_Control::audio_encoder_configs()
{
    return audio_encoder_configs_.configs();
}

std::vector<Video_Encoder_Config> Media_Control::video_encoder_configs()
{
    // Copies the list's current entries at the time of the call.
    return video_encoder_configs_.configs();
}

Audio_Source Media_Control::active_audio_source()
{
    const auto& configuration = profile_().AudioSourceConfiguration;
    if (!configuration) {
        throw Poco::NotFoundException("No active audio source");
    }
    // Read from the profile without asking the camera; the channel count is fixed at 1 because
    // only the source token is known here.
    return Audio_Source(configuration->SourceToken, 1);
}

Video_Source Media_Control::active_video_source()
{
    const auto& configuration = profile_().VideoSourceConfiguration;
    if (!configuration) {
        throw Poco::NotFoundException("No active video source");
    }
    // Resolution and frame rate are zero, the same way add_source_ marks unknown details.
    return Video_Source(configuration->SourceToken, Video_Resolution(0, 0), 0);
}

Audio_Encoder_Config Media_Control::active_audio_encoder_config()
{
    const auto& configuration = profile_().AudioEncoderConfiguration;
    if (!configuration) {
        throw Poco::NotFoundException("No active audio encoder configuration");
    }
    // In bit/s and Hz, like the listed entries.
    return Audio_Encoder_Config(configuration->token, to_audio_encoding(configuration->Encoding),
                                times_1000(configuration->Bitrate), times_1000(configuration->SampleRate));
}

Video_Encoder_Config Media_Control::active_video_encoder_config()
{
    const auto& configuration = profile_().VideoEncoderConfiguration;
    if (!configuration) {
        throw Poco::NotFoundException("No active video encoder configuration");
    }
    // Carries default_quality rather than the camera's quality, because no mapping to 0-to-1 is
    // done here.
    return Video_Encoder_Config(configuration->token, to_video_encoding(configuration->Encoding),
                                resolution_of(configuration->Resolution), default_quality,
                                default_rate_control);
}

void Media_Control::use_configuration_(const Log_Prefix& prefix, const char* kind, const std::string& token,
                                       void (::ONVIF::Media::*add)(const std::string&, const std::string&))
{
    // Copied because profile_() is replaced at the end, which would leave a reference into it
    // dangling.
    const std::string profile_token = profile_().token;
    line(Log_Level::debug, prefix) << "Changing " << kind << " encoder configuration to \"" << Escaped{token}
                                   << "\"\n";
    ((*media_).*add)(profile_token, token);
    line(Log_Level::debug, prefix) << "Refetching profile \"" << Escaped{profile_token} << "\"\n";
    // Refetched so that the configuration change_ edits is the one the camera now has attached.
    profile_() = media_->GetProfile(profile_token);
}

void Media_Control::select_audio_encoder_config(const Audio_Encoder_Config& config)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    try {
        const auto& active = profile_().AudioEncoderConfiguration;
        // Attaching is skipped when the token is already active, so selecting the current
        // configuration makes at most one set call.
        if (!active || active->token != config.token) {
            use_configuration_(prefix, "audio", config.token, &::ONVIF::Media::AddAudioEncoderConfiguration);
        }
        // Shared with the kept profile: what changes here changes there.
        const std::shared_ptr<::ONVIF::AudioEncoderConfiguration> configuration =
            profile_().AudioEncoderConfiguration;
        if (!configuration) {
            line(Log_Level::debug, prefix) << "Media profile \"" << Escaped{profile_().token}
                                           << "\" has no audio encoder configuration\n";
            return;
        }
        // Sent only when change_ found a difference, so an identical selection sends nothing.
        if (change_(*configuration, config, prefix)) {
            line(Log_Level::debug, prefix) << "Audio encoder config changed, sending to camera\n";
            media_->SetAudioEncoderConfiguration(*configuration, false);
        }
    } catch (const ::ONVIF::Error& e) {
        throw_runtime_error(prefix, e);
    }
}

bool Media_Control::change_(::ONVIF::AudioEncoderConfiguration& configuration,
                            const Audio_Encoder_Config& config, const Log_Prefix& prefix)
{
    bool changed = false;
    const ::ONVIF::AudioEncoding encoding = to_onvif_audio_encoding(config.encoding);
    if (configuration.Encoding != encoding) {
        configuration.Encoding = encoding;
        line(Log_Level::debug, prefix) << "Encoding changed to " << config.encoding << '\n';
        changed = true;
    }
    // Compared in the camera's units: 64000 bit/s becomes 64, and so does 64500, so differences
    // below 1000 bit/s are lost.
    if (config.bit_rate / 1000 != configuration.Bitrate) {
        configuration.Bitrate = config.bit_rate / 1000;
        line(Log_Level::debug, prefix) << "Bit rate changed to " << config.bit_rate << '\n';
        changed = true;
    }
    if (config.sample_rate / 1000 != configuration.SampleRate) {
        configuration.SampleRate = config.sample_rate / 1000;
        line(Log_Level::debug, prefix) << "Sample rate changed to " << config.sample_rate << '\n';
        changed = true;
    }
    return changed;
}

void Media_Control::select_video_encoder_config(const Video_Encoder_Config& config)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    try {
        const auto& active = profile_().VideoEncoderConfiguration;
        if (!active || active->token != config.token) {
            use_configuration_(prefix, "video", config.token, &::ONVIF::Media::AddVideoEncoderConfiguration);
        }
        const std::shared_ptr<::ONVIF::VideoEncoderConfiguration> configuration =
            profile_().VideoEncoderConfiguration;
        if (!configuration) {
            line(Log_Level::debug, prefix) << "Media profile \"" << Escaped{profile_().token}
                                           << "\" has no video encoder configuration\n";
            return;
        }
        if (change_(*configuration, config, prefix)) {
            line(Log_Level::debug, prefix) << "Video encoder config changed, sending to camera\n";
            set_video_encoder_configuration_(*configuration);
        }
    } catch (const ::ONVIF::Error& e) {
        throw_runtime_error(prefix, e);
    }
}

bool Media_Control::change_(::ONVIF::VideoEncoderConfiguration& configuration,
                            const Video_Encoder_Config& config, const Log_Prefix& prefix)
{
    bool changed = false;
    const ::ONVIF::VideoEncoding encoding = to_onvif_video_encoding(config.encoding);
    if (configuration.Encoding != encoding) {
        configuration.Encoding = encoding;
        line(Log_Level::debug, prefix) << "Encoding changed to " << config.encoding << '\n';
        changed = true;
    }
    ::ONVIF::VideoResolution& resolution = configuration.Resolution;
    // The resolution is taken as given and is not checked against is_usable_resolution.
    if (resolution.Width != config.resolution.width || resolution.Height != config.resolution.height) {
        resolution.Width = config.resolution.width;
        resolution.Height = config.resolution.height;
        line(Log_Level::debug, prefix) << "Resolution changed to " << config.resolution << '\n';
        changed = true;
    }
    // Without a known range (the options could not be read) the camera's quality is left alone.
    const Range<float>& range = quality_ranges_[configuration.token];
    if (range.max > range.min) {
        // A quality of 0.5 in a range of 1 to 10 gives 5.5; a value within 0.01 of the current one
        // counts as unchanged.
        const float quality = lerp(config.quality, range.min, range.max);
        if (!approximately_equal(configuration.Quality, quality, 0.01f)) {
            configuration.Quality = quality;
            line(Log_Level::debug, prefix) << "Quality changed to " << quality << '\n';
            changed = true;
        }
    }
    if (!configuration.RateControl) {
        // The rate control is created before the comparisons below. Creating it does not mark the
        // configuration changed, but the later checks compare against the values set here.
        configuration.RateControl = std::make_shared<::ONVIF::VideoRateControl>();
        configuration.RateControl->FrameRateLimit = 0;
        configuration.RateControl->EncodingInterval = 1;
        configuration.RateControl->BitrateLimit = 10000;
        line(Log_Level::debug, prefix) << "Rate control created\n";
    }
    ::ONVIF::VideoRateControl& rate_control = *configuration.RateControl;
    // A frame rate of 0 from the caller is sent as is.
    if (rate_control.FrameRateLimit != config.rate_control.frame_rate) {
        rate_control.FrameRateLimit = config.rate_control.frame_rate;
        line(Log_Level::debug, prefix)
            << "Frame rate limit changed to " << rate_control.FrameRateLimit << '\n';
        changed = true;
    }
    // The bit rate follows the quality; the caller's own bit rate and mode are not used.
    const int bit_rate = lerp(config.quality, 100, 10000);
    // A quality of 0.5 gives 100 + 0.5 * 9900 = 5050, which differs from a freshly created limit
    // of 10000, so the configuration is sent.
    if (rate_control.BitrateLimit != bit_rate) {
        rate_control.BitrateLimit = bit_rate;
        line(Log_Level::debug, prefix) << "Bit rate limit changed to " << bit_rate << '\n';
        changed = true;
    }
    return changed;
}

// A camera that is still applying an earlier change refuses with a receiver fault; it gets one more try.
void Media_Control::set_video_encoder_configuration_(const ::ONVIF::VideoEncoderConfiguration& configuration)
{
    try {
        media_->SetVideoEncoderConfiguration(configuration, false);
    } catch (const ::ONVIF::ReceiverError& e) {
        // Logged under select_video_encoder_config's name, the public method the caller sees.
        line(Log_Level::debug, ORBISK_LOG_PREFIX_OF(this, select_video_encoder_config))
            << Escaped{std::string(e.what())} << '\n';
        // Blocks the calling thread for retry_pause; a second failure of any kind leaves this
        // method.
        std::this_thread::sleep_for(retry_pause);
        media_->SetVideoEncoderConfiguration(configuration, false);
    }
}

boost::shared_ptr<Media_Session> Media_Control::start_audio_stream(Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    // The callback captures the listener by reference and the listener's address is passed too, so
    // the listener must outlive the session.
    return start_stream_(
        ORBISK_LOG_PREFIX(this), "audio", [&listener](const Frame& frame) { listener.on_audio_frame(frame); },
        listener, transport);
}

boost::shared_ptr<Media_Session> Media_Control::start_video_stream(Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    return start_stream_(
        ORBISK_LOG_PREFIX(this), "video", [&listener](const Frame& frame) { listener.on_video_frame(frame); },
        listener, transport);
}

boost::shared_ptr<Media_Session> Media_Control::start_stream_(const Log_Prefix& prefix, const char* medium,
                                                              const Frame_Callback& callback,
                                                              Media_Listener& listener,
                                                              RTP_Transport transport)
{
    try {
        ::ONVIF::StreamSetup setup;
        setup.Stream = ::ONVIF::StreamType::RTP_Unicast;
        // Any transport other than tcp asks for UDP.
        setup.Transport.Protocol =
            transport == tcp ? ::ONVIF::TransportProtocol::TCP : ::ONVIF::TransportProtocol::UDP;
        // The URI belongs to the profile as it is now, with whatever configurations were last
        // selected.
        const std::string media_uri = media_->GetStreamUri(setup, profile_().token).Uri;
        const std::string url =
            make_stream_url(media_->url(), media_uri, Credentials(media_->user(), media_->password()));
        // Both URLs are logged with their user info removed, so no credentials reach the log.
        line(Log_Level::debug, prefix) << "Starting " << medium << " stream, media URI from device \""
                                       << Escaped{without_user_info(media_uri)} << "\", stream URL \""
                                       << Escaped{without_user_info(url)} << "\"\n";
        // Only ONVIF::Error is translated; any other exception from the stream manager leaves
        // unchanged.
        return Stream_Managers::instance().rtsp_stream_manager().create_session(
            url, medium, callback, &listener, stream_timeout, transport);
    } catch (const ::ONVIF::Error& e) {
        throw_runtime_error(prefix, e);
    }
}

} // namespace ONVIF
} // namespace Orbisk

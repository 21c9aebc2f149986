/*
 * Answers media queries for the 3S camera from capability lists parsed once from the property
 * cache, and applies selections by writing camera parameters. The selected video encoding is kept
 * in active_encoding_ and decides whether start_video_stream opens an HTTP MJPEG stream or an RTSP
 * H.264 one, so a selection must precede a start to get a specific stream. Each selection ends
 * with a settling pause through pause_.
 */
#include "drivers/pocketnet/media_control.h"

#include "core/drop_repeats.h"

#include "drivers/cgi/media_lists.h"
#include "drivers/cgi/precondition.h"
#include "drivers/cgi/streams.h"

#include "orbisk/interpolation.h"
#include "orbisk/text.h"

#include <algorithm>
#include <thread>

namespace Orbisk {
namespace PocketNet {

namespace {

const char* const source = "pocketnet-media";
const int max_frame_rate = 30;
// How long the camera is given to apply a selection.
const std::chrono::seconds settling_time(5);

void sleep_for(std::chrono::seconds duration)
{
    std::this_thread::sleep_for(duration);
}

// The camera's image stream of an encoding.
int stream_number(Video_Encoding encoding)
{
    // H.264 is image stream 0; every other encoding, which after the selection precondition can
    // only be MJPEG, is stream 2.
    return encoding == H264 ? 0 : 2;
}

// The configuration's codec, of those the precondition admits; the camera has no name for G.726 at
// another rate, which is written as the empty name.
const char* codec_name(const Audio_Encoder_Config& config)
{
    if (config.encoding == G711_u)
        return "G711u";
    if (config.encoding == G711_A)
        return "G711a";
    // Only G.726 reaches here, since the precondition admits just these three encodings; the bit
    // rate then picks the name.
    if (config.bit_rate == 24000)
        return "G726/24";
    if (config.bit_rate == 32000)
        return "G726/32";
    return "";
}

// The last of the larger list; the full one's when both are as large.
Video_Resolution largest(const std::vector<Video_Resolution>& full,
                         const std::vector<Video_Resolution>& partial)
{
    // Both lists are sorted ascending in the constructor, so back() is each list's largest. The
    // full list wins unless it is empty or its largest is smaller than the partial one's.
    if (partial.empty() || (!full.empty() && !(full.back() < partial.back())))
        return full.back();
    return partial.back();
}

} // namespace

Media_Control::Media_Control(const boost::shared_ptr<Client>& client) : Media_Control(client, sleep_for) {}

Media_Control::Media_Control(const boost::shared_ptr<Client>& client, const Pause& pause)
    : client_(client), pause_(pause)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    Log_Stream(Log_Level::trace, log_source) << prefix << "Initializing\n";
    const Property_List& properties = client_->properties();
    // A missing property reads as the empty string, which gives an empty list and so no source for
    // that medium.
    parse_audio_encodings(properties.get("Properties.Audio.InFormat", ""), audio_encodings_, "/");
    parse_video_encodings(properties.get("Properties.Image.Format", ""), video_encodings_, ",/");
    std::vector<std::string> scan_modes;
    // The property holds two scan modes separated by "/", full first and partial second, each a
    // comma list; without a second part the partial list stays empty.
    split(properties.get("Properties.Image.Resolution", ""), scan_modes, "/");
    if (scan_modes.size() > 0)
        parse_video_resolutions(scan_modes[0], full_resolutions_, ",");
    if (scan_modes.size() > 1)
        parse_video_resolutions(scan_modes[1], partial_resolutions_, ",");
    // Sorted so that largest can take each list's last entry; stable sorting keeps equal entries
    // in the camera's order.
    std::stable_sort(full_resolutions_.begin(), full_resolutions_.end());
    std::stable_sort(partial_resolutions_.begin(), partial_resolutions_.end());
    Log_Stream(Log_Level::debug, log_source)
        << prefix << audio_encodings_.size() << " audio encodings, " << video_encodings_.size()
        << " video encodings, " << full_resolutions_.size() << " full video resolutions, "
        << partial_resolutions_.size() << " partial video resolutions\n";
    // Each encoding gives one audio configuration: one the camera lists again must not give another, or a
    // short answer would multiply into more configurations than memory holds.
    drop_repeats(audio_encodings_);
}

std::vector<Audio_Source> Media_Control::audio_sources()
{
    if (audio_encodings_.empty())
        return {};
    return {Audio_Source("0", 1)};
}

std::vector<Video_Source> Media_Control::video_sources()
{
    // No video source unless both an encoding and at least one resolution are known.
    if (video_encodings_.empty() || (full_resolutions_.empty() && partial_resolutions_.empty()))
        return {};
    return {Video_Source("0", largest(full_resolutions_, partial_resolutions_), 0)};
}

std::vector<Audio_Encoder_Config> Media_Control::audio_encoder_configs()
{
    std::vector<Audio_Encoder_Config> configs;
    Token_Counter tokens(0);
    // Only encodings that get a configuration draw a token, so skipped encodings leave no gaps in
    // the numbering.
    for (Audio_Encoding encoding : audio_encodings_) {
        if (encoding == G711_u || encoding == G711_A)
            configs.emplace_back(tokens.next_token(), encoding, 64000, 8000);
        else if (encoding == G726)
            configs.emplace_back(tokens.next_token(), encoding, 32000, 8000);
    }
    return configs;
}

std::vector<Video_Encoder_Config> Media_Control::video_encoder_configs()
{
    std::vector<Video_Encoding> encodings;
    std::copy_if(video_encodings_.begin(), video_encodings_.end(), std::back_inserter(encodings),
                 [](Video_Encoding encoding) { return encoding == H264 || encoding == MJPEG; });
    // Full resolutions come first, then partial ones; is_full_ later tells which scan mode a
    // chosen resolution needs.
    std::vector<Video_Resolution> resolutions = full_resolutions_;
    resolutions.insert(resolutions.end(), partial_resolutions_.begin(), partial_resolutions_.end());
    return CGI::video_encoder_configs(log_source, encodings, resolutions);
}

void Media_Control::select_audio_encoder_config(const Audio_Encoder_Config& config)
{
    ORBISK_CGI_REQUIRE(config.encoding == G711_A || config.encoding == G711_u || config.encoding == G726,
                       source);
    Property_List audio;
    // Read first because the update sends the whole audio group back; only the codec entry is
    // replaced.
    client_->get_params(audio, "Audio.*");
    audio.set("Audio.A0.Encoder.Codec", codec_name(config));
    client_->set_params(CGI::encoded_parameters(audio));
    pause_(settling_time);
}

void Media_Control::select_video_encoder_config(const Video_Encoder_Config& config)
{
    ORBISK_CGI_REQUIRE(config.encoding == MJPEG || config.encoding == H264, source);
    const int stream = stream_number(config.encoding);
    Property_List image;
    // A resolution listed in both scan modes counts as full.
    image.add("ImageSource.I0.Sensor.ScanMode", is_full_(config.resolution) ? "Full" : "Partial");
    image.add(CGI::image_parameter(stream, "Appearance.Enabled"), "yes");
    CGI::add_appearance(image, stream, config, 100);
    client_->set_params(image);
    Property_List rate;
    rate.add(CGI::image_parameter(stream, "Stream.FPS"),
             clamp(config.rate_control.frame_rate, 0, max_frame_rate));
    client_->set_params(rate);
    // Recorded only after both updates return, so an update that throws leaves the earlier
    // encoding in force for start_video_stream.
    active_encoding_ = config.encoding;
    pause_(settling_time);
}

bool Media_Control::is_full_(const Video_Resolution& resolution) const
{
    return std::find(full_resolutions_.begin(), full_resolutions_.end(), resolution) !=
           full_resolutions_.end();
}

boost::shared_ptr<Media_Session> Media_Control::start_audio_stream(Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    return CGI::start_rtsp_stream(*client_, "/cam1/audio", "audio", listener, transport);
}

boost::shared_ptr<Media_Session> Media_Control::start_video_stream(Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    if (active_encoding_ == MJPEG)
        return CGI::start_http_stream(*client_, "/image.cgi?type=motion", listener);
    // Before any selection active_encoding_ is 0, which gives the empty path.
    const char* path = active_encoding_ == H264 ? "/cam1/h264" : "";
    return CGI::start_rtsp_stream(*client_, path, "video", listener, transport);
}

} // namespace PocketNet
} // namespace Orbisk

/*
 * Offers one MJPEG video source, streamed from "/image.cgi" over HTTP, and audio over RTSP when
 * the camera's properties say it has audio. The constructor reads the resolutions of image stream
 * I2 once; video_encoder_configs builds the configurations from that list, and
 * select_video_encoder_config writes compression and frame rate back to the same stream's
 * parameters. Audio configurations are written straight to the camera's A0 parameters.
 */
#include "drivers/uic/media_control.h"

#include "drivers/cgi/media_lists.h"
#include "drivers/cgi/precondition.h"
#include "drivers/cgi/streams.h"

#include "orbisk/interpolation.h"
#include "orbisk/request_uri.h"

#include <sstream>

namespace Orbisk {
namespace UIC {

namespace {

const char* const source = "uic-media";
// What the camera is asked for when the configuration leaves the frame rate open.
const int default_frame_rate = 15;
// Input and output gain written with every audio configuration, whatever the configuration asks
// for.
const int audio_gain = 50;

std::string text_of(Audio_Encoding encoding)
{
    std::ostringstream text;
    text << encoding;
    return text.str();
}

} // namespace

Media_Control::Media_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    video_encodings_.push_back(MJPEG);
    Property_List image;
    // Without the resolution parameter the resolution list stays empty.
    client_->get_params(image, "Image.I2.*");
    if (image.has("Image.I2.Appearance.Resolution"))
        parse_video_resolutions(image.get("Image.I2.Appearance.Resolution"), video_resolutions_, ",");
    // audio_encodings_ is never filled here, so this line logs 0.
    Log_Stream(Log_Level::info, log_source) << audio_encodings_.size() << " audio encodings\n";
    Log_Stream(Log_Level::info, log_source) << video_encodings_.size() << " video encodings\n";
    Log_Stream(Log_Level::info, log_source) << video_resolutions_.size() << " video resolutions\n";
}

std::vector<Audio_Source> Media_Control::audio_sources()
{
    if (client_->properties().get_bool("Properties.Audio.Audio", false))
        return {Audio_Source("0", 1)};
    return {};
}

std::vector<Video_Source> Media_Control::video_sources()
{
    // The source is reported with a 0 by 0 resolution, not one read from the camera.
    return {Video_Source("0", Video_Resolution(0, 0), 0)};
}

std::vector<Audio_Encoder_Config> Media_Control::audio_encoder_configs()
{
    return {};
}

std::vector<Video_Encoder_Config> Media_Control::video_encoder_configs()
{
    std::vector<Video_Encoder_Config> configs =
        CGI::video_encoder_configs(log_source, video_encodings_, video_resolutions_);
    Log_Stream(Log_Level::info, log_source) << configs.size() << " video encoder configurations\n";
    return configs;
}

void Media_Control::select_audio_encoder_config(const Audio_Encoder_Config& config)
{
    Property_List values;
    values.add("Audio.A0.Encoder.Codec", text_of(config.encoding));
    values.add("Audio.A0.Channel.SampleRate", config.sample_rate);
    values.add("Audio.A0.Channel.InputGain", audio_gain);
    values.add("Audio.A0.Channel.OutputGain", audio_gain);
    client_->set_params(values);
}

void Media_Control::select_video_encoder_config(const Video_Encoder_Config& config)
{
    ORBISK_CGI_REQUIRE(config.encoding == MJPEG, source);
    Property_List values;
    // The quality is interpolated onto the camera's 0 to 100 compression scale.
    values.add("Image.I2.Appearance.Compression", lerp(config.quality, 0, 100));
    const int frame_rate = config.rate_control.frame_rate;
    // A frame rate of 0 or below asks for 15 frames per second; a rate of 25 is sent as it is.
    values.add("Image.I2.Stream.FPS", frame_rate > 0 ? frame_rate : default_frame_rate);
    client_->set_params(values);
}

boost::shared_ptr<Media_Session> Media_Control::start_audio_stream(Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    return CGI::start_rtsp_stream(*client_, "/cam1/audio", "audio", listener, transport);
}

boost::shared_ptr<Media_Session> Media_Control::start_video_stream(Media_Listener& listener, RTP_Transport)
{
    Property_List query;
    // The request becomes "/image.cgi" with type=motion and camera=1, an HTTP stream of camera 1's
    // images.
    query.add("type", "motion");
    query.add("camera", 1);
    return CGI::start_http_stream(*client_, make_encoded_request_uri("/image.cgi", query), listener);
}

} // namespace UIC
} // namespace Orbisk

/*
 * Reads the camera's streaming capabilities and the encodings and resolutions of up to two video
 * streams. With administrator rights these come from the cached properties, and otherwise from
 * "/GetMultimedia.cgi". Configuration lists are built from those per-stream lists. Selecting a
 * configuration writes it through "/SetMultimedia.cgi" and records whether stream 0 is now MJPEG.
 * The main video is fetched over HTTP, either as snapshots or as the binary stream cut up by
 * parse_frames. Audio and the secondary video are RTSP streams on the camera's live paths.
 */
#include "drivers/hunt/media_control.h"

#include "drivers/cgi/media_lists.h"
#include "drivers/cgi/streams.h"
#include "drivers/hunt/frame_parser.h"

#include "orbisk/interpolation.h"

#include <Poco/Exception.h>
#include <Poco/URI.h>

#include <boost/bind/bind.hpp>

#include <algorithm>
#include <sstream>

namespace Orbisk {
namespace Hunt {

using namespace boost::placeholders;

namespace {

const char* const set_multimedia = "/SetMultimedia.cgi";
// How the camera names the encodings it can be set to.
const char* mode_name(Video_Encoding encoding)
{
    // Any other encoding gives null, and the selection then leaves "Mode" out of its request.
    switch (encoding) {
    case H264:
        return "h264";
    case MJPEG:
        return "mjpeg";
    case MPEG4:
        return "mpeg4";
    }
    return nullptr;
}

Log_Stream log(const Log_Prefix& prefix)
{
    Log_Stream stream(Log_Level::debug, log_source);
    stream << prefix;
    return stream;
}

// "/" and the live path the camera reports under the name.
std::string live_path(const Property_List& properties, const char* name, const char* default_path)
{
    // A missing entry gives the default; for example, "audio1" becomes "/audio1".
    return "/" + properties.get(name, default_path);
}

} // namespace

Media_Control::Media_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    const Property_List& properties = client_->properties();
    // If either capability is true, video_sources reports the one source.
    rtsp_ = properties.get_bool("Rtsp", false);
    server_push_ = properties.get_bool("Server_push_over_http", false);
    // With administrator rights the lists come from the cached camera-type properties. Otherwise
    // the camera is asked directly.
    if (client_->access_level() == Administrator)
        read_cached_lists_();
    else
        read_camera_lists_();
    // Sorted so that each stream's configurations come out in Video_Resolution order, whatever
    // order the camera listed them in.
    for (Stream& stream : streams_)
        std::sort(stream.resolutions.begin(), stream.resolutions.end());
}

void Media_Control::read_cached_lists_()
{
    const Property_List& properties = client_->properties();
    // Audio is offered only when there is an audio input and RTSP is available, because
    // start_audio_stream always uses RTSP.
    if (properties.get_int("AudioNum", 0) > 0 && rtsp_)
        audio_encodings_.push_back(G711_u);
    // A "CodecType2" entry means two streams with numbered lists. Without it, stream 0 takes
    // "CodecType1", then plain "CodecType", and otherwise an empty string.
    if (properties.has("CodecType2")) {
        parse_video_encodings(properties.get("CodecType1", ""), streams_[0].encodings, ",");
        parse_video_encodings(properties.get("CodecType2", ""), streams_[1].encodings, ",");
    } else {
        parse_video_encodings(properties.get("CodecType1", properties.get("CodecType", "")),
                              streams_[0].encodings, ",");
    }
    // Resolutions follow the same rule: "Resolution2" splits them over two streams, and otherwise
    // stream 0 falls back to "Resolution".
    if (properties.has("Resolution2")) {
        parse_video_resolutions(properties.get("Resolution1", ""), streams_[0].resolutions, ",");
        parse_video_resolutions(properties.get("Resolution2", ""), streams_[1].resolutions, ",");
    } else {
        parse_video_resolutions(properties.get("Resolution1", properties.get("Resolution", "")),
                                streams_[0].resolutions, ",");
    }
}

void Media_Control::read_camera_lists_()
{
    Property_List multimedia;
    try {
        client_->request_parameters(multimedia, "/GetMultimedia.cgi", Property_List());
        parse_video_resolutions(multimedia.get("Resolution"), streams_[0].resolutions, ",");
        parse_video_encodings(multimedia.get("Mode"), streams_[0].encodings, ",");
    } catch (const Poco::Exception&) {
        streams_[0].resolutions.push_back(Video_Resolution(0, 0));
        streams_[0].encodings.push_back(MJPEG);
    }
    // Checked even after a failure; an answer without "Audio" leaves audio off.
    if (multimedia.get_bool("Audio", false))
        audio_encodings_.push_back(G711_u);
}

std::vector<Audio_Source> Media_Control::audio_sources()
{
    std::vector<Audio_Source> sources;
    if (!audio_encodings_.empty())
        sources.emplace_back("0", 1);
    log(ORBISK_LOG_PREFIX(this)) << sources.size() << " audio sources\n";
    return sources;
}

std::vector<Video_Source> Media_Control::video_sources()
{
    std::vector<Video_Source> sources;
    if (server_push_ || rtsp_)
        sources.emplace_back("0", Video_Resolution(0, 0), 0);
    log(ORBISK_LOG_PREFIX(this)) << sources.size() << " video sources\n";
    return sources;
}

std::vector<Audio_Encoder_Config> Media_Control::audio_encoder_configs()
{
    std::vector<Audio_Encoder_Config> configs;
    Token_Counter tokens(0);
    for (Audio_Encoding encoding : audio_encodings_)
        if (encoding == G711_u)
            configs.emplace_back(tokens.next_token(), G711_u, 64000, 8000);
    log(ORBISK_LOG_PREFIX(this)) << configs.size() << " audio encoder configurations\n";
    return configs;
}

std::vector<Video_Encoder_Config> Media_Control::video_encoder_configs()
{
    return stream_configs_(0);
}

// Selecting a source or an audio configuration sends nothing, since the camera has one of each.
void Media_Control::select_audio_source(const Audio_Source&) {}

void Media_Control::select_video_source(const Video_Source&) {}

void Media_Control::select_audio_encoder_config(const Audio_Encoder_Config&) {}

void Media_Control::select_video_encoder_config(const Video_Encoder_Config& config)
{
    select_stream_config_(0, config);
}

std::vector<Video_Encoder_Config> Media_Control::secondary_video_encoder_configs()
{
    return stream_configs_(1);
}

void Media_Control::select_secondary_video_encoder_config(const Video_Encoder_Config& config)
{
    select_stream_config_(1, config);
}

std::vector<Video_Encoder_Config> Media_Control::stream_configs_(int index) const
{
    return CGI::video_encoder_configs(log_source, streams_[index].encodings, streams_[index].resolutions,
                                      10 * index);
}

void Media_Control::select_stream_config_(int index, const Video_Encoder_Config& config)
{
    // Without administrator rights the selection is dropped with no request, and the recorded
    // encoding stays as it was.
    if (client_->access_level() != Administrator)
        return;
    Property_List values;
    values.add("CH", index);
    // Quality from 0 to 1 is mapped onto the camera's 1 to 5; for example, 0.5 gives 3.
    values.add("Jpeg_Quality", lerp(config.quality, 1, 5));
    if (const char* mode = mode_name(config.encoding))
        values.add("Mode", mode);
    std::ostringstream resolution;
    // For example, a 640 by 480 configuration sends "640x480".
    resolution << config.resolution.width << 'x' << config.resolution.height;
    values.add("Resolution", resolution.str());
    client_->request(set_multimedia, values);
    // The frame rate goes in a second request, only when it is positive, clamped to 2..30: a rate
    // of 1 sends 2 and a rate of 60 sends 30.
    if (config.rate_control.frame_rate > 0) {
        values.clear();
        values.add("CH", index);
        values.add("Fps", clamp(config.rate_control.frame_rate, 2, 30));
        client_->request(set_multimedia, values);
    }
    // Recorded only once every request has returned without throwing. start_video_stream reads it
    // to choose between snapshots and the binary stream.
    streams_[index].mjpeg = config.encoding == MJPEG;
}

std::uint16_t Media_Control::rtsp_port_()
{
    // A port outside 0..65535 is refused (Poco::SyntaxException "Invalid RTSP port") instead of being cut
    // down to another port, which would name a wrong address.
    return CGI::rtsp_port(client_->properties().get_int("Rtsp_Port", 554));
}

boost::shared_ptr<Media_Session> Media_Control::start_audio_stream(Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    // Audio is switched on first when the rights allow it; without them, the stream is started
    // anyway.
    if (client_->access_level() == Administrator) {
        Property_List audio_on;
        audio_on.add("Audio", 1);
        client_->request(set_multimedia, audio_on);
    }
    // The address is the client's RTSP address, whose user information is percent-encoded, with the live
    // path set as the path of a URI: the credentials' plain text form in the user information would let a
    // password holding '/', '?' or '#' end the authority (the stream then goes to another host or fails)
    // and one holding "%41" reach the camera as "A", so that the right password is refused.
    Poco::URI path;
    path.setPath(live_path(client_->properties(), "Path_Live1", "audio1"));
    return CGI::start_rtsp_stream(*client_, path.getPathEtc(), "audio", listener, transport, rtsp_port_());
}

boost::shared_ptr<Media_Session> Media_Control::start_video_stream(Media_Listener& listener, RTP_Transport)
{
    // When MJPEG was selected for stream 0, snapshots come from "/GetData.cgi". Otherwise the
    // binary stream's bytes are cut into frames by parse_frames, which delivers them to the same
    // listener.
    if (streams_[0].mjpeg)
        return CGI::start_http_stream(*client_, "/GetData.cgi", listener);
    return CGI::start_http_data_stream(*client_,
                                       "/GetStream.cgi?Video=0&EnableBackupDevice=0&ALiveInterval=1400",
                                       listener, boost::bind(parse_frames, boost::ref(listener), _1, _2));
}

boost::shared_ptr<Media_Session> Media_Control::start_secondary_video_stream(Media_Listener& listener,
                                                                             RTP_Transport transport)
{
    // The secondary stream always goes over RTSP, whatever encoding was selected for it.
    return CGI::start_rtsp_stream(*client_, live_path(client_->properties(), "Path_Live2", "video2"), "video",
                                  listener, transport, rtsp_port_());
}

} // namespace Hunt
} // namespace Orbisk

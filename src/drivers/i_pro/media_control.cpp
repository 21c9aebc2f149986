/*
 * Offers the model's JPEG sizes as MJPEG configurations. When the cached properties hold
 * "aBitrate" it also offers two G.726 audio configurations. Each selection is written to the
 * camera's set CGIs at once. The video selection also leaves the frame rate in video_query_, and
 * the next video start sends it along with connect and UID. Both streams share one UID, fetched
 * from "/cgi-bin/getuid" on the first start. Each stream's frames pass through a pacing callback
 * of a Keep_Alive_Sender made with the first stream, which asks for "/cgi-bin/keep_alive" with
 * that stream's mode.
 */
#include "drivers/i_pro/media_control.h"

#include "drivers/cgi/streams.h"
#include "drivers/i_pro/model_features.h"

#include "orbisk/interpolation.h"
#include "orbisk/request_uri.h"

#include <Poco/Exception.h>

#include <boost/bind/bind.hpp>

namespace Orbisk {
namespace Panasonic {
namespace i_Pro {

using namespace boost::placeholders;

namespace {

// How long a stream goes without a keep-alive at most while frames arrive.
const std::chrono::steady_clock::duration keep_alive_interval = std::chrono::seconds(30);

// The camera's frame-rate steps, each with the lowest rate asked for that gets it.
int frame_rate_step(int rate)
{
    // Rounds down to a step: 12 gives 10, 4 gives 3, 0 and anything from 30 up give 30, and
    // anything below 2 gives 1.
    if (rate >= 30 || rate == 0)
        return 30;
    for (int step : {15, 10, 6, 5, 3, 2})
        if (rate >= step)
            return step;
    return 1;
}

const char* aspect_ratio(const Video_Resolution& resolution)
{
    // The core's test multiplies in 64 bits: in int, the width times 9 overflows (undefined behaviour) for
    // a width above 238,609,294, and a caller's configuration may carry any size.
    return resolution.is_16_9() ? "16_9" : "4_3";
}

} // namespace

Media_Control::Media_Control(const boost::shared_ptr<Client>& client)
    : Media_Control(client, keep_alive_interval)
{
}

Media_Control::Media_Control(const boost::shared_ptr<Client>& client,
                             std::chrono::steady_clock::duration interval)
    : client_(client), keep_alive_interval_(interval)
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    // Each start-up setting is sent as its own one-parameter request, in the table's order.
    for (const Start_Up_Setting& setting : model_features(client_->model()).start_up_settings) {
        Property_List query;
        query.add(setting.name, setting.value);
        client_->request(setting.path, query);
    }
}

Media_Control::~Media_Control() = default;

bool Media_Control::has_audio_()
{
    // Audio depends only on aBitrate being present in the cached properties, whatever its value.
    return client_->properties().has("aBitrate");
}

std::vector<Audio_Source> Media_Control::audio_sources()
{
    if (has_audio_())
        return {Audio_Source("0", 1)};
    return {};
}

std::vector<Video_Source> Media_Control::video_sources()
{
    return {Video_Source("0", Video_Resolution(0, 0), 0)};
}

std::vector<Audio_Encoder_Config> Media_Control::audio_encoder_configs()
{
    // The tokens "16" and "32" go to the camera unchanged as audio_bitrate.
    if (has_audio_())
        return {Audio_Encoder_Config("16", G726, 16000, 8000), Audio_Encoder_Config("32", G726, 32000, 8000)};
    return {};
}

std::vector<Video_Encoder_Config> Media_Control::video_encoder_configs()
{
    std::vector<Video_Encoder_Config> configs;
    // The order and tokens come from the model's table, and each entry has quality 0.75.
    for (const Jpeg_Size& size : model_features(client_->model()).jpeg_sizes)
        configs.emplace_back(size.token, MJPEG, size.resolution, 0.75f, default_rate_control);
    return configs;
}

void Media_Control::select_audio_encoder_config(const Audio_Encoder_Config& config)
{
    // Cleared before and after, so the audio stream start sends only connect, protocol and UID,
    // and nothing left over from an earlier start.
    audio_query_.clear();
    audio_query_.add("audio", "in");
    audio_query_.add("audio_bitrate", encode_query_value(config.token));
    audio_query_.add("audio_sens", "middle");
    audio_query_.add("audio_interval", "40");
    client_->request("/cgi-bin/set_audio", audio_query_);
    audio_query_.clear();
}

void Media_Control::select_video_encoder_config(const Video_Encoder_Config& config)
{
    video_query_.clear();
    // For the models whose features ask for it, the aspect ratio goes in a request of its own
    // before the JPEG settings.
    if (model_features(client_->model()).writes_aspect_ratio) {
        video_query_.add("imgratio", aspect_ratio(config.resolution));
        client_->request("/cgi-bin/set_imgmode", video_query_);
        video_query_.clear();
    }
    video_query_.add("jpeg_resolution", encode_query_value(config.token));
    // The quality is inverted onto the camera's 0 to 9 scale: quality 1 maps to the 0 end and
    // quality 0 to the 9 end.
    video_query_.add("jpeg_quality", lerp(1 - config.quality, 0, 9));
    client_->request("/cgi-bin/set_jpeg", video_query_);
    video_query_.clear();
    // Left in video_query_ for the next video start; a request for 20 frames sends 15.
    video_query_.add("framerate", frame_rate_step(config.rate_control.frame_rate));
}

int Media_Control::acquire_uid_()
{
    Property_List query;
    query.add("reply", "info");
    query.add("vcodec", "jpeg");
    query.add("FILE", 2);
    Property_List answer;
    client_->request_parameters(answer, "/cgi-bin/getuid", query);
    // A missing UID reads as -1 and is taken to mean the camera has no stream left.
    const int uid = answer.get_int("UID", -1);
    if (uid == -1)
        throw Poco::RuntimeException("Max. number of streams reached");
    return uid;
}

boost::shared_ptr<Media_Session> Media_Control::start_audio_stream(Media_Listener& listener, RTP_Transport)
{
    // Fetched once and then reused by both the audio and the video stream of this control.
    if (uid_ == -1)
        uid_ = acquire_uid_();
    audio_query_.set("connect", "start");
    audio_query_.set("protocol", "http");
    audio_query_.set("UID", uid_);
    return start_stream_("/cgi-bin/audio", audio_query_, "audio",
                         boost::bind(&Media_Listener::on_audio_frame, &listener, _1), listener);
}

boost::shared_ptr<Media_Session> Media_Control::start_video_stream(Media_Listener& listener, RTP_Transport)
{
    if (uid_ == -1)
        uid_ = acquire_uid_();
    video_query_.set("connect", "start");
    video_query_.set("UID", uid_);
    // The mode "jpeg" names this stream in its keep-alive requests, as "audio" does for the audio
    // stream.
    return start_stream_("/cgi-bin/jpeg", video_query_, "jpeg",
                         boost::bind(&Media_Listener::on_video_frame, &listener, _1), listener);
}

boost::shared_ptr<Media_Session> Media_Control::start_stream_(const char* path, const Property_List& query,
                                                              const char* mode, const Frame_Callback& deliver,
                                                              Media_Listener& listener)
{
    // Made once, from the device client's host, port, credentials and timeout, and shared by every
    // later stream of this control.
    if (!keep_alive_)
        keep_alive_.reset(new Keep_Alive_Sender(Endpoint(client_->host(), client_->port()),
                                                client_->credentials(), client_->timeout()));
    Property_List keep_alive;
    keep_alive.add("mode", mode);
    keep_alive.add("protocol", "http");
    keep_alive.add("UID", uid_);
    // The keep-alive target is fixed when the stream starts, for example "/cgi-bin/keep_alive"
    // with mode, protocol=http and the stream's UID.
    const Frame_Callback pacing = keep_alive_->pacing(
        deliver, make_encoded_request_uri("/cgi-bin/keep_alive", keep_alive), keep_alive_interval_);
    // The stream gets the pacing callback in place of deliver, so every frame reaches the listener
    // through it.
    return CGI::start_http_stream(*client_, make_encoded_request_uri(path, query), listener, pacing);
}

} // namespace i_Pro
} // namespace Panasonic
} // namespace Orbisk

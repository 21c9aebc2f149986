/*
 * Serves a device with no vendor protocol: media comes from a fixed video URL and a fixed audio
 * URL. Each list reports one source and one configuration for each URL that is set, and nothing
 * for an empty one. Starting a stream picks the RTSP or the HTTP stream manager by the URL's
 * scheme. The listener's audio or video frame method is bound as the frame callback.
 * General_Device only creates and hands out this media control and reports empty device
 * information.
 */
#include "orbisk/general_device.h"

#include "orbisk/http_stream_manager.h"
#include "orbisk/rtsp_stream_manager.h"
#include "orbisk/stream_managers.h"
#include "orbisk/url_credentials.h"

#include <Poco/Bugcheck.h>

#include <boost/bind/bind.hpp>

namespace Orbisk {

namespace {

// What a log line may show of a stream URL: everything but its user-info.
std::string loggable(const Poco::URI& url)
{
    return without_user_info(url.toString());
}

} // namespace

General_Media_Control::General_Media_Control(const Poco::URI& video_url, const Poco::URI& audio_url)
    : video_url_(video_url), audio_url_(audio_url)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    log(Log_Level::trace) << prefix << "Initializing\n";
    // Only empty, http or rtsp URLs may get here: start_stream_ sends every scheme other than rtsp
    // to the HTTP manager.
    poco_assert(audio_url_.empty() || audio_url_.getScheme() == "http" || audio_url_.getScheme() == "rtsp");
    poco_assert(video_url_.empty() || video_url_.getScheme() == "http" || video_url_.getScheme() == "rtsp");
    // Both URLs pass through loggable, so any credentials in their user-info stay out of the log.
    log(Log_Level::debug) << prefix << "video_url_ \"" << Escaped{loggable(video_url_)} << "\", audio_url_ \""
                          << Escaped{loggable(audio_url_)} << "\"\n";
}

General_Media_Control::~General_Media_Control()
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Finalizing\n";
}

std::vector<Audio_Source> General_Media_Control::audio_sources()
{
    if (audio_url_.empty())
        return {};
    return {Audio_Source("0", 1)};
}

std::vector<Video_Source> General_Media_Control::video_sources()
{
    if (video_url_.empty())
        return {};
    return {Video_Source("0", Video_Resolution(0, 0), 0)};
}

std::vector<Audio_Encoder_Config> General_Media_Control::audio_encoder_configs()
{
    if (audio_url_.empty())
        return {};
    // Encoding 0 with bitrate 0 and sample rate 0: nothing about the audio format is stated.
    return {Audio_Encoder_Config("0", Audio_Encoding(0), 0, 0)};
}

std::vector<Video_Encoder_Config> General_Media_Control::video_encoder_configs()
{
    if (video_url_.empty())
        return {};
    // The resolution is reported as 0x0, the quality as a fixed 0.75, and the rate control as the
    // default.
    return {Video_Encoder_Config("0", Video_Encoding(0), Video_Resolution(0, 0), 0.75f, default_rate_control)};
}

boost::shared_ptr<Media_Session> General_Media_Control::start_audio_stream(Media_Listener& listener,
                                                                           RTP_Transport transport)
{
    // The listener is bound by address, so it must outlive the session that calls it.
    return start_stream_(audio_url_, "audio",
                         boost::bind(&Media_Listener::on_audio_frame, &listener, boost::placeholders::_1),
                         listener, transport);
}

boost::shared_ptr<Media_Session> General_Media_Control::start_video_stream(Media_Listener& listener,
                                                                           RTP_Transport transport)
{
    return start_stream_(video_url_, "video",
                         boost::bind(&Media_Listener::on_video_frame, &listener, boost::placeholders::_1),
                         listener, transport);
}

boost::shared_ptr<Media_Session> General_Media_Control::start_stream_(const Poco::URI& url, const char* medium,
                                                                      const Frame_Callback& callback,
                                                                      Media_Listener& listener,
                                                                      RTP_Transport transport)
{
    // An empty URL gives a null session rather than an error, in line with the empty source lists.
    if (url.empty())
        return boost::shared_ptr<Media_Session>();
    Stream_Managers& managers = Stream_Managers::instance();
    // The RTSP manager takes the URL as a string, along with the medium name and the transport.
    // The HTTP manager takes the URI itself and the default session timeout and never sees the
    // transport.
    if (url.getScheme() == "rtsp")
        return managers.rtsp_stream_manager().create_session(url.toString(), medium, callback, &listener, 30,
                                                             transport);
    // The URL's user-info still answers a 401: the stream session does that
    // in every authentication mode.
    return managers.http_stream_manager().create_session(url, callback, &listener, 0,
                                                         default_http_session_timeout);
}

General_Device::General_Device(const Poco::URI& video_url, const Poco::URI& audio_url)
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    // Created here, so media_control() never returns an empty pointer while the device lives.
    media_control_.reset(new General_Media_Control(video_url, audio_url));
}

General_Device::~General_Device()
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Finalizing\n";
    // Dropped inside the destructor body, so the media control is released after the device's
    // finalizing log line.
    media_control_.reset();
}

boost::shared_ptr<Media_Control> General_Device::media_control()
{
    return media_control_;
}

Device_Information General_Device::device_information()
{
    // Empty: no request is sent and nothing is known about the device.
    return Device_Information();
}

} // namespace Orbisk

/*
 * Starts camera media sessions through the shared stream managers: RTSP sessions for one medium,
 * and HTTP sessions that deliver either frames or raw bytes. Each call builds the camera's URI
 * from the HTTP client and hands it, with the listener and a callback, to the manager singleton,
 * which returns the session handle. frame_operation picks the listener's audio or video frame
 * method by the medium's name. rtsp_port checks a port the camera reports before it reaches the
 * RTSP call.
 */
#include "drivers/cgi/streams.h"

#include "orbisk/http_stream_manager.h"
#include "orbisk/rtsp_stream_manager.h"
#include "orbisk/stream_managers.h"

#include <Poco/Exception.h>

#include <boost/bind/bind.hpp>

#include <limits>
#include <string>

namespace Orbisk {
namespace CGI {

using namespace boost::placeholders;

namespace {

// Asked of the RTSP layer for its callers' sake; it has no effect there.
const int rtsp_timeout = 30;
// Authentication only when the camera asks for it.
const int auth_on_challenge = 0;

Frame_Callback frame_operation(const std::string& medium, Media_Listener& listener)
{
    // Any medium other than exactly "audio" goes to the video handler, including "Audio" in
    // another letter case.
    if (medium == "audio")
        return boost::bind(&Media_Listener::on_audio_frame, &listener, _1);
    // The bound callback holds a pointer to the listener, so the listener must outlive the
    // session.
    return boost::bind(&Media_Listener::on_video_frame, &listener, _1);
}

} // namespace

boost::shared_ptr<Media_Session> start_rtsp_stream(const HTTP_Client& client, const std::string& path,
                                                   const std::string& medium, Media_Listener& listener,
                                                   RTP_Transport transport, std::uint16_t port)
{
    return Stream_Managers::instance().rtsp_stream_manager().create_session(
        client.rtsp_uri(path, port).toString(), medium, frame_operation(medium, listener), &listener,
        rtsp_timeout, transport);
}

std::uint16_t rtsp_port(int reported)
{
    // Rejects negative values and values above 65535: 70000 throws instead of wrapping to port
    // 4464.
    if (reported < 0 || reported > std::numeric_limits<std::uint16_t>::max())
        throw Poco::SyntaxException("Invalid RTSP port", std::to_string(reported));
    return static_cast<std::uint16_t>(reported);
}

boost::shared_ptr<Media_Session> start_http_stream(const HTTP_Client& client, const std::string& path_etc,
                                                   Media_Listener& listener)
{
    // Passes the listener's video frame operation, so both overloads share one session call.
    return start_http_stream(client, path_etc, listener, frame_operation("video", listener));
}

boost::shared_ptr<Media_Session> start_http_stream(const HTTP_Client& client, const std::string& path_etc,
                                                   Media_Listener& listener, const Frame_Callback& frames)
{
    // Authentication happens only on the camera's challenge, and the library's default session
    // timeout applies.
    return Stream_Managers::instance().http_stream_manager().create_session(
        client.http_uri(path_etc), frames, &listener, auth_on_challenge, default_http_session_timeout);
}

boost::shared_ptr<Media_Session> start_http_data_stream(const HTTP_Client& client,
                                                        const std::string& path_etc, Media_Listener& listener,
                                                        const Data_Callback& data)
{
    return Stream_Managers::instance().http_stream_manager().create_data_session(
        client.http_uri(path_etc), data, &listener, auth_on_challenge, default_http_session_timeout);
}

} // namespace CGI
} // namespace Orbisk

#ifndef ORBISK_SRC_DRIVERS_CGI_STREAMS_H
#define ORBISK_SRC_DRIVERS_CGI_STREAMS_H

#include "orbisk/http_client.h"
#include "orbisk/http_stream_manager.h"
#include "orbisk/media_listener.h"
#include "orbisk/media_session.h"
#include "orbisk/media_types.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Orbisk {
namespace CGI {

// One medium ("audio" or "video") of "rtsp://user:password@<client's host>:<port><path>" (port 0 meaning
// 554), its frames handed to the listener's frame operation of that medium. The listener must outlive the
// handle.
boost::shared_ptr<Media_Session> start_rtsp_stream(const HTTP_Client& client, const std::string& path,
                                                   const std::string& medium, Media_Listener& listener,
                                                   RTP_Transport transport, std::uint16_t port = 0);

// The port a camera reports for its RTSP server, as start_rtsp_stream takes it: 0, with which cameras leave
// the port at its default, stays 0 (554). A value that is no 16-bit port throws Poco::SyntaxException
// ("Invalid RTSP port") rather than being cut down to some other port.
std::uint16_t rtsp_port(int reported);

// "http://user:password@<client's host and port><path and query>" as video frames (one per multipart part,
// or one per answer), authenticated when the camera asks, with the library's session timeout.
boost::shared_ptr<Media_Session> start_http_stream(const HTTP_Client& client, const std::string& path_etc,
                                                   Media_Listener& listener);

// The same stream with each frame handed to the callback instead, for a camera that wraps its frames in a
// framing of its own. The callback runs on the HTTP stream thread.
boost::shared_ptr<Media_Session> start_http_stream(const HTTP_Client& client, const std::string& path_etc,
                                                   Media_Listener& listener, const Frame_Callback& frames);

// The same stream with its raw bytes handed to the callback, for a camera that frames its stream in a form
// of its own; the callback says how many it used and runs on the HTTP stream thread.
boost::shared_ptr<Media_Session> start_http_data_stream(const HTTP_Client& client,
                                                        const std::string& path_etc, Media_Listener& listener,
                                                        const Data_Callback& data);

} // namespace CGI
} // namespace Orbisk

#endif

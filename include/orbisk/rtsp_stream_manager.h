#ifndef ORBISK_RTSP_STREAM_MANAGER_H
#define ORBISK_RTSP_STREAM_MANAGER_H

#include "orbisk/media_listener.h"
#include "orbisk/media_session.h"
#include "orbisk/media_types.h"

#include <boost/shared_ptr.hpp>
#include <boost/unordered_map.hpp>

#include <memory>
#include <string>

namespace Orbisk {

// The SDP medium name of each wanted subsession ("audio", "video" or any
// other m= name, compared with case) to the callback of its frames; an
// empty callback drops that subsession's frames.
using RTSP_Subsession_Map = boost::unordered_map<std::string, Frame_Callback>;

// Runs RTSP media sessions on one loop thread of its own and hands out their
// handles; releasing the last handle stops the session (TEARDOWN when
// something was set up). Constructing a manager is cheap: the thread starts
// with the first session.
//
// Threads: every listener operation and frame callback of the manager's
// sessions runs on its loop thread, one at a time. Once the release of a
// handle has returned, no listener operation or callback of that stream runs
// any more. A listener operation or callback may create or release a stream
// of its own manager: both are then deferred to the loop (a release still
// silences the stream before it returns), so nothing waits for the thread
// that is making the call.
//
// The manager must outlive no handle's use; destroying it stops and deletes
// the sessions still present (without TEARDOWN), and their handles become
// inert.
class RTSP_Stream_Manager {
public:
    RTSP_Stream_Manager();
    virtual ~RTSP_Stream_Manager();
    RTSP_Stream_Manager(const RTSP_Stream_Manager&) = delete;
    RTSP_Stream_Manager& operator=(const RTSP_Stream_Manager&) = delete;

    // url: "rtsp://[user[:password]@]host[:port]/path"; the credentials are
    // taken out of it and used for Basic or Digest authentication only. The
    // scheme (any case) may also be rtspu or rtspt (RTP over UDP or TCP
    // only) and rtsps, rtspsu or rtspst (the same with TLS). An address that
    // holds a control character, or that names another scheme (RTSP
    // tunnelled over HTTP among them), is refused: nothing is sent and the
    // listener hears on_network_error(-1, the reason).
    // timeout: kept for the callers' sake, without effect. A server that
    // leaves the connection or a request unanswered for 20 seconds ends the
    // session: the listener hears on_network_error with a negative code.
    // transport: 1 (RTP_Transport::tcp) for RTP over the RTSP connection,
    // anything else for RTP over UDP.
    // Throws Poco::NotFoundException when a GStreamer element the session
    // needs is missing (the text names the Debian package).
    boost::shared_ptr<Media_Session> create_session(const std::string& url,
                                                    const RTSP_Subsession_Map& subsessions,
                                                    Media_Listener* listener, int timeout, int transport);

    // The same for one medium ("audio" or "video").
    boost::shared_ptr<Media_Session> create_session(const std::string& url, const std::string& medium,
                                                    const Frame_Callback& callback, Media_Listener* listener,
                                                    int timeout, int transport);

    class Core;

private:
    std::shared_ptr<Core> core_;
};

} // namespace Orbisk

#endif

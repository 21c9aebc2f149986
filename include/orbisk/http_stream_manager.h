#ifndef ORBISK_HTTP_STREAM_MANAGER_H
#define ORBISK_HTTP_STREAM_MANAGER_H

#include "orbisk/http_cookie_jar.h"
#include "orbisk/media_listener.h"
#include "orbisk/media_session.h"
#include "orbisk/media_types.h"

#include <Poco/URI.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>
#include <boost/weak_ptr.hpp>

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace Orbisk {

struct HTTP_Event_Loop;
class HTTP_Session_Impl;

// Offered every received byte not yet used, once at least 1024 new ones have
// arrived; returns how many of them it used (0: it needs more). The rest is
// offered again, followed by the new bytes.
using Data_Callback = boost::function<std::size_t(const char* data, std::size_t size)>;

// How long any step of an HTTP media session may take (10 s), the timeout
// every driver passes.
extern const boost::posix_time::time_duration default_http_session_timeout;

// Runs every HTTP media session of the process on one event loop with a
// thread of its own, from construction to destruction. Every listener
// operation, frame callback and data callback of these sessions runs on that
// thread, so a callback that blocks holds up every HTTP stream.
//
// A session starts at once and runs until its handle is released; after the
// release returns, no listener operation or callback of it runs any more.
// So a release from another thread waits for a callback in progress: do not
// hold a lock there that the stream's callbacks take. A callback may release
// its own or another HTTP stream; that takes effect at once.
// The manager should outlive the handles: its destructor stops the sessions
// still running (their listeners are not called again) and a handle released
// later only frees its session.
//
// The URL is "http://[user:password@]host[:port][/path][?query]", its user
// information percent-encoded as to_user_info writes it. Authentication
// mode 1 sends the URL's credentials as Basic from the first request on;
// any other mode (0 none, 2 digest) answers the server's first 401 with
// them, by Digest when the server offers it, else by Basic. The timeout
// bounds every step (resolving, connecting, sending, each read); a session
// that runs into it reports on_network_error and ends.
//
// The first 200 response decides how its body is read for the life of the
// session: a multipart body ("multipart/x-mixed-replace" or
// "multipart/mixed") gives one frame per part, a plain body one frame when
// the server closes the connection; a data session always hands the raw
// bytes to its data callback. When the server closes or resets the
// connection the session sends the same request again, so a URL that answers
// one picture per request becomes a stream. No frame is larger than 8 MiB: a
// larger multipart part is reported through on_invalid_content and skipped.
class HTTP_Stream_Manager {
public:
    HTTP_Stream_Manager();
    virtual ~HTTP_Stream_Manager();
    HTTP_Stream_Manager(const HTTP_Stream_Manager&) = delete;
    HTTP_Stream_Manager& operator=(const HTTP_Stream_Manager&) = delete;

    // The session starts from a copy of the cookies and keeps those the
    // camera sets. The listener must outlive the handle. Throws
    // Poco::InvalidArgumentException for a URL whose host or request target
    // holds a control character.
    boost::shared_ptr<Media_Session> create_session(const Poco::URI& url, const HTTP_Cookie_Jar& cookies,
                                                    const Frame_Callback& frame_callback,
                                                    Media_Listener* listener, int auth_mode,
                                                    const boost::posix_time::time_duration& timeout);
    boost::shared_ptr<Media_Session> create_session(const Poco::URI& url,
                                                    const Frame_Callback& frame_callback,
                                                    Media_Listener* listener, int auth_mode,
                                                    const boost::posix_time::time_duration& timeout);

    boost::shared_ptr<Media_Session> create_data_session(const Poco::URI& url, const HTTP_Cookie_Jar& cookies,
                                                         const Data_Callback& data_callback,
                                                         Media_Listener* listener, int auth_mode,
                                                         const boost::posix_time::time_duration& timeout);
    boost::shared_ptr<Media_Session> create_data_session(const Poco::URI& url,
                                                         const Data_Callback& data_callback,
                                                         Media_Listener* listener, int auth_mode,
                                                         const boost::posix_time::time_duration& timeout);

private:
    struct Work_Guard;

    boost::shared_ptr<Media_Session> start_(const boost::shared_ptr<HTTP_Session_Impl>& session);
    void loop_();
    void stop_sessions_();

    boost::shared_ptr<HTTP_Event_Loop> event_loop_;
    std::unique_ptr<Work_Guard> work_;
    boost::thread thread_;

    // Weakly, so that the destructor can stop those still running.
    std::mutex sessions_mutex_;
    std::vector<boost::weak_ptr<HTTP_Session_Impl>> sessions_;
};

} // namespace Orbisk

#endif

/*
 * Runs HTTP media sessions on one background thread that drives the shared event loop's
 * io_service. The constructor makes the loop, holds a work guard so that the loop does not end
 * while it is idle, and then starts the thread. create_session and create_data_session build an
 * HTTP_Session_Impl with only one of the two callbacks set, and register it through start_. start_
 * keeps a weak reference and gives the caller an HTTP_Session over it. The destructor posts
 * stop_sessions_ onto the loop, drops the guard, and joins the thread once the loop runs out of
 * work.
 */
#include "orbisk/http_stream_manager.h"

#include "http/http_event_loop.h"
#include "http/http_session_impl.h"

#include "orbisk/http_session.h"
#include "orbisk/logging.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <exception>

namespace Orbisk {

const boost::posix_time::time_duration default_http_session_timeout = boost::posix_time::seconds(10);

// Marks the io_service as having outstanding work, so that run in loop_ waits for handlers instead
// of returning whenever no session has anything queued.
struct HTTP_Stream_Manager::Work_Guard {
    explicit Work_Guard(boost::asio::io_service& io_service) : guard(io_service.get_executor()) {}
    boost::asio::executor_work_guard<boost::asio::io_service::executor_type> guard;
};

HTTP_Stream_Manager::HTTP_Stream_Manager()
    : event_loop_(boost::make_shared<HTTP_Event_Loop>()), work_(new Work_Guard(event_loop_->io_service))
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    // The thread starts after work_ exists; without the guard, run could find no work, return
    // without error, and end the loop at once.
    thread_ = boost::thread([this] { loop_(); });
}

HTTP_Stream_Manager::~HTTP_Stream_Manager()
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Finalizing\n";
    // Stopped sessions finish their cancelled operations and leave nothing
    // queued, so the loop runs out of work and ends; no handler is left in
    // it to keep a session (and so the loop itself) alive.
    boost::asio::post(event_loop_->io_service, [this] { stop_sessions_(); });
    // The guard goes only after the post, so the stop handler is already queued when the loop
    // becomes free to end.
    work_.reset();
    thread_.join();
    // Set only after the join, when nothing can run on the loop any more.
    event_loop_->finished = true;
}

boost::shared_ptr<Media_Session>
HTTP_Stream_Manager::create_session(const Poco::URI& url, const HTTP_Cookie_Jar& cookies,
                                    const Frame_Callback& frame_callback, Media_Listener* listener,
                                    int auth_mode, const boost::posix_time::time_duration& timeout)
{
    // The session delivers to this callback; it is built with an empty Data_Callback.
    poco_assert(!frame_callback.empty());
    return start_(boost::make_shared<HTTP_Session_Impl>(event_loop_, url, cookies, frame_callback, listener,
                                                        Data_Callback(), auth_mode, timeout));
}

boost::shared_ptr<Media_Session>
HTTP_Stream_Manager::create_session(const Poco::URI& url, const Frame_Callback& frame_callback,
                                    Media_Listener* listener, int auth_mode,
                                    const boost::posix_time::time_duration& timeout)
{
    return create_session(url, HTTP_Cookie_Jar(), frame_callback, listener, auth_mode, timeout);
}

boost::shared_ptr<Media_Session>
HTTP_Stream_Manager::create_data_session(const Poco::URI& url, const HTTP_Cookie_Jar& cookies,
                                         const Data_Callback& data_callback, Media_Listener* listener,
                                         int auth_mode, const boost::posix_time::time_duration& timeout)
{
    poco_assert(!data_callback.empty());
    return start_(boost::make_shared<HTTP_Session_Impl>(event_loop_, url, cookies, Frame_Callback(), listener,
                                                        data_callback, auth_mode, timeout));
}

boost::shared_ptr<Media_Session>
HTTP_Stream_Manager::create_data_session(const Poco::URI& url, const Data_Callback& data_callback,
                                         Media_Listener* listener, int auth_mode,
                                         const boost::posix_time::time_duration& timeout)
{
    return create_data_session(url, HTTP_Cookie_Jar(), data_callback, listener, auth_mode, timeout);
}

boost::shared_ptr<Media_Session>
HTTP_Stream_Manager::start_(const boost::shared_ptr<HTTP_Session_Impl>& session)
{
    {
        // Each registration first prunes entries whose sessions are gone. For example, three
        // expired entries and one live one leave two entries after the push.
        std::lock_guard<std::mutex> lock(sessions_mutex_);
        sessions_.erase(
            std::remove_if(sessions_.begin(), sessions_.end(),
                           [](const boost::weak_ptr<HTTP_Session_Impl>& s) { return s.expired(); }),
            sessions_.end());
        sessions_.push_back(session);
    }
    // The manager holds only a weak_ptr, so the returned HTTP_Session and the loop's pending
    // handlers are what keep the implementation alive.
    return boost::make_shared<HTTP_Session>(session);
}

void HTTP_Stream_Manager::loop_()
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    log(Log_Level::debug) << prefix << "Starting event loop\n";
    boost::asio::io_service& io_service = event_loop_->io_service;
    for (;;) {
        boost::system::error_code error;
        try {
            // A normal return means the loop ran out of work after work_ was reset, and the loop
            // ends. An exception or an error runs it again.
            io_service.run(error);
        } catch (const std::exception& failure) {
            // The sessions keep their own failures; this is the last guard
            // that keeps the thread alive.
            log(Log_Level::error) << prefix << "Exception \"" << Escaped{std::string(failure.what())}
                                  << "\"\n";
            // run leaves the io_service stopped; without restart, the next run would return at
            // once.
            io_service.restart();
            continue;
        }
        if (!error)
            break;
        log(Log_Level::error) << prefix << "Error " << error.value() << ", \"" << error.message() << "\"\n";
        io_service.restart();
    }
    log(Log_Level::debug) << prefix << "Event loop finished\n";
}

void HTTP_Stream_Manager::stop_sessions_()
{
    std::vector<boost::weak_ptr<HTTP_Session_Impl>> sessions;
    {
        std::lock_guard<std::mutex> lock(sessions_mutex_);
        // The swap empties sessions_ and lets stop run outside the mutex on a snapshot; a session
        // registered after the swap is not in it.
        sessions.swap(sessions_);
    }
    for (const auto& weak : sessions)
        if (const boost::shared_ptr<HTTP_Session_Impl> session = weak.lock())
            session->stop();
}

} // namespace Orbisk

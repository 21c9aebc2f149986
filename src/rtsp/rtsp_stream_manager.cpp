#include "orbisk/rtsp_stream_manager.h"

#include "orbisk/logging.h"
#include "rtsp/glib_loop.h"
#include "rtsp/rtsp_session_impl.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Orbisk {

// The loop thread and the sessions that run on it. Handles reach it through
// weak pointers, so that a handle that outlives its manager is inert.
class RTSP_Stream_Manager::Core {
public:
    // Any thread: the session starts on the loop thread, which owns it from
    // then on.
    void add(std::unique_ptr<RTSP_Session_Impl> session)
    {
        auto* raw = session.release();
        const bool posted = loop_.post([this, raw] {
            sessions_.emplace_back(raw);
            raw->start(loop_.context());
        });
        if (!posted)
            delete raw;
    }

    // Any thread. From the loop thread itself (a listener operation) the
    // session is silenced at once and stopped right after the operation;
    // from any other thread the call returns once the session is stopped
    // and deleted.
    void remove(RTSP_Session_Impl* session)
    {
        if (loop_.on_loop_thread()) {
            // The session exists: it is either in the list or in the task
            // that is about to start it, which then leaves it idle.
            session->silence();
            loop_.post([this, session] { stop_and_delete_(session); });
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (!shut_down_)
            loop_.run([this, session] { stop_and_delete_(session); });
    }

    // The manager's end: every session left is stopped, without TEARDOWN
    // (its handle was not released), and deleted on the loop thread, which
    // then ends.
    void shut_down()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            shut_down_ = true;
        }
        if (!loop_.started())
            return;
        loop_.post([this] {
            for (auto& session : sessions_)
                session->stop(false);
            sessions_.clear();
        });
        loop_.stop();
    }

private:
    // Loop thread only; a session that is gone already is left alone.
    void stop_and_delete_(RTSP_Session_Impl* session)
    {
        auto found = std::find_if(
            sessions_.begin(), sessions_.end(),
            [session](const std::unique_ptr<RTSP_Session_Impl>& s) { return s.get() == session; });
        if (found == sessions_.end())
            return;
        std::unique_ptr<RTSP_Session_Impl> owned = std::move(*found);
        sessions_.erase(found);
        owned->stop();
    }

    GLib_Loop loop_;
    std::mutex mutex_;
    bool shut_down_ = false;
    std::vector<std::unique_ptr<RTSP_Session_Impl>> sessions_;
};

namespace {

// The handle: it owns nothing; its release stops the session.
class RTSP_Session : public Media_Session {
public:
    RTSP_Session(std::weak_ptr<RTSP_Stream_Manager::Core> core, RTSP_Session_Impl* session)
        : core_(std::move(core)), session_(session)
    {
    }

    ~RTSP_Session() override
    {
        if (auto core = core_.lock())
            core->remove(session_);
    }

private:
    std::weak_ptr<RTSP_Stream_Manager::Core> core_;
    RTSP_Session_Impl* session_;
};

} // namespace

RTSP_Stream_Manager::RTSP_Stream_Manager() : core_(std::make_shared<Core>())
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

RTSP_Stream_Manager::~RTSP_Stream_Manager()
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Finalizing\n";
    core_->shut_down();
}

boost::shared_ptr<Media_Session> RTSP_Stream_Manager::create_session(const std::string& url,
                                                                     const RTSP_Subsession_Map& subsessions,
                                                                     Media_Listener* listener,
                                                                     int /*timeout*/, int transport)
{
    auto session = std::make_unique<RTSP_Session_Impl>(url, subsessions, listener, transport);
    RTSP_Session_Impl* raw = session.get();
    boost::shared_ptr<Media_Session> handle(new RTSP_Session(core_, raw));
    core_->add(std::move(session));
    return handle;
}

boost::shared_ptr<Media_Session> RTSP_Stream_Manager::create_session(const std::string& url,
                                                                     const std::string& medium,
                                                                     const Frame_Callback& callback,
                                                                     Media_Listener* listener, int timeout,
                                                                     int transport)
{
    RTSP_Subsession_Map subsessions(11);
    subsessions[medium] = callback;
    return create_session(url, subsessions, listener, timeout, transport);
}

} // namespace Orbisk

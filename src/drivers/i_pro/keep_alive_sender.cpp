#include "drivers/i_pro/keep_alive_sender.h"

#include "drivers/i_pro/client.h"

#include "orbisk/http_body.h"
#include "orbisk/text.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace Orbisk {
namespace Panasonic {
namespace i_Pro {

// The targets asked for and not sent yet, shared with the callbacks so that a callback outliving the
// sender finds it closed.
class Keep_Alive_Queue {
public:
    void post(const std::string& target)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_ || std::find(pending_.begin(), pending_.end(), target) != pending_.end())
            return;
        pending_.push_back(target);
        changed_.notify_one();
    }

    // The next target; false once closed.
    bool take(std::string& target)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return closed_ || !pending_.empty(); });
        if (closed_)
            return false;
        target = pending_.front();
        pending_.pop_front();
        return true;
    }

    void close()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> pending_;
    bool closed_ = false;
};

namespace {

// Copied with the callback, so its state is shared; it runs on its stream's thread only. The interval is
// measured on the steady clock: measured on the wall clock, a step of the system time back would hold the
// keep-alives back for as long as the step, and the camera ends a stream that goes without them.
struct Pacing {
    Frame_Callback deliver;
    std::shared_ptr<Keep_Alive_Queue> queue;
    std::string target;
    std::chrono::steady_clock::duration interval;
    std::shared_ptr<std::chrono::steady_clock::time_point> last;

    void operator()(const Frame& frame) const
    {
        deliver(frame);
        const auto now = std::chrono::steady_clock::now();
        if (now - *last < interval)
            return;
        queue->post(target);
        *last = now;
    }
};

} // namespace

Keep_Alive_Sender::Keep_Alive_Sender(const Endpoint& endpoint, const Credentials& credentials,
                                     const boost::posix_time::time_duration& timeout)
    : queue_(std::make_shared<Keep_Alive_Queue>()), cancel_(new Poco::Event),
      client_(endpoint, credentials, timeout, cancel_), thread_([this] { run_(); })
{
}

Keep_Alive_Sender::~Keep_Alive_Sender()
{
    queue_->close();
    cancel_->set();
    thread_.join();
}

Frame_Callback Keep_Alive_Sender::pacing(const Frame_Callback& deliver, const std::string& target,
                                         std::chrono::steady_clock::duration interval)
{
    return Pacing{deliver, queue_, target, interval,
                  std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now())};
}

void Keep_Alive_Sender::run_()
{
    std::string target;
    while (queue_->take(target)) {
        try {
            client_.get(target, ignore_body);
        } catch (const std::exception& failure) {
            // The stream goes on; the next keep-alive is asked for after another interval.
            Log_Stream(Log_Level::warning, log_source)
                << ORBISK_LOG_PREFIX(this) << "Keep-alive request failed, error message \""
                << Escaped{exception_text(failure)} << "\"\n";
        }
    }
}

} // namespace i_Pro
} // namespace Panasonic
} // namespace Orbisk

#include "recording_listener.h"

#include "orbisk/generic_types.h"

namespace test_support {

namespace {
const std::size_t kept_frames = 16;
}

// Marks one operation from entry to return, to see overlaps and threads.
class Recording_Listener::Call {
public:
    explicit Call(Recording_Listener& listener) : listener_(listener)
    {
        std::lock_guard<std::mutex> lock(listener_.mutex_);
        if (listener_.inside_++ > 0)
            listener_.overlapped_ = true;
        listener_.threads_.insert(std::this_thread::get_id());
        ++listener_.calls_;
    }
    ~Call()
    {
        {
            std::lock_guard<std::mutex> lock(listener_.mutex_);
            --listener_.inside_;
            ++listener_.generation_;
        }
        listener_.changed_.notify_all();
    }

private:
    Recording_Listener& listener_;
};

void Recording_Listener::event_(const std::string& text)
{
    Call call(*this);
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(text);
}

std::vector<std::string> Recording_Listener::events() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

bool Recording_Listener::has_event(const std::string& prefix) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& e : events_)
        if (e.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

Orbisk::Frame_Callback Recording_Listener::frames(const std::string& medium)
{
    return [this, medium](const Orbisk::Frame& frame) {
        Call call(*this);
        std::lock_guard<std::mutex> lock(mutex_);
        ++frame_counts_[medium];
        auto& kept = first_frames_[medium];
        if (kept.size() < kept_frames)
            kept.emplace_back(frame.data, frame.data + frame.size);
    };
}

std::size_t Recording_Listener::frame_count(const std::string& medium) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = frame_counts_.find(medium);
    return found == frame_counts_.end() ? 0 : found->second;
}

std::vector<std::vector<std::uint8_t>> Recording_Listener::first_frames(const std::string& medium) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = first_frames_.find(medium);
    return found == first_frames_.end() ? std::vector<std::vector<std::uint8_t>>() : found->second;
}

std::map<std::string, Orbisk::Reception_Statistics> Recording_Listener::last_statistics() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return statistics_;
}

std::vector<std::pair<std::string, std::string>>
Recording_Listener::properties(const std::string& medium) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = properties_.find(medium);
    return found == properties_.end() ? std::vector<std::pair<std::string, std::string>>() : found->second;
}

std::size_t Recording_Listener::calls() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

std::set<std::thread::id> Recording_Listener::threads() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return threads_;
}

bool Recording_Listener::overlapped() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return overlapped_;
}

bool Recording_Listener::wait(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        std::size_t seen;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen = generation_;
        }
        if (predicate())
            return true;
        std::unique_lock<std::mutex> lock(mutex_);
        if (!changed_.wait_until(lock, deadline, [&] { return generation_ != seen; })) {
            lock.unlock();
            return predicate();
        }
    }
}

bool Recording_Listener::wait_for_event(const std::string& prefix, std::chrono::milliseconds timeout) const
{
    return wait([&] { return has_event(prefix); }, timeout);
}

bool Recording_Listener::wait_for_frames(const std::string& medium, std::size_t n,
                                         std::chrono::milliseconds timeout) const
{
    return wait([&] { return frame_count(medium) >= n; }, timeout);
}

void Recording_Listener::on_invalid_content()
{
    event_("invalid content");
}

void Recording_Listener::on_properties_updated(const std::string& name,
                                               const boost::shared_ptr<Orbisk::Property_List>& properties)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto& kept = properties_[name];
        kept.clear();
        for (const auto& p : *properties)
            kept.emplace_back(p.name, p.value);
    }
    event_("properties " + name);
}

void Recording_Listener::on_session_started()
{
    event_("started");
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hook.swap(on_started);
    }
    if (hook)
        hook();
}

void Recording_Listener::on_reception_statistics(const std::string& medium,
                                                 const Orbisk::Reception_Statistics& s)
{
    Call call(*this);
    std::lock_guard<std::mutex> lock(mutex_);
    statistics_[medium] = s;
}

void Recording_Listener::on_subsession_not_found(const std::string& medium)
{
    event_("not found " + medium);
}

void Recording_Listener::on_network_error(int code, const std::string& message)
{
    event_("network error " + std::to_string(code) + " " + message);
}

void Recording_Listener::on_status(int code, const std::string& reason)
{
    event_("status " + std::to_string(code) + " " + reason);
}

void Recording_Listener::on_subsession_codec(const std::string& medium, const std::string& codec)
{
    event_("codec " + medium + " " + codec);
}

} // namespace test_support

/*
 * Records every Media_Listener callback under one mutex so tests can inspect and wait on them from
 * another thread. Each recording callback creates a Call guard that counts the call, notes its
 * thread and any overlap, and on exit advances a generation counter and wakes waiters. wait()
 * reruns its predicate whenever the generation changes. Events are stored as texts; frames are
 * counted per medium, with the first kept_frames of each copied. Statistics and property lists are
 * kept by name, and the query methods return copies taken under the lock.
 */
#include "recording_listener.h"

#include "orbisk/generic_types.h"

namespace test_support {

// Marks one operation from entry to return, to see overlaps and threads, and
// wakes the waiters once it is recorded.
class Recording_Listener::Call {
public:
    explicit Call(Recording_Listener& listener) : listener_(listener)
    {
        std::lock_guard<std::mutex> lock(listener_.mutex_);
        // inside_ counts the callbacks currently running. Because of the post-increment, overlap
        // is flagged only when another call was already inside: a second thread entering while the
        // first runs moves inside_ from 1 to 2 and sets overlapped_.
        if (listener_.inside_++ > 0)
            listener_.overlapped_ = true;
        listener_.threads_.insert(std::this_thread::get_id());
        ++listener_.calls_;
    }
    // The generation advances only when a call leaves, after its data has been stored, so a woken
    // waiter sees that data. The notification is sent after the lock is released.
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
    // Call must be constructed before the lock_guard. Its constructor takes and releases mutex_,
    // and its destructor runs after the lock_guard has released it. Reversing the order would lock
    // the non-recursive std::mutex twice.
    Call call(*this);
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(text);
}

void Recording_Listener::frame_(const std::string& medium, const Orbisk::Frame& frame)
{
    Call call(*this);
    std::lock_guard<std::mutex> lock(mutex_);
    // Every frame is counted but only the first kept_frames are copied: after 100 frames,
    // frame_count is 100 while frames() holds 64.
    ++frame_counts_[medium];
    auto& kept = frames_[medium];
    if (kept.size() < kept_frames)
        kept.emplace_back(reinterpret_cast<const char*>(frame.data), frame.size);
}

// The caller must hold mutex_. An event shorter than the prefix never matches, and an empty prefix
// matches every event.
std::size_t Recording_Listener::count_locked_(const std::string& prefix) const
{
    std::size_t n = 0;
    for (const auto& e : events_)
        if (e.compare(0, prefix.size(), prefix) == 0)
            ++n;
    return n;
}

std::vector<std::string> Recording_Listener::events() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

// has_event goes through count(), which takes mutex_, so it must not be called while the lock is
// held.
bool Recording_Listener::has_event(const std::string& prefix) const
{
    return count(prefix) > 0;
}

std::size_t Recording_Listener::count(const std::string& prefix) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return count_locked_(prefix);
}

Orbisk::Frame_Callback Recording_Listener::frame_callback(const std::string& medium)
{
    // The lambda captures this, so the callback must not outlive the listener. The medium is
    // captured by value.
    return [this, medium](const Orbisk::Frame& frame) { frame_(medium, frame); };
}

std::size_t Recording_Listener::frame_count(const std::string& medium) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = frame_counts_.find(medium);
    return found == frame_counts_.end() ? 0 : found->second;
}

std::vector<std::string> Recording_Listener::frames(const std::string& medium) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = frames_.find(medium);
    return found == frames_.end() ? std::vector<std::string>() : found->second;
}

std::map<std::string, Orbisk::Reception_Statistics> Recording_Listener::last_statistics() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return statistics_;
}

boost::shared_ptr<Orbisk::Property_List> Recording_Listener::properties(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = properties_.find(name);
    return found == properties_.end() ? boost::shared_ptr<Orbisk::Property_List>() : found->second;
}

std::vector<std::pair<std::string, std::string>>
Recording_Listener::property_values(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = property_values_.find(name);
    return found == property_values_.end() ? std::vector<std::pair<std::string, std::string>>()
                                           : found->second;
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

// The predicate may read more than this listener (a log, a server), so it
// runs without the lock; a call that comes meanwhile changes the generation
// and the predicate runs again.
bool Recording_Listener::wait(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) const
{
    // The deadline is fixed once, so repeated wakeups do not extend the total wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        std::size_t seen;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The generation is read before the predicate runs. A call that completes after the
            // predicate then differs from seen, and wait_until returns at once instead of missing
            // it.
            seen = generation_;
        }
        if (predicate())
            return true;
        std::unique_lock<std::mutex> lock(mutex_);
        // The lambda predicate also filters out spurious wakeups. On timeout the predicate is
        // checked once more without the lock, so a condition that became true right at the
        // deadline still returns true.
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

void Recording_Listener::on_audio_frame(const Orbisk::Frame& frame)
{
    frame_("audio", frame);
}

void Recording_Listener::on_video_frame(const Orbisk::Frame& frame)
{
    frame_("video", frame);
}

void Recording_Listener::on_invalid_content()
{
    event_("invalid_content");
}

void Recording_Listener::on_properties_updated(const std::string& name,
                                               const boost::shared_ptr<Orbisk::Property_List>& properties)
{
    {
        // Properties and values are stored before event_ records the event, so a waiter woken by
        // "properties_updated" finds them. The lock is released first because event_ locks again.
        // A null list leaves the values empty.
        std::lock_guard<std::mutex> lock(mutex_);
        properties_[name] = properties;
        auto& values = property_values_[name];
        values.clear();
        if (properties)
            for (const auto& p : *properties)
                values.emplace_back(p.name, p.value);
    }
    event_("properties_updated " + name);
}

void Recording_Listener::on_session_started()
{
    // The hook is swapped out under the lock so it runs at most once per assignment; a later
    // session start runs nothing unless on_started is set again. It runs after event_'s Call has
    // ended and without the lock, so it can query this listener.
    event_("session_started");
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hook.swap(on_started);
    }
    if (hook)
        hook();
}

void Recording_Listener::on_reception_statistics(const std::string& medium,
                                                 const Orbisk::Reception_Statistics& statistics)
{
    // Each medium's statistics replace the previous ones. They count toward calls but add no
    // event.
    Call call(*this);
    std::lock_guard<std::mutex> lock(mutex_);
    statistics_[medium] = statistics;
}

void Recording_Listener::on_subsession_not_found(const std::string& medium)
{
    event_("subsession_not_found " + medium);
}

void Recording_Listener::on_network_error(int code, const std::string& message)
{
    // On_network_error(5, "lost") records "network_error 5 lost".
    event_("network_error " + std::to_string(code) + ' ' + message);
}

void Recording_Listener::on_status(int code, const std::string& reason)
{
    event_("status " + std::to_string(code) + ' ' + reason);
}

void Recording_Listener::on_subsession_codec(const std::string& medium, const std::string& codec)
{
    event_("subsession_codec " + medium + ' ' + codec);
}

} // namespace test_support

/*
 * Records the stream callbacks and lets a test thread block until enough of them have arrived. The
 * frame callbacks copy each frame's bytes into the video or audio list, and every other callback
 * goes through record_, which appends one text event. All state sits behind one mutex. Each writer
 * releases the lock and then notifies the single condition variable, so any wake-up makes every
 * pending wait_for_* method re-test its own predicate. The readers return copies taken under the
 * lock.
 */
#include "recording_media_listener.h"

#include <boost/bind/bind.hpp>

namespace test_support {

namespace {

// Copies frame.size bytes starting at frame.data, so the stored frame no longer depends on the
// caller's buffer. A frame of size 0 is stored as an empty string.
std::string bytes_of(const Orbisk::Frame& frame)
{
    return std::string(reinterpret_cast<const char*>(frame.data), frame.size);
}

// compare with the prefix's length stops at the end of text, so a text shorter than the prefix
// never matches. An empty prefix matches every text.
bool starts_with(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

void Recording_Media_Listener::on_audio_frame(const Orbisk::Frame& frame)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        audio_frames_.push_back(bytes_of(frame));
    }
    // The lock is released before notifying, so a woken waiter can take the mutex at once.
    changed_.notify_all();
}

void Recording_Media_Listener::on_video_frame(const Orbisk::Frame& frame)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        frames_.push_back(bytes_of(frame));
    }
    changed_.notify_all();
}

void Recording_Media_Listener::on_invalid_content()
{
    record_("invalid_content");
}

void Recording_Media_Listener::on_properties_updated(
    const std::string& name, const boost::shared_ptr<Orbisk::Property_List>& properties)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the latest list is kept: each update replaces the one before.
        properties_ = properties;
    }
    // The event is recorded after properties_ is set, so a test that waited for
    // "properties_updated" then reads the new list.
    record_("properties_updated " + name);
}

void Recording_Media_Listener::on_session_started()
{
    record_("session_started");
}

void Recording_Media_Listener::on_reception_statistics(const std::string& medium,
                                                       const Orbisk::Reception_Statistics&)
{
    // The statistics are dropped; only the medium appears in the event.
    record_("reception_statistics " + medium);
}

void Recording_Media_Listener::on_subsession_not_found(const std::string& medium)
{
    record_("subsession_not_found " + medium);
}

void Recording_Media_Listener::on_network_error(int code, const std::string& message)
{
    // For example, code 7 with message "refused" becomes the event "network_error 7 refused".
    record_("network_error " + std::to_string(code) + ' ' + message);
}

void Recording_Media_Listener::on_status(int code, const std::string& reason)
{
    record_("status " + std::to_string(code) + ' ' + reason);
}

void Recording_Media_Listener::on_subsession_codec(const std::string& medium, const std::string& codec)
{
    record_("subsession_codec " + medium + ' ' + codec);
}

Orbisk::Frame_Callback Recording_Media_Listener::video_frame_callback()
{
    // The bound callback holds a raw this, so the listener must outlive every caller of the
    // callback.
    return boost::bind(&Recording_Media_Listener::on_video_frame, this, boost::placeholders::_1);
}

std::vector<std::string> Recording_Media_Listener::events() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

std::size_t Recording_Media_Listener::count(const std::string& event_prefix) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return count_locked_(event_prefix);
}

std::vector<std::string> Recording_Media_Listener::frames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
}

std::vector<std::string> Recording_Media_Listener::audio_frames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return audio_frames_;
}

std::size_t Recording_Media_Listener::frame_count() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_.size();
}

boost::shared_ptr<Orbisk::Property_List> Recording_Media_Listener::properties() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return properties_;
}

bool Recording_Media_Listener::wait_for_frames(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is checked before any sleep, so a count already reached, or a count of 0,
    // returns true at once. Otherwise the result is false if the timeout passes with fewer frames.
    return changed_.wait_for(lock, timeout, [&] { return frames_.size() >= count; });
}

bool Recording_Media_Listener::wait_for_audio_frames(std::size_t count,
                                                     std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return audio_frames_.size() >= count; });
}

bool Recording_Media_Listener::wait_for_event(const std::string& event_prefix, std::size_t count,
                                              std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    // wait_for evaluates the predicate with mutex_ held, which count_locked_ requires. With prefix
    // "status" and count 2, the events "status 200 OK" and "status 404 Not Found" satisfy the
    // wait.
    return changed_.wait_for(lock, timeout, [&] { return count_locked_(event_prefix) >= count; });
}

void Recording_Media_Listener::record_(const std::string& event)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(event);
    }
    changed_.notify_all();
}

// The caller must hold mutex_. Matching is by prefix, so "status 2" counts both "status 200 OK"
// and "status 201 Created", and it is linear in the number of events.
std::size_t Recording_Media_Listener::count_locked_(const std::string& event_prefix) const
{
    std::size_t n = 0;
    for (const auto& event : events_)
        if (starts_with(event, event_prefix))
            ++n;
    return n;
}

} // namespace test_support

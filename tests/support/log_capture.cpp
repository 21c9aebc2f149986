/*
 * Captures the library's log messages for a test. It installs a handler that appends each message
 * to a vector under a mutex and wakes waiters. The query functions copy the vector through
 * messages() and search the copy. wait_for instead holds the lock and sleeps on the condition
 * until a matching message arrives or the deadline passes. The destructor installs an empty
 * handler.
 */
#include "log_capture.h"

namespace test_support {

Log_Capture::Log_Capture()
{
    Orbisk::set_log_message_handler([this](const Orbisk::Log_Message& m) {
        boost::lock_guard<boost::mutex> lock(mutex_);
        messages_.push_back(m);
        added_.notify_all();
    });
    // Emptying the vector after registering drops anything the handler received during
    // registration.
    clear();
}

Log_Capture::~Log_Capture()
{
    Orbisk::set_log_message_handler(Orbisk::Log_Message_Handler());
}

std::vector<Orbisk::Log_Message> Log_Capture::messages() const
{
    boost::lock_guard<boost::mutex> lock(mutex_);
    return messages_;
}

std::vector<std::string> Log_Capture::texts() const
{
    std::vector<std::string> texts;
    for (const auto& m : messages())
        texts.push_back(m.text);
    return texts;
}

std::vector<std::string> Log_Capture::texts_at(int level) const
{
    std::vector<std::string> texts;
    for (const auto& m : messages())
        if (m.level == level)
            texts.push_back(m.text);
    return texts;
}

bool Log_Capture::contains(const std::string& fragment) const
{
    for (const auto& m : messages())
        if (m.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

bool Log_Capture::contains(int level, const std::string& fragment) const
{
    for (const auto& m : messages())
        if (m.level == level && m.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

bool Log_Capture::wait_for(int level, const std::string& fragment, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    boost::unique_lock<boost::mutex> lock(mutex_);
    // The count of messages already scanned, so each wakeup looks only at messages added since the
    // last scan.
    std::size_t checked = 0;
    while (true) {
        for (; checked < messages_.size(); ++checked)
            if (messages_[checked].level == level &&
                messages_[checked].text.find(fragment) != std::string::npos)
                return true;
        // The deadline is checked after the scan, so a match already present returns true even
        // with a zero timeout.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        added_.wait_until(lock, deadline);
    }
}

void Log_Capture::clear()
{
    boost::lock_guard<boost::mutex> lock(mutex_);
    messages_.clear();
}

} // namespace test_support

#ifndef OBK_TESTS_LOG_CAPTURE_H
#define OBK_TESTS_LOG_CAPTURE_H

#include "orbisk/logging.h"

#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>
#include <chrono>
#include <condition_variable>
#include <string>
#include <vector>

namespace test_support {

// Registers itself as the library's log target for its lifetime and keeps
// every message; logging is switched off again on destruction.
class Log_Capture {
public:
    Log_Capture();
    ~Log_Capture();
    Log_Capture(const Log_Capture&) = delete;
    Log_Capture& operator=(const Log_Capture&) = delete;

    std::vector<Orbisk::Log_Message> messages() const;
    // Texts of the messages after the registration banner and version line.
    std::vector<std::string> texts() const;
    // Texts of the messages at one level, in order.
    std::vector<std::string> texts_at(int level) const;
    // True when some message's text contains the fragment.
    bool contains(const std::string& fragment) const;
    // The same among the messages at one level.
    bool contains(int level, const std::string& fragment) const;
    // Waits until a message at the level contains the fragment; false after
    // the timeout.
    bool wait_for(int level, const std::string& fragment,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    void clear();

private:
    // Boost's mutex destroys its pthread mutex, which tells ThreadSanitizer
    // that it is gone: a capture lives on a test's stack, and a mutex of a
    // later test at the same address would otherwise inherit its lock order.
    mutable boost::mutex mutex_;
    mutable std::condition_variable_any added_;
    std::vector<Orbisk::Log_Message> messages_;
};

} // namespace test_support

#endif

#ifndef OBK_TESTS_ONVIF_LOG_CAPTURE_H
#define OBK_TESTS_ONVIF_LOG_CAPTURE_H

#include "onvif/log.h"

#include <boost/thread/lock_guard.hpp>
#include <boost/thread/mutex.hpp>

#include <string>
#include <vector>

namespace test_support {

// Installs itself as the ONVIF client library's log callback for its lifetime and keeps every line, with
// the source line numbers of the prefixes replaced by "#" so that tests can compare whole lines. Given
// another library's installer of the same shape (PSIA::set_log_callback), it captures that library's lines.
class Onvif_Log_Capture {
public:
    using Installer = void (*)(ONVIF::LogCallback callback, void* user);

    explicit Onvif_Log_Capture(Installer install = ONVIF::SetLogCallback);
    ~Onvif_Log_Capture();
    Onvif_Log_Capture(const Onvif_Log_Capture&) = delete;
    Onvif_Log_Capture& operator=(const Onvif_Log_Capture&) = delete;

    std::vector<std::string> lines() const;
    // Levels of the lines, in order.
    std::vector<int> levels() const;
    void clear();

private:
    static void on_line(int level, const std::string& message, void* user);

    Installer install_;
    // Boost's mutex destroys its pthread mutex, which tells ThreadSanitizer
    // that it is gone: a capture lives on a test's stack, and a mutex of a
    // later test at the same address would otherwise inherit its lock order.
    mutable boost::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<int> levels_;
};

} // namespace test_support

#endif

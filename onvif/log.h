#ifndef ONVIF_LOG_H
#define ONVIF_LOG_H

#include "orbisk/function_name.h"

#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>

namespace ONVIF {

// Receives every line that the library writes: its level on the library's own scale, the text, and the
// user value given to SetLogCallback.
typedef void (*LogCallback)(int level, const std::string& message, void* user);

// The level of every line that the library writes; its user maps it onto its own scale.
constexpr int LogLevelDebug = 7;

// A process-wide callback and its user value, set and called from any thread: each line goes either to the
// old pair or to the new one. The ONVIF library has one; another client library that logs the same way
// has its own.
class LogHook {
public:
    void Set(LogCallback callback, void* user);
    void Log(int level, const std::string& message) const;

private:
    struct Target {
        LogCallback callback;
        void* user;
    };
    // The callback and its user value change together, so readers take a consistent copy under the mutex
    // and call the callback outside it (a callback may take its own locks).
    mutable std::mutex mutex_;
    Target target_ = {nullptr, nullptr};
};

// Installs the process-wide callback and user value; a null callback drops every line. Safe to call while
// other threads log: each line goes either to the old pair or to the new one.
void SetLogCallback(LogCallback callback, void* user);

// Hands one line to the installed callback, if any.
void Log(int level, const std::string& message);

// The text with backslashes, double quotes and control characters escaped (\\, \", \n, \r, \t, \xHH), for
// text from a camera that goes into a line between double quotes: it cannot end the quoted part or the
// line, nor forge another one.
std::string EscapeForLog(const std::string& text);

// Where a finished line goes: Log, or the hook of another client library that writes its lines this way.
typedef void (*LogSink)(int level, const std::string& message);

// Collects one line and hands it to its sink (Log unless given) when destroyed.
class LogLine {
public:
    explicit LogLine(int level, LogSink sink = Log);
    ~LogLine();
    LogLine(const LogLine&) = delete;
    LogLine& operator=(const LogLine&) = delete;

    LogLine& operator<<(const char* text);
    LogLine& operator<<(const std::string& text);
    LogLine& operator<<(std::string_view text);
    LogLine& operator<<(int value);
    LogLine& operator<<(unsigned int value);
    LogLine& operator<<(std::uint16_t value);
    LogLine& operator<<(char value);
    // Written as 1 or 0.
    LogLine& operator<<(bool value);
    LogLine& operator<<(const void* pointer);

private:
    int level_;
    LogSink sink_;
    std::ostringstream text_;
};

} // namespace ONVIF

// Starts a line of a free function: the qualified function name, a comma, the source line and ": ".
#define ONVIF_LOG(function) ::ONVIF::LogLine(::ONVIF::LogLevelDebug) << function << ',' << __LINE__ << ": "

// Starts a line of a member function: the object's short name, its address in brackets, then as above.
#define ONVIF_OBJECT_LOG(short_name, function)                                                               \
    ::ONVIF::LogLine(::ONVIF::LogLevelDebug) << short_name << '[' << static_cast<const void*>(this) << "] "  \
                                             << function << ',' << __LINE__ << ": "

#endif

#ifndef PSIA_LOG_H
#define PSIA_LOG_H

#include "onvif/log.h"

#include <string>

namespace PSIA {

// Receives every line that the library writes: its level (0 trace of XML reading and writing, 1 error), the
// text without a newline, and the user value given to set_log_callback.
typedef ::ONVIF::LogCallback Log_Callback;

constexpr int log_level_trace = 0;
constexpr int log_level_error = 1;

// Installs the process-wide callback and user value, replacing the earlier pair; a null callback drops every
// line. Safe to call while other threads log.
void set_log_callback(Log_Callback callback, void* user);

// Hands one line to the installed callback, if any.
void log(int level, const std::string& text);

} // namespace PSIA

// Starts a line of a free function: the qualified function name and ": ". The line is written in the ONVIF
// library's way (ONVIF::LogLine, with ONVIF::EscapeForLog for camera text) but goes to this library's hook.
#define PSIA_LOG(level, function) ::ONVIF::LogLine(level, ::PSIA::log) << function << ": "

// Starts a line of a member function: the class name, the object's address in brackets, then as above.
#define PSIA_OBJECT_LOG(level, class_name, function)                                                         \
    ::ONVIF::LogLine(level, ::PSIA::log)                                                                     \
        << class_name << '[' << static_cast<const void*>(this) << "] " << function << ": "

#endif

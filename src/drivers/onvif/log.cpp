/*
 * Carries the driver's own lines and the client library's lines into the core log, and turns a
 * library error into a Poco exception. forward_library_log maps each library line through
 * to_log_level and is registered by install_library_log_forwarder.
 */
#include "drivers/onvif/log.h"

#include "onvif/log.h"

#include <Poco/Exception.h>

#include <mutex>

namespace Orbisk {
namespace ONVIF {

Log_Stream log(int level)
{
    return Log_Stream(level, "ONVIF");
}

int to_log_level(int library_level)
{
    switch (library_level) {
    case 2:
    case 3:
        return Log_Level::error;
    case 4:
        return Log_Level::warning;
    case 5:
        return Log_Level::notice;
    case 6:
        return Log_Level::info;
    case 8:
        return Log_Level::trace;
    // Levels not listed, including 7 and any out-of-range value, fall to debug instead of being
    // dropped.
    default:
        return Log_Level::debug;
    }
}

void forward_library_log(int level, const std::string& message, void*)
{
    dispatch_log_message(Log_Message(to_log_level(level), "libonvif", message));
}

void install_library_log_forwarder()
{
    // Devices may be made on several threads; the callback is installed exactly once all the same.
    static std::once_flag installed;
    std::call_once(installed, [] { ::ONVIF::SetLogCallback(forward_library_log, nullptr); });
}

void throw_runtime_error(const Log_Prefix& prefix, const ::ONVIF::Error& error)
{
    // Copied once, so the logged text and the thrown text are the same string.
    const std::string text = error.what();
    log(Log_Level::error) << prefix << Escaped{text} << '\n';
    throw Poco::RuntimeException(text);
}

} // namespace ONVIF
} // namespace Orbisk

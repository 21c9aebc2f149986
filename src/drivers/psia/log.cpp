#include "drivers/psia/log.h"

#include "psia/log.h"

#include <mutex>

namespace Orbisk {
namespace PSIA {

Log_Stream log(int level)
{
    return Log_Stream(level, "PSIA");
}

void libpsia_log(int level, const std::string& text, void*)
{
    dispatch_log_message(Log_Message(level == 0 ? Log_Level::trace : Log_Level::debug, "libpsia", text));
}

void install_library_log_forwarder()
{
    static std::once_flag installed;
    std::call_once(installed, [] { ::PSIA::set_log_callback(libpsia_log, nullptr); });
}

void log_error(const Log_Prefix& prefix, const std::exception& error)
{
    const std::string text = error.what();
    log(Log_Level::error) << prefix << Escaped{text} << '\n';
}

} // namespace PSIA
} // namespace Orbisk

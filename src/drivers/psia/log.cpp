/*
 * Routes the driver's own lines under "PSIA" and the client library's lines under "libpsia". It
 * also decides how a failed camera call ends an operation: a refusal of the credentials throws,
 * and any other failure is logged.
 */
#include "drivers/psia/log.h"

#include "psia/log.h"

#include <Poco/Net/NetException.h>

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
    // A function-local static once_flag makes repeated calls from devices on other threads do
    // nothing.
    static std::once_flag installed;
    std::call_once(installed, [] { ::PSIA::set_log_callback(libpsia_log, nullptr); });
}

void log_error(const Log_Prefix& prefix, const std::exception& error)
{
    const std::string text = error.what();
    log(Log_Level::error) << prefix << Escaped{text} << '\n';
}

void throw_not_authenticated()
{
    throw Poco::Net::NotAuthenticatedException("Resource access is unauthorized");
}

void absorb_error(const Log_Prefix& prefix, const ::PSIA::Error& error)
{
    // The refusal is thrown before anything is logged, so it never appears as an error line here.
    if (dynamic_cast<const ::PSIA::Unauthorized_Error*>(&error))
        throw_not_authenticated();
    log_error(prefix, error);
}

} // namespace PSIA
} // namespace Orbisk

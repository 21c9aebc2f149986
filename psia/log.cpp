/*
 * Routes every line the library writes through one process-wide hook, which set_log_callback
 * replaces.
 */
#include "psia/log.h"

namespace PSIA {

namespace {

::ONVIF::LogHook hook;

} // namespace

void set_log_callback(Log_Callback callback, void* user)
{
    hook.Set(callback, user);
}

void log(int level, const std::string& text)
{
    hook.Log(level, text);
}

} // namespace PSIA

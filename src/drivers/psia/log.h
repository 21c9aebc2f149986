#ifndef ORBISK_SRC_DRIVERS_PSIA_LOG_H
#define ORBISK_SRC_DRIVERS_PSIA_LOG_H

// The PSIA driver's logging: its own log stream, the bridge that carries the PSIA client library's lines
// into the core log, and how an operation reports a failed camera call.

#include "orbisk/logging.h"

#include "psia/error.h"

#include <string>

namespace Orbisk {
namespace PSIA {

// A line of the driver, under the source "PSIA". Camera text on it goes through Escaped: a line break in it
// would end the line and could forge another.
Log_Stream log(int level);

// The client library's log callback: its level 0 becomes trace and every other level debug; each line
// becomes exactly one core message under the source "libpsia", whatever characters it holds.
void libpsia_log(int level, const std::string& text, void* user);

// Points the client library's callback at libpsia_log, once per process; later calls do nothing. The flag
// is a once flag: devices may be made on several threads at once, and a plain flag would be a data race.
void install_library_log_forwarder();

// Logs a failed camera call of an operation that goes on without it: the error's text (escaped) at error
// level after the prefix.
void log_error(const Log_Prefix& prefix, const std::exception& error);

// Ends the operation on a camera that refused the credentials (401 or 403, after the device had been made):
// Poco::Net::NotAuthenticatedException "Resource access is unauthorized", as the library's HTTP client and
// the ONVIF driver report it. An empty list or stream in its place would read as a camera that has nothing.
[[noreturn]] void throw_not_authenticated();

// For an operation that goes on without a failed camera call: a refusal of the credentials ends it
// (throw_not_authenticated), any other PSIA failure is logged as log_error does.
void absorb_error(const Log_Prefix& prefix, const ::PSIA::Error& error);

} // namespace PSIA
} // namespace Orbisk

#endif

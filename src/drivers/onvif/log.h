#ifndef ORBISK_SRC_ONVIF_LOG_H
#define ORBISK_SRC_ONVIF_LOG_H

// The ONVIF driver's logging: its own log stream, the bridge that carries the ONVIF client library's lines
// into the core log, and the way its operations report a failed camera call.

#include "orbisk/logging.h"

#include "onvif/error.h"

#include <string>

namespace Orbisk {
namespace ONVIF {

// A line of the driver, under the source "ONVIF".
Log_Stream log(int level);

// The client library's levels on the core's scale: 2 and 3 error, 4 warning, 5 notice, 6 info, 8 trace,
// anything else debug.
int to_log_level(int library_level);

// The client library's log callback: each line becomes exactly one core message under the source "libonvif",
// whatever characters it holds.
void forward_library_log(int level, const std::string& message, void* user);

// Points the client library's callback at forward_library_log, once per process; later calls do nothing.
// Until then the library's lines are dropped.
void install_library_log_forwarder();

// What every operation after construction does with a failed camera call: logs the error's text (escaped)
// at error level after the prefix, then throws Poco::RuntimeException with that text.
[[noreturn]] void throw_runtime_error(const Log_Prefix& prefix, const ::ONVIF::Error& error);

} // namespace ONVIF
} // namespace Orbisk

#endif

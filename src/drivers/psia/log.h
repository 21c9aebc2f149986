#ifndef ORBISK_SRC_DRIVERS_PSIA_LOG_H
#define ORBISK_SRC_DRIVERS_PSIA_LOG_H

// The PSIA driver's logging: its own log stream and the bridge that carries the PSIA client library's lines
// into the core log.

#include "orbisk/logging.h"

#include <string>

namespace Orbisk {
namespace PSIA {

// A line of the driver, under the source "PSIA".
Log_Stream log(int level);

// The client library's log callback: its level 0 becomes trace and every other level debug; each line
// becomes exactly one core message under the source "libpsia", whatever characters it holds.
void libpsia_log(int level, const std::string& text, void* user);

// Points the client library's callback at libpsia_log, once per process; later calls do nothing.
void install_library_log_forwarder();

// Logs a failed camera call of an operation that goes on without it: the error's text (escaped) at error
// level after the prefix.
void log_error(const Log_Prefix& prefix, const std::exception& error);

} // namespace PSIA
} // namespace Orbisk

#endif

#ifndef ORBISK_GSTREAMER_RUNTIME_H
#define ORBISK_GSTREAMER_RUNTIME_H

#include <gst/gst.h>

#include <string>

namespace Orbisk {

class RTSP_Trace;

// Initialises GStreamer once for the process, from any thread, and routes
// what it writes into the library log (debug level, source "gstreamer"):
// its warnings and errors, and the RTSP conversations of the sessions that
// attached a trace. Throws Poco::RuntimeException when GStreamer cannot
// start.
void ensure_gstreamer();

// The Debian package that ships an element factory.
std::string debian_package_of(const std::string& factory);

// "GStreamer element \"<factory>\" is missing; install the Debian package
// <package>".
std::string missing_element_message(const std::string& factory);

bool element_available(const std::string& factory);

// A new floating element; Poco::NotFoundException with
// missing_element_message() when the factory is not installed.
GstElement* make_element(const std::string& factory, const char* name = nullptr);

// Sends the RTSP message dump of this rtspsrc to the trace (not owned) until
// detached; detach only when the element's threads have stopped.
void attach_trace(GstElement* rtspsrc, RTSP_Trace* trace);
void detach_trace(GstElement* rtspsrc);

} // namespace Orbisk

#endif

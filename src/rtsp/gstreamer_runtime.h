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

// Whether the element was made by the factory of that name.
bool is_made_by(GstElement* element, const char* factory);

// A new floating element; Poco::NotFoundException with
// missing_element_message() when the factory is not installed.
GstElement* make_element(const std::string& factory, const char* name = nullptr);

// Sends the RTSP message dump of this rtspsrc to the trace (not owned) until
// detached; detach only when the element's threads have stopped.
void attach_trace(GstElement* rtspsrc, RTSP_Trace* trace);
void detach_trace(GstElement* rtspsrc);

// The engine writes the RTSP message dump at its log level and announces
// its keep-alive at debug level. At either level GStreamer weighs debug
// statements of every element, several per packet, so the level is raised
// only while some session awaits an answer (each await_rtsp_answer() is
// matched by a count in rtsp_answers_read()) or a keep-alive (each
// watch_for_keep_alive() by a keep_alive_watch_ended()); otherwise the
// engine's RTSP element logs warnings only. With GST_DEBUG set the levels
// are the user's and stay as set.
void await_rtsp_answer();
void rtsp_answers_read(int count);
void watch_for_keep_alive();
void keep_alive_watch_ended();

} // namespace Orbisk

#endif

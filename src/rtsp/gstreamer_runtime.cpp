#include "rtsp/gstreamer_runtime.h"

#include "core/printable_text.h"
#include "orbisk/logging.h"
#include "rtsp/engine_handoff.h"
#include "rtsp/rtsp_address.h"
#include "rtsp/rtsp_trace.h"

#include <Poco/Exception.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Orbisk {

namespace {

const char* const trace_quark_name = "orbisk-rtsp-trace";

// Between answers the engine's RTSP element logs warnings only; around the
// time a keep-alive is due it logs at debug level, where the keep-alive is
// announced (the dump of the answer comes after).
const GstDebugLevel idle_rtsp_threshold = GST_LEVEL_WARNING;

// GST_DEBUG in the environment sets the engine's levels: the user's
// choice stands, and the RTSP dump is then on throughout.
bool levels_set_by_user()
{
    static const bool set = std::getenv("GST_DEBUG") != nullptr;
    return set;
}

GQuark trace_quark()
{
    static const GQuark quark = g_quark_from_static_string(trace_quark_name);
    return quark;
}

bool same(const char* a, const char* b)
{
    return a && b && std::strcmp(a, b) == 0;
}

// rtspsrc writes every RTSP message it sends or receives, line by line, at
// log level from these two functions; the keep-alive request is only
// announced by a debug line.
void route_rtspsrc_line(GObject* object, const char* function, GstDebugMessage* message)
{
    const bool header = same(function, "dump_key_value");
    const bool dump = header || same(function, "gst_rtspsrc_print_rtsp_message");
    const bool keep_alive = same(function, "gst_rtspsrc_send_keep_alive");
    if ((!dump && !keep_alive) || !object)
        return;
    auto* trace = static_cast<RTSP_Trace*>(g_object_get_qdata(object, trace_quark()));
    if (!trace)
        return;
    Engine_Callback scope(trace->session());
    const char* text = gst_debug_message_get(message);
    if (!text)
        return;
    if (dump)
        trace->on_dump_line(text, header);
    else if (std::strncmp(text, "creating server keep-alive", 26) == 0)
        trace->on_keep_alive();
}

// Whatever component wrote the line, an address in it goes without its
// password: the engine quotes whole the addresses it cannot parse.
void forward(const std::string& line)
{
    dispatch_log_message(Log_Message(Log_Level::debug, "gstreamer", printable(text_without_user_info(line))));
}

// Elements log with their own lock held, and their names may change under
// another thread: a line names the category and the function, never the
// object.
void log_function(GstDebugCategory* category, GstDebugLevel level, const gchar*, const gchar* function,
                  gint line, GObject* object, GstDebugMessage* message, gpointer)
{
    const char* name = gst_debug_category_get_name(category);
    if (same(name, "rtspsrc") && level > GST_LEVEL_WARNING) {
        route_rtspsrc_line(object, function, message);
        return;
    }
    const char* text = gst_debug_message_get(message);
    forward(std::string(gst_debug_level_get_name(level)) + " " + (name ? name : "") + " " +
            (function ? function : "") + ":" + std::to_string(line) + ": " + (text ? text : ""));
}

// GStreamer's warnings and critical messages about its own misuse go the
// same way as its debug log.
void glib_log_function(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
{
    const char* kind = (level & G_LOG_LEVEL_CRITICAL)  ? "CRITICAL"
                       : (level & G_LOG_LEVEL_WARNING) ? "WARNING"
                                                       : "MESSAGE";
    forward(std::string(kind) + " " + (domain ? domain : "") + ": " + (message ? message : ""));
}

// RTSP extensions (RealMedia, WMS) add their own headers to the requests
// for every server, a second User-Agent among them; the sessions speak
// plain RTSP, so rtspsrc must not load them.
void disable_rtsp_extensions()
{
    GList* features = gst_registry_get_feature_list(gst_registry_get(), GST_TYPE_ELEMENT_FACTORY);
    for (GList* item = features; item; item = item->next) {
        auto* factory = GST_ELEMENT_FACTORY(item->data);
        const gchar* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
        if (klass && std::strstr(klass, "Network/Extension/Protocol"))
            gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(factory), GST_RANK_NONE);
    }
    gst_plugin_feature_list_free(features);
}

void initialise()
{
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
        const std::string text = error && error->message ? error->message : "unknown error";
        g_clear_error(&error);
        throw Poco::RuntimeException("GStreamer could not be initialised: " + text);
    }
    // GStreamer's own output goes into the library log instead of the
    // standard error stream.
    gst_debug_remove_log_function(gst_debug_log_default);
    gst_debug_add_log_function(log_function, nullptr, nullptr);
    if (!levels_set_by_user()) {
        gst_debug_set_default_threshold(GST_LEVEL_WARNING);
        gst_debug_set_threshold_for_name("rtspsrc", idle_rtsp_threshold);
    } else {
        gst_debug_set_threshold_for_name("rtspsrc", GST_LEVEL_LOG);
    }
    g_log_set_handler("GStreamer",
                      GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE),
                      glib_log_function, nullptr);
    disable_rtsp_extensions();
}

// How many answers and keep-alives the sessions await, and the engine's RTSP
// log category (registered once its plugin is loaded, which a session's
// request implies).
struct Dump_Level {
    std::mutex mutex;
    int awaited = 0;
    int watching = 0;
    GstDebugLevel threshold = idle_rtsp_threshold;
    GstDebugCategory* category = nullptr;
};

Dump_Level& dump_level()
{
    static Dump_Level level;
    return level;
}

GstDebugCategory* rtspsrc_category()
{
    GSList* categories = gst_debug_get_all_categories();
    GstDebugCategory* found = nullptr;
    for (GSList* item = categories; item && !found; item = item->next)
        if (same(gst_debug_category_get_name(static_cast<GstDebugCategory*>(item->data)), "rtspsrc"))
            found = static_cast<GstDebugCategory*>(item->data);
    g_slist_free(categories);
    return found;
}

// Called under the level's mutex.
void update_dump_threshold(Dump_Level& level)
{
    const GstDebugLevel threshold = level.awaited > 0    ? GST_LEVEL_LOG
                                    : level.watching > 0 ? GST_LEVEL_DEBUG
                                                         : idle_rtsp_threshold;
    if (threshold == level.threshold)
        return;
    if (!level.category)
        level.category = rtspsrc_category();
    if (!level.category)
        return;
    level.threshold = threshold;
    gst_debug_category_set_threshold(level.category, threshold);
    // Raising a category also raises GStreamer's global gate, the level up
    // to which a debug statement looks at its category at all; lowering it
    // leaves the gate up. Every other category is at the default level.
    _gst_debug_min = std::max(gst_debug_get_default_threshold(), threshold);
}

// Applies a change to the counts and the level that follows from them;
// nothing while the user's levels stand.
template <typename Change> void adjust_dump_level(Change change)
{
    if (levels_set_by_user())
        return;
    Dump_Level& level = dump_level();
    std::lock_guard<std::mutex> lock(level.mutex);
    change(level);
    update_dump_threshold(level);
}

} // namespace

void await_rtsp_answer()
{
    adjust_dump_level([](Dump_Level& level) { ++level.awaited; });
}

void rtsp_answers_read(int count)
{
    if (count > 0)
        adjust_dump_level([count](Dump_Level& level) { level.awaited = std::max(0, level.awaited - count); });
}

void watch_for_keep_alive()
{
    adjust_dump_level([](Dump_Level& level) { ++level.watching; });
}

void keep_alive_watch_ended()
{
    adjust_dump_level([](Dump_Level& level) { level.watching = std::max(0, level.watching - 1); });
}

void ensure_gstreamer()
{
    static std::once_flag once;
    std::call_once(once, initialise);
}

std::string debian_package_of(const std::string& factory)
{
    if (factory == "appsink" || factory == "appsrc")
        return "gstreamer1.0-plugins-base";
    if (factory == "funnel" || factory == "fakesink" || factory == "queue")
        return "libgstreamer1.0-0";
    // rtspsrc, rtpbin, udpsrc and every depayloader the sessions use.
    return "gstreamer1.0-plugins-good";
}

std::string missing_element_message(const std::string& factory)
{
    return "GStreamer element \"" + factory + "\" is missing; install the Debian package " +
           debian_package_of(factory);
}

bool element_available(const std::string& factory)
{
    ensure_gstreamer();
    GstElementFactory* found = gst_element_factory_find(factory.c_str());
    if (!found)
        return false;
    gst_object_unref(found);
    return true;
}

bool is_made_by(GstElement* element, const char* factory)
{
    GstElementFactory* made_by = gst_element_get_factory(element);
    return made_by && same(GST_OBJECT_NAME(made_by), factory);
}

GstElement* make_element(const std::string& factory, const char* name)
{
    ensure_gstreamer();
    GstElement* element = gst_element_factory_make(factory.c_str(), name);
    if (!element)
        throw Poco::NotFoundException(missing_element_message(factory));
    return element;
}

void attach_trace(GstElement* rtspsrc, RTSP_Trace* trace)
{
    g_object_set_qdata(G_OBJECT(rtspsrc), trace_quark(), trace);
}

void detach_trace(GstElement* rtspsrc)
{
    g_object_set_qdata(G_OBJECT(rtspsrc), trace_quark(), nullptr);
}

} // namespace Orbisk

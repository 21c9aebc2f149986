#include "rtsp/rtsp_session_impl.h"

#include "core/printable_text.h"
#include "orbisk/logging.h"
#include "orbisk/url_credentials.h"
#include "orbisk/version.h"
#include "rtsp/buffer_nal_units.h"
#include "rtsp/engine_connection_meter.h"
#include "rtsp/engine_handoff.h"
#include "rtsp/gstreamer_runtime.h"
#include "rtsp/rtp_receive_buffer.h"
#include "rtsp/rtp_socket_drain.h"
#include "rtsp/rtsp_address.h"
#include "rtsp/sdp_description.h"
#include "rtsp/watchdog.h"

#include <gst/rtp/gstrtpbuffer.h>
#include <gst/rtsp/gstrtsptransport.h>

#include <Poco/Exception.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>

namespace Orbisk {

namespace {

// The engine's settings that the sessions rely on.
const int video_receive_buffer = 786432; // bytes, at least, for the RTP socket of "video"
const unsigned reorder_latency_ms = 250; // the packet reordering threshold
const unsigned statistics_period_ms = 500;
// How long a stop waits for the engine to send TEARDOWN and take its
// answer; the engine's 100 ms let a busy machine stop without sending it.
const guint64 teardown_timeout_ns = 1000000000;
// Frames waiting for the loop thread; beyond this a stream whose listener
// does not keep up loses frames instead of memory.
const std::size_t max_queued_frames = 512;

// How long a stop may wait for the engine, which notices it only between
// reads: a server that keeps sending would hold it for as long as it likes.
// The TEARDOWN and its answer take up to the teardown timeout of these.
const std::chrono::milliseconds stop_limit(2000);

// How long a BYE may hold back the end of its stream while the packets sent
// before it are read.
const std::chrono::milliseconds bye_drain_limit(500);

// Stands in for a missing listener, so that no call needs a test.
Media_Listener& silent_listener()
{
    static Media_Listener listener;
    return listener;
}

// The loop thread wakes the queue through its ready time, which any thread
// may set.
gboolean queue_source_dispatch(GSource* source, GSourceFunc callback, gpointer data)
{
    g_source_set_ready_time(source, -1);
    return callback ? callback(data) : G_SOURCE_REMOVE;
}

GSourceFuncs queue_source_funcs = {nullptr, nullptr, queue_source_dispatch, nullptr, nullptr, nullptr};

using Step = RTSP_Session_Impl::Step;

// The handler of the answer that a failure belongs to.
Step handler_of(const std::string& request)
{
    if (request == "DESCRIBE")
        return Step::after_describe;
    if (request == "SETUP")
        return Step::after_setup;
    if (request == "PLAY")
        return Step::after_play;
    if (request == "GET_PARAMETER")
        return Step::after_get_parameter;
    return Step::after_options;
}

// The step that sends a request.
Step sender_of(GstRTSPMethod method)
{
    switch (method) {
    case GST_RTSP_DESCRIBE:
        return Step::after_options;
    case GST_RTSP_SETUP:
    case GST_RTSP_PLAY:
        return Step::setup_subsession;
    case GST_RTSP_TEARDOWN:
        return Step::stop;
    case GST_RTSP_GET_PARAMETER:
        return Step::on_keep_alive_timeout;
    default:
        return Step::start;
    }
}

// The engine names the failure of a transport step in parentheses at the
// end of its debug text; its negative result code is the network error
// code, -1 when the text is not one of them.
int result_code_of(const std::string& debug)
{
    for (int result = GST_RTSP_ERROR; result > GST_RTSP_ELAST; --result) {
        gchar* text = gst_rtsp_strresult(static_cast<GstRTSPResult>(result));
        const bool found = text && debug.find(std::string("(") + text + ")") != std::string::npos;
        g_free(text);
        if (found)
            return result;
    }
    return -1;
}

// A decimal format parameter: the number that its leading digits (with
// their sign) give, what follows them ignored; 0 when absent or without
// digits. Beyond an int it saturates, as the conversion of camera text
// would otherwise overflow.
int decimal_parameter(const std::string& format_parameters, const char* name)
{
    std::string value;
    if (!find_format_parameter(format_parameters, name, value))
        return 0;
    const long long number = std::strtoll(value.c_str(), nullptr, 10);
    return static_cast<int>(std::min<long long>(std::max<long long>(number, std::numeric_limits<int>::min()),
                                                std::numeric_limits<int>::max()));
}

std::string format_parameter(const std::string& format_parameters, const char* name)
{
    std::string value;
    find_format_parameter(format_parameters, name, value);
    return value;
}

// The address that the engine's next request goes to: the one it was given,
// or the last one a server redirected it to, user information included.
std::string current_address(GstElement* source)
{
    gchar* location = nullptr;
    g_object_get(source, "location", &location, nullptr);
    const std::string address = location ? location : "";
    g_free(location);
    return address;
}

// The session hands the description's H.264 parameter sets to the callback
// itself (after_setup_); the depayloader, finding them in its caps, would
// put them once more in front of the first access unit. Its caps go without
// them.
GstPadProbeReturn withhold_parameter_sets(GstPad*, GstPadProbeInfo* info, gpointer)
{
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
        return GST_PAD_PROBE_OK;
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    GstCaps* stripped = gst_caps_copy(caps);
    for (guint i = 0; i < gst_caps_get_size(stripped); ++i)
        gst_structure_remove_field(gst_caps_get_structure(stripped, i), "sprop-parameter-sets");
    GST_PAD_PROBE_INFO_DATA(info) = gst_event_new_caps(stripped);
    gst_caps_unref(stripped);
    gst_event_unref(event);
    return GST_PAD_PROBE_OK;
}

} // namespace

RTSP_Session_Impl::RTSP_Session_Impl(const std::string& url, const RTSP_Subsession_Map& subsessions,
                                     Media_Listener* listener, int transport)
    : url_(url), listener_(listener ? listener : &silent_listener()), transport_(transport),
      trace_(this, [this](const RTSP_Redirect& redirect) { on_redirect_(redirect); }), control_([this] {
          Engine_Callback scope(this);
          refuse_message_();
      })
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    // A refused address gets no engine: start() reports the refusal as the
    // engine reports an address that it cannot parse, and nothing is sent.
    refusal_ = refusal_of_rtsp_address(url_);
    if (!refusal_.empty()) {
        url_.clear();
        return;
    }
    has_credentials_ = extract_credentials(url_, user_, password_);

    for (const char* needed : {"rtpbin", "udpsrc", "appsink", "funnel"})
        if (!element_available(needed))
            throw Poco::NotFoundException(missing_element_message(needed));
    source_ = make_element("rtspsrc");
    log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "URL \"" << printable(url_) << "\"\n";
    install_engine_connection_meter();
    pipeline_ = gst_pipeline_new(nullptr);
    gst_bin_add(GST_BIN(pipeline_), source_);

    const std::string user_agent = std::string("Orbisk v") + version;
    const guint protocols = transport_ == tcp ? GST_RTSP_LOWER_TRANS_TCP : GST_RTSP_LOWER_TRANS_UDP;
    g_object_set(source_, "location", url_.c_str(), "protocols", protocols, "user-agent", user_agent.c_str(),
                 // The RTP sockets keep the system's receive buffer; that
                 // of "video" is raised once it is set up.
                 "udp-buffer-size", 0, "latency", reorder_latency_ms, "do-rtsp-keep-alive", TRUE,
                 // No fall-back to TCP after a quiet UDP start: the
                 // caller chose the transport, and a quiet camera is not
                 // a failure.
                 "timeout", static_cast<guint64>(0),
                 // A source counts from its first packet, so that expected
                 // is the highest sequence number minus the first plus one.
                 "probation", 0u, "teardown-timeout", teardown_timeout_ns, "tcp-timeout",
                 static_cast<guint64>(std::chrono::microseconds(rtsp_answer_deadline).count()), nullptr);
    if (has_credentials_)
        g_object_set(source_, "user-id", user_.c_str(), "user-pw", password_.c_str(), nullptr);

    entries_.reserve(subsessions.size());
    for (const auto& wanted : subsessions) {
        Entry entry;
        entry.session = this;
        entry.name = wanted.first;
        entry.callback = wanted.second;
        entries_.push_back(std::move(entry));
    }

    g_signal_connect(source_, "on-sdp", G_CALLBACK(on_sdp_), this);
    g_signal_connect(source_, "select-stream", G_CALLBACK(on_select_stream_), this);
    g_signal_connect(source_, "before-send", G_CALLBACK(on_before_send_), this);
    g_signal_connect(source_, "new-manager", G_CALLBACK(on_new_manager_), this);
    g_signal_connect(source_, "pad-added", G_CALLBACK(on_pad_added_), this);
    GstBus* bus = gst_element_get_bus(pipeline_);
    gst_bus_set_sync_handler(bus, &RTSP_Session_Impl::on_bus_message_, this, nullptr);
    gst_object_unref(bus);
    attach_trace(source_, &trace_);
}

RTSP_Session_Impl::~RTSP_Session_Impl()
{
    silence();
    if (pipeline_) {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        acquire_from_engine(this);
        detach_trace(source_);
        GstBus* bus = gst_element_get_bus(pipeline_);
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
        gst_object_unref(pipeline_);
    }
    if (manager_)
        gst_object_unref(manager_);
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Finalizing\n";
}

void RTSP_Session_Impl::start(GMainContext* context)
{
    context_ = context;
    {
        std::lock_guard<std::mutex> lock(queue_mutex_);
        // Released before it could start: it stays idle until stopped.
        if (silenced_)
            return;
        queue_source_ = g_source_new(&queue_source_funcs, sizeof(GSource));
        g_source_set_callback(queue_source_, &RTSP_Session_Impl::dispatch_, this, nullptr);
        g_source_attach(queue_source_, context_);
    }
    if (!refusal_.empty()) {
        report_refusal_(refusal_, Step::after_options);
        return;
    }
    log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Sending OPTIONS\n";
    release_to_engine(this);
    if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        log(Log_Level::error) << ORBISK_LOG_PREFIX(this) << "The engine did not start\n";
        post_call_(
            [this] { listener_->on_network_error(-1, "The RTSP engine could not start the session"); });
    }
}

void RTSP_Session_Impl::silence()
{
    std::deque<Event> dropped;
    {
        std::lock_guard<std::mutex> lock(queue_mutex_);
        silenced_ = true;
        dropped.swap(queue_);
        queued_frames_ = 0;
        if (queue_source_) {
            g_source_destroy(queue_source_);
            g_source_unref(queue_source_);
            queue_source_ = nullptr;
        }
    }
    for (Event& event : dropped)
        if (event.buffer)
            gst_buffer_unref(event.buffer);
    if (statistics_source_) {
        g_source_destroy(statistics_source_);
        g_source_unref(statistics_source_);
        statistics_source_ = nullptr;
    }
}

void RTSP_Session_Impl::stop(bool teardown)
{
    silence();
    std::vector<Entry*> set_up;
    {
        std::lock_guard<std::mutex> link_lock(link_mutex_);
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        quiet_ = !teardown;
        for (Entry& entry : entries_)
            if (entry.set_up && teardown)
                set_up.push_back(&entry);
    }
    for (const Entry* entry : set_up) {
        Reception_Statistics statistics;
        if (read_statistics_(*entry, statistics))
            log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Subsession \"" << printable(entry->name)
                                  << "\", packets expected " << statistics.packets_expected << ", received "
                                  << statistics.packets_received << '\n';
    }
    // rtspsrc sends TEARDOWN on the way down when anything was set up.
    if (pipeline_) {
        Watchdog watchdog(stop_limit, [this] { end_connection_for_stop_(); });
        gst_element_set_state(pipeline_, GST_STATE_NULL);
    }
    control_.close();
    trace_.release();
    acquire_from_engine(this);
}

// ---------------------------------------------------------------- engine side

void RTSP_Session_Impl::on_sdp_(GstElement*, GstSDPMessage* sdp, gpointer self)
{
    Engine_Callback scope(self);
    // The engine configures its streams from the description after this.
    prune_media(sdp);
    static_cast<RTSP_Session_Impl*>(self)->select_subsessions_(sdp);
}

void RTSP_Session_Impl::select_subsessions_(const GstSDPMessage* sdp)
{
    log(Log_Level::debug) << step_log_prefix(this, Step::after_describe) << "Session description received\n";
    const std::vector<SDP_Media> media = describe_media(sdp);
    const Log_Prefix setup = step_log_prefix(this, Step::setup_subsession);
    std::lock_guard<std::mutex> lock(mutex_);
    bool any = false;
    for (Entry& entry : entries_) {
        const std::string name = printable(entry.name);
        log(Log_Level::debug) << setup << "Searching for \"" << name << "\" subsession\n";
        const SDP_Media* found = nullptr;
        for (const SDP_Media& m : media)
            if (m.medium == entry.name) {
                found = &m;
                break;
            }
        if (!found) {
            log(Log_Level::error) << setup << "No \"" << name << "\" subsession found\n";
            post_call_([this, &entry] { listener_->on_subsession_not_found(entry.name); });
            continue;
        }
        log(Log_Level::debug) << setup << "Subsession \"" << name << "\" found, codec \""
                              << printable(found->encoding) << "\"\n";
        const std::string codec = found->encoding;
        post_call_([this, &entry, codec] { listener_->on_subsession_codec(entry.name, codec); });

        const Depayloader* depayloader = find_depayloader(codec);
        // Media other than audio and video are received whatever their
        // payload format is.
        if (!depayloader && entry.name != "audio" && entry.name != "video")
            depayloader = &rtp_payload_depayloader;
        std::string failure;
        if (!depayloader)
            failure = "No depayloader for the \"" + codec + "\" payload format";
        else if (depayloader->factory && !element_available(depayloader->factory))
            failure = missing_element_message(depayloader->factory);
        if (!failure.empty()) {
            log(Log_Level::error) << "Couldn't initiate subsession, error \"" << printable(failure) << "\"\n";
            post_call_([this, failure] { listener_->on_network_error(-1, failure); });
            continue;
        }
        entry.stream = static_cast<int>(found->index);
        entry.depayloader = depayloader;
        entry.codec = codec;
        entry.format_parameters = found->format_parameters;
        any = true;
    }
    if (!any) {
        log(Log_Level::debug) << setup << "No subsessions initiated, will not send PLAY\n";
        nothing_to_play_ = true;
    }
}

gboolean RTSP_Session_Impl::on_select_stream_(GstElement*, guint stream, GstCaps*, gpointer self)
{
    Engine_Callback scope(self);
    auto* session = static_cast<RTSP_Session_Impl*>(self);
    std::lock_guard<std::mutex> lock(session->mutex_);
    for (const Entry& entry : session->entries_)
        if (entry.stream == static_cast<int>(stream))
            return TRUE;
    return FALSE;
}

gboolean RTSP_Session_Impl::on_before_send_(GstElement* element, GstRTSPMessage* message, gpointer self)
{
    Engine_Callback scope(self);
    auto* session = static_cast<RTSP_Session_Impl*>(self);
    if (!message || message->type != GST_RTSP_MESSAGE_REQUEST)
        return TRUE;
    // The engine sends its requests from the thread that connected.
    session->control_.adopt_new_connection();
    const GstRTSPMethod method = message->type_data.request.method;
    const char* name = gst_rtsp_method_as_text(method);
    // A server's redirect replaces the address, and the engine follows it
    // by itself, to whatever server it names: the address that a request
    // goes to is checked here, before any byte of it is written.
    const std::string refusal = refusal_of_redirect_address(current_address(element));
    if (!refusal.empty()) {
        session->report_refusal_(refusal, handler_of(name ? name : ""));
        return FALSE;
    }
    {
        std::lock_guard<std::mutex> lock(session->mutex_);
        if (session->progress_ended_)
            return FALSE;
        // On the way down the engine passes through PAUSED and would send
        // PAUSE; a stopping session only says TEARDOWN, and a quiet one
        // nothing at all.
        if (session->stopping_ &&
            (method == GST_RTSP_PAUSE || (session->quiet_ && method == GST_RTSP_TEARDOWN)))
            return FALSE;
        session->last_request_ = name ? name : "";
        if (method == GST_RTSP_PLAY)
            session->play_sent_ = true;
    }
    session->trace_.on_request_sent();
    // OPTIONS is announced by start().
    if (method != GST_RTSP_OPTIONS)
        log(Log_Level::debug) << step_log_prefix(session, sender_of(method)) << "Sending "
                              << (name ? name : "?") << '\n';
    return TRUE;
}

void RTSP_Session_Impl::on_new_manager_(GstElement*, GstElement* manager, gpointer self)
{
    Engine_Callback scope(self);
    auto* session = static_cast<RTSP_Session_Impl*>(self);
    {
        std::lock_guard<std::mutex> lock(session->mutex_);
        if (session->manager_)
            gst_object_unref(session->manager_);
        session->manager_ = GST_ELEMENT(gst_object_ref(manager));
    }
    g_signal_connect(manager, "pad-added", G_CALLBACK(on_manager_pad_added_), self);
    g_signal_connect(manager, "on-bye-ssrc", G_CALLBACK(on_bye_), self);
}

// The engine asks its RTP manager for a stream's receiving pad once the
// SETUP of that stream has succeeded.
void RTSP_Session_Impl::on_manager_pad_added_(GstElement*, GstPad* pad, gpointer self)
{
    Engine_Callback scope(self);
    auto* session = static_cast<RTSP_Session_Impl*>(self);
    gchar* name = gst_pad_get_name(pad);
    const std::string pad_name = name ? name : "";
    g_free(name);
    unsigned stream = 0;
    if (std::sscanf(pad_name.c_str(), "recv_rtp_sink_%u", &stream) != 1)
        return;
    std::lock_guard<std::mutex> lock(session->mutex_);
    for (Entry& entry : session->entries_)
        if (entry.stream == static_cast<int>(stream))
            entry.set_up = true;
}

void RTSP_Session_Impl::on_bye_(GstElement*, guint, guint, gpointer self)
{
    Engine_Callback scope(self);
    log(Log_Level::debug) << step_log_prefix(self, Step::on_bye) << "Received BYE\n";
    // rtspsrc answers a BYE by ending the stream at its RTP socket's reader
    // at once, and the reader then drops what the socket still holds: over
    // UDP the last packets of the stream, sent just before the BYE. This
    // handler runs first, on the thread that read the BYE.
    wait_for_rtp_sockets(static_cast<RTSP_Session_Impl*>(self)->source_, bye_drain_limit);
}

void RTSP_Session_Impl::on_pad_added_(GstElement*, GstPad* pad, gpointer self)
{
    Engine_Callback scope(self);
    auto* session = static_cast<RTSP_Session_Impl*>(self);
    gchar* name = gst_pad_get_name(pad);
    unsigned stream = 0, ssrc = 0, payload = 0;
    const bool rtp = name && std::sscanf(name, "recv_rtp_src_%u_%u_%u", &stream, &ssrc, &payload) == 3;
    g_free(name);
    if (!rtp)
        return;
    Entry* wanted = nullptr;
    {
        std::lock_guard<std::mutex> lock(session->mutex_);
        for (Entry& entry : session->entries_)
            if (entry.stream == static_cast<int>(stream))
                wanted = &entry;
    }
    if (wanted)
        session->link_stream_(*wanted, pad);
}

// Runs on a streaming thread. Elements join the pipeline only while it is
// not going down: stop() takes link_mutex_ before it stops the engine.
void RTSP_Session_Impl::link_stream_(Entry& entry, GstPad* pad)
{
    std::lock_guard<std::mutex> link_lock(link_mutex_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_)
            return;
    }
    try {
        // A new SSRC of the same stream joins the same depayloader.
        if (!entry.funnel)
            entry.funnel = build_chain_(entry);
        GstPad* sink = gst_element_request_pad_simple(entry.funnel, "sink_%u");
        if (!sink || gst_pad_link(pad, sink) != GST_PAD_LINK_OK)
            log(Log_Level::error) << ORBISK_LOG_PREFIX(this) << "Couldn't link the \""
                                  << printable(entry.name) << "\" stream\n";
        if (sink)
            gst_object_unref(sink);
    } catch (const std::exception& e) {
        log(Log_Level::error) << ORBISK_LOG_PREFIX(this) << e.what() << '\n';
    }
}

GstElement* RTSP_Session_Impl::build_chain_(Entry& entry)
{
    GstElement* funnel = make_element("funnel");
    GstElement* sink = make_element("appsink");
    GstElement* depayloader = entry.depayloader->factory ? make_element(entry.depayloader->factory) : nullptr;
    g_object_set(sink, "sync", FALSE, "async", FALSE, "enable-last-sample", FALSE, nullptr);
    if (entry.depayloader->output_caps) {
        GstCaps* caps = gst_caps_from_string(entry.depayloader->output_caps);
        gst_app_sink_set_caps(GST_APP_SINK(sink), caps);
        gst_caps_unref(caps);
    }
    GstAppSinkCallbacks callbacks;
    std::memset(&callbacks, 0, sizeof callbacks);
    callbacks.eos = &RTSP_Session_Impl::on_eos_;
    callbacks.new_sample = &RTSP_Session_Impl::on_new_sample_;
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, &entry, nullptr);

    if (depayloader && entry.codec == "H264") {
        GstPad* pad = gst_element_get_static_pad(depayloader, "sink");
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, withhold_parameter_sets, nullptr,
                          nullptr);
        gst_object_unref(pad);
    }

    gst_bin_add_many(GST_BIN(pipeline_), funnel, sink, nullptr);
    bool linked;
    if (depayloader) {
        gst_bin_add(GST_BIN(pipeline_), depayloader);
        linked = gst_element_link_many(funnel, depayloader, sink, nullptr);
    } else {
        linked = gst_element_link(funnel, sink);
    }
    if (!linked)
        log(Log_Level::error) << ORBISK_LOG_PREFIX(this) << "Couldn't link the depayloader of \""
                              << printable(entry.name) << "\"\n";
    // Downstream first, so that no buffer meets an element that is not
    // playing yet.
    gst_element_sync_state_with_parent(sink);
    if (depayloader)
        gst_element_sync_state_with_parent(depayloader);
    gst_element_sync_state_with_parent(funnel);
    return funnel;
}

GstFlowReturn RTSP_Session_Impl::on_new_sample_(GstAppSink* sink, gpointer data)
{
    auto* entry = static_cast<Entry*>(data);
    Engine_Callback scope(entry->session);
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (!sample)
        return GST_FLOW_OK;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    // Frames of a medium without callback are dropped here already.
    if (buffer && !entry->callback.empty()) {
        Event event;
        event.entry = entry;
        event.buffer = gst_buffer_ref(buffer);
        entry->session->post_(std::move(event));
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

void RTSP_Session_Impl::on_eos_(GstAppSink*, gpointer data)
{
    auto* entry = static_cast<Entry*>(data);
    Engine_Callback scope(entry->session);
    log(Log_Level::debug) << step_log_prefix(entry->session, Step::on_subsession_finished)
                          << "Subsession finished\n";
}

GstBusSyncReply RTSP_Session_Impl::on_bus_message_(GstBus*, GstMessage* message, gpointer self)
{
    Engine_Callback scope(self);
    auto* session = static_cast<RTSP_Session_Impl*>(self);
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_PROGRESS:
        session->on_progress_(message);
        break;
    case GST_MESSAGE_ERROR:
        session->on_error_(message);
        break;
    case GST_MESSAGE_WARNING: {
        GError* error = nullptr;
        gchar* debug = nullptr;
        gst_message_parse_warning(message, &error, &debug);
        log(Log_Level::debug) << ORBISK_LOG_PREFIX(session)
                              << "Warning: " << printable(text_without_user_info(error ? error->message : ""))
                              << " (" << printable(text_without_user_info(debug ? debug : "")) << ")\n";
        g_clear_error(&error);
        g_free(debug);
        break;
    }
    default:
        break;
    }
    // Nothing waits on the bus: every message is handled here, and a
    // message that the handler drops is its to release.
    gst_message_unref(message);
    return GST_BUS_DROP;
}

// rtspsrc reports the end of its steps as progress: "open" completes after
// the last SETUP, "request" after the answer to PLAY.
void RTSP_Session_Impl::on_progress_(GstMessage* message)
{
    GstProgressType type;
    gchar* code = nullptr;
    gchar* text = nullptr;
    gst_message_parse_progress(message, &type, &code, &text);
    const std::string step = code ? code : "";
    g_free(code);
    g_free(text);
    if (type != GST_PROGRESS_TYPE_COMPLETE)
        return;
    if (step == "open") {
        after_setup_();
        return;
    }
    if (step != "request")
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!play_sent_ || started_ || stopping_)
            return;
        started_ = true;
    }
    log(Log_Level::debug) << step_log_prefix(this, Step::after_play) << "Playing\n";
    post_call_([this] {
        start_statistics_();
        listener_->on_session_started();
    });
}

void RTSP_Session_Impl::after_setup_()
{
    int video_stream = -1;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Entry& entry : entries_)
            if (entry.set_up && entry.name == "video")
                video_stream = entry.stream;
    }
    if (video_stream >= 0)
        raise_receive_buffer_(static_cast<unsigned>(video_stream));

    std::lock_guard<std::mutex> lock(mutex_);
    for (Entry& entry : entries_) {
        if (!entry.set_up)
            continue;
        const std::string& fmtp = entry.format_parameters;
        if (entry.codec == "H264") {
            const std::string sprop = format_parameter(fmtp, "sprop-parameter-sets");
            post_call_([this, &entry, sprop] { deliver_parameter_sets_(entry, sprop); });
        } else if (entry.codec == "MP4V-ES" || entry.codec == "MPEG4-GENERIC") {
            boost::shared_ptr<Property_List> properties(new Property_List);
            properties->add("config", format_parameter(fmtp, "config"));
            if (entry.codec == "MPEG4-GENERIC") {
                properties->add("indexDeltaLength", decimal_parameter(fmtp, "indexDeltaLength"));
                properties->add("indexLength", decimal_parameter(fmtp, "indexLength"));
                properties->add("sizeLength", decimal_parameter(fmtp, "sizeLength"));
            }
            post_call_(
                [this, &entry, properties] { listener_->on_properties_updated(entry.name, properties); });
        }
    }
}

// The engine binds the RTP socket of a stream before it sends the SETUP,
// but the socket is within reach only once the SETUP is answered; the server
// sends nothing on it before PLAY. So the video stream's socket gets its
// larger buffer when the SETUPs are done. Over TCP there is no such socket.
void RTSP_Session_Impl::raise_receive_buffer_(unsigned stream)
{
    GSocket* socket = rtp_socket_of_stream(source_, stream);
    if (!socket)
        return;
    const int old_size = receive_buffer_size(socket);
    if (old_size >= 0 && old_size < video_receive_buffer) {
        const int granted = set_receive_buffer_size(socket, video_receive_buffer);
        log(Log_Level::debug) << step_log_prefix(this, Step::setup_subsession)
                              << "Socket buffer resized from " << old_size << " to " << granted << '\n';
    }
    g_object_unref(socket);
}

void RTSP_Session_Impl::on_error_(GstMessage* message)
{
    GError* error = nullptr;
    gchar* debug_text = nullptr;
    gst_message_parse_error(message, &error, &debug_text);
    // The engine's texts may quote an address, and with it its password.
    const std::string text = text_without_user_info(error && error->message ? error->message : "");
    const std::string debug = text_without_user_info(debug_text ? debug_text : "");
    g_clear_error(&error);
    g_free(debug_text);

    std::string request;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // One failure is reported; what the engine adds after it, and
        // anything after the session had nothing to play, is only logged.
        if (stopping_ || nothing_to_play_ || error_reported_) {
            log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Error: " << printable(text) << " ("
                                  << printable(debug) << ")\n";
            return;
        }
        error_reported_ = true;
        request = last_request_;
    }

    int code = 0;
    std::string reason;
    const GstStructure* details = nullptr;
    gst_message_parse_error_details(message, &details);
    guint status = 0;
    if (details && gst_structure_get_uint(details, "rtsp-status-code", &status)) {
        code = static_cast<int>(status);
        const gchar* r = gst_structure_get_string(details, "rtsp-status-reason");
        reason = r ? r : "";
    } else if (!trace_.last_failure(code, reason)) {
        code = 0;
    }

    if (code == 0 && debug.find("SDP") != std::string::npos) {
        log(Log_Level::error) << "Couldn't parse session description, error \"" << printable(debug) << "\"\n";
        post_call_([this] { listener_->on_invalid_content(); });
        return;
    }
    std::string message_text = reason;
    if (code == 0) {
        code = result_code_of(debug);
        message_text = debug.empty() ? text : text + " " + debug;
    }
    log(Log_Level::error) << failure_log_prefix(this, handler_of(request)) << "Failed with code " << code
                          << ", str \"" << printable(message_text) << "\"\n";
    if (code < 0)
        post_call_([this, code, message_text] { listener_->on_network_error(code, message_text); });
    else
        post_call_([this, code, message_text] { listener_->on_status(code, message_text); });
}

Log_Prefix RTSP_Session_Impl::step_log_prefix(const void* session, Step step)
{
    static const char* const names[] = {"start",
                                        "after_options",
                                        "after_describe",
                                        "setup_subsession",
                                        "after_setup",
                                        "after_play",
                                        "after_get_parameter",
                                        "on_keep_alive_timeout",
                                        "on_bye",
                                        "on_subsession_finished",
                                        "stop"};
    static_assert(sizeof names / sizeof names[0] == static_cast<std::size_t>(Step::stop) + 1,
                  "one name for each step");
    return Log_Prefix{ORBISK_FUNCTION_NAME.scope_name(), session, names[static_cast<std::size_t>(step)],
                      ORBISK_FUNCTION_NAME.scope()};
}

// Readers of the log know the failures by the class name "RTSP_Session".
Log_Prefix RTSP_Session_Impl::failure_log_prefix(const void* session, Step step)
{
    Log_Prefix prefix = step_log_prefix(session, step);
    prefix.class_name = "RTSP_Session";
    return prefix;
}

// ---------------------------------------------------------------- the queue

void RTSP_Session_Impl::post_(Event event)
{
    {
        std::lock_guard<std::mutex> lock(queue_mutex_);
        if (!silenced_ && queue_source_) {
            if (!event.buffer || queued_frames_ < max_queued_frames) {
                if (event.buffer)
                    ++queued_frames_;
                queue_.push_back(std::move(event));
                g_source_set_ready_time(queue_source_, 0);
                return;
            }
            ++dropped_frames_;
        }
    }
    if (event.buffer) {
        gst_buffer_unref(event.buffer);
        log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Frame dropped, the listener does not keep up\n";
    }
}

void RTSP_Session_Impl::post_call_(std::function<void()> call)
{
    Event event;
    event.call = std::move(call);
    post_(std::move(event));
}

gboolean RTSP_Session_Impl::dispatch_(gpointer self)
{
    auto* session = static_cast<RTSP_Session_Impl*>(self);
    // What is queued now; later events wait for the next turn, so that one
    // busy stream cannot hold up the other sessions of the loop.
    std::size_t budget;
    {
        std::lock_guard<std::mutex> lock(session->queue_mutex_);
        budget = session->queue_.size();
    }
    while (budget-- > 0) {
        Event event;
        {
            std::lock_guard<std::mutex> lock(session->queue_mutex_);
            // A listener operation may have released the stream.
            if (session->silenced_ || session->queue_.empty())
                return G_SOURCE_CONTINUE;
            event = std::move(session->queue_.front());
            session->queue_.pop_front();
            if (event.buffer)
                --session->queued_frames_;
        }
        session->deliver_(event);
    }
    std::lock_guard<std::mutex> lock(session->queue_mutex_);
    if (!session->silenced_ && !session->queue_.empty() && session->queue_source_)
        g_source_set_ready_time(session->queue_source_, 0);
    return G_SOURCE_CONTINUE;
}

void RTSP_Session_Impl::deliver_(Event& event)
{
    if (event.buffer) {
        deliver_frame_(*event.entry, event.buffer);
        gst_buffer_unref(event.buffer);
    } else if (event.call) {
        guarded_("listener operation", event.call);
    }
}

void RTSP_Session_Impl::deliver_frame_(Entry& entry, GstBuffer* buffer)
{
    if (entry.depayloader->form == Frame_Form::rtp_payload) {
        GstRTPBuffer rtp = GST_RTP_BUFFER_INIT;
        if (!gst_rtp_buffer_map(buffer, GST_MAP_READ, &rtp))
            return;
        const Frame frame(static_cast<const std::uint8_t*>(gst_rtp_buffer_get_payload(&rtp)),
                          gst_rtp_buffer_get_payload_len(&rtp));
        guarded_("frame callback", [&] { entry.callback(frame); });
        gst_rtp_buffer_unmap(&rtp);
        return;
    }
    if (entry.depayloader->form == Frame_Form::annex_b_units) {
        for_each_nal_unit(buffer, [&](const std::uint8_t* data, std::size_t size) {
            if (!silenced_)
                guarded_("frame callback", [&] { entry.callback(Frame(data, size)); });
        });
        return;
    }
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    guarded_("frame callback", [&] { entry.callback(Frame(map.data, map.size)); });
    gst_buffer_unmap(buffer, &map);
}

// The parameter sets of the description go to the callback before any
// frame of the stream, as the first frames.
void RTSP_Session_Impl::deliver_parameter_sets_(Entry& entry, const std::string& sprop)
{
    const auto records = parse_sprop_parameter_sets(sprop);
    log(Log_Level::debug) << step_log_prefix(this, Step::after_setup) << "Parsed " << records.size()
                          << " records\n";
    if (entry.callback.empty())
        return;
    // An empty record is an empty frame, whose bytes still lie somewhere.
    static const std::uint8_t no_bytes = 0;
    for (const auto& record : records)
        if (!silenced_)
            guarded_("frame callback", [&] {
                entry.callback(Frame(record.empty() ? &no_bytes : record.data(), record.size()));
            });
}

// A listener that throws must not end the loop thread.
template <class F> void RTSP_Session_Impl::guarded_(const char* operation, F&& f)
{
    std::string failure;
    try {
        f();
        return;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown exception";
    }
    log(Log_Level::error) << ORBISK_LOG_PREFIX(this) << "The " << operation
                          << " failed: " << printable(failure) << '\n';
}

// ---------------------------------------------------------- the connection

// An address refused before anything went to it (the first one, or one that
// a server redirected the engine to), or a redirect that the session does not
// follow. It is reported once, as the engine reports an address it cannot
// use; from then on every request of the engine is refused, and what the
// engine reports, having been refused them, is only logged.
void RTSP_Session_Impl::report_refusal_(const std::string& refusal, Step step)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        progress_ended_ = true;
        if (stopping_ || error_reported_)
            return;
        error_reported_ = true;
    }
    log(Log_Level::error) << failure_log_prefix(this, step) << "Failed with code -1, str \"" << refusal
                          << "\"\n";
    post_call_([this, refusal] { listener_->on_network_error(-1, refusal); });
}

// On the engine's thread that read the redirecting answer, before the engine
// acts on it: a redirect that it would follow in a loop, or to no address,
// ends the session's progress here.
void RTSP_Session_Impl::on_redirect_(const RTSP_Redirect& redirect)
{
    std::string refusal;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        refusal = redirects_.refusal_of(redirect);
    }
    if (!refusal.empty())
        report_refusal_(refusal, handler_of(redirect.request));
}

// On the engine's thread, in the read that would have taken the server's
// message past its bound: the connection refused the read and ended itself,
// so the engine has stopped reading and never parses the message; what it
// reports then is only logged.
void RTSP_Session_Impl::refuse_message_()
{
    const std::string& text = oversized_message_text();
    log(Log_Level::error) << ORBISK_LOG_PREFIX(this) << text << ", the connection is closed\n";
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ || nothing_to_play_ || error_reported_)
            return;
        error_reported_ = true;
    }
    post_call_([this, text] { listener_->on_network_error(-1, text); });
}

// On the watchdog's thread, while the loop thread waits for the engine.
void RTSP_Session_Impl::end_connection_for_stop_()
{
    log(Log_Level::warning) << ORBISK_LOG_PREFIX(this)
                            << "The engine did not stop in time, its connection is closed\n";
    control_.end();
}

// ---------------------------------------------------------------- statistics

void RTSP_Session_Impl::start_statistics_()
{
    if (statistics_source_ || !context_)
        return;
    statistics_source_ = g_timeout_source_new(statistics_period_ms);
    g_source_set_callback(statistics_source_, &RTSP_Session_Impl::on_statistics_timeout_, this, nullptr);
    g_source_attach(statistics_source_, context_);
}

gboolean RTSP_Session_Impl::on_statistics_timeout_(gpointer self)
{
    auto* session = static_cast<RTSP_Session_Impl*>(self);
    session->trace_.on_tick();
    std::vector<Entry*> set_up;
    {
        std::lock_guard<std::mutex> lock(session->mutex_);
        for (Entry& entry : session->entries_)
            if (entry.set_up)
                set_up.push_back(&entry);
    }
    for (Entry* entry : set_up) {
        Reception_Statistics statistics;
        if (session->silenced_)
            break;
        if (session->read_statistics_(*entry, statistics) && statistics.packets_received > 0)
            session->guarded_("listener operation",
                              [&] { session->listener_->on_reception_statistics(entry->name, statistics); });
    }
    return G_SOURCE_CONTINUE;
}

// From the RTP session of the stream: the remote source that has received
// the most packets; expected = received + lost, which is the highest
// extended sequence number minus the first plus one.
bool RTSP_Session_Impl::read_statistics_(const Entry& entry, Reception_Statistics& statistics)
{
    GstElement* manager;
    int stream;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!manager_ || entry.stream < 0)
            return false;
        manager = GST_ELEMENT(gst_object_ref(manager_));
        stream = entry.stream;
    }
    GObject* rtp_session = nullptr;
    g_signal_emit_by_name(manager, "get-internal-session", static_cast<guint>(stream), &rtp_session);
    gst_object_unref(manager);
    if (!rtp_session)
        return false;
    GstStructure* session_stats = nullptr;
    g_object_get(rtp_session, "stats", &session_stats, nullptr);
    g_object_unref(rtp_session);
    if (!session_stats)
        return false;

    bool found = false;
    const GValue* sources = gst_structure_get_value(session_stats, "source-stats");
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    if (sources && G_VALUE_HOLDS_BOXED(sources)) {
        auto* array = static_cast<GValueArray*>(g_value_get_boxed(sources));
        for (guint i = 0; array && i < array->n_values; ++i) {
            const GstStructure* s = gst_value_get_structure(g_value_array_get_nth(array, i));
            gboolean internal = FALSE;
            guint64 received = 0;
            gint lost = 0;
            if (!s || (gst_structure_get_boolean(s, "internal", &internal) && internal))
                continue;
            if (!gst_structure_get_uint64(s, "packets-received", &received))
                continue;
            gst_structure_get_int(s, "packets-lost", &lost);
            const auto received_count = static_cast<std::int64_t>(received);
            if (!found || received_count > statistics.packets_received) {
                statistics.packets_received = received_count;
                statistics.packets_expected = std::max<std::int64_t>(0, received_count + lost);
                found = true;
            }
        }
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    gst_structure_free(session_stats);
    return found;
}

} // namespace Orbisk

#ifndef ORBISK_RTSP_SESSION_IMPL_H
#define ORBISK_RTSP_SESSION_IMPL_H

#include "orbisk/media_listener.h"
#include "orbisk/rtsp_stream_manager.h"
#include "rtsp/rtsp_control_socket.h"
#include "rtsp/rtsp_depayloaders.h"
#include "rtsp/rtsp_redirects.h"
#include "rtsp/rtsp_trace.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/rtsp/gstrtspmessage.h>
#include <gst/sdp/gstsdpmessage.h>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Orbisk {

// How long a session waits for the server to take its connection or to
// answer a request: past it the engine gives the request up and the listener
// hears on_network_error. Without it a camera that falls silent would hold
// its session, and its caller, for ever. (While RTP comes over the RTSP
// connection, a quiet spell of this length only brings a keep-alive.)
const std::chrono::seconds rtsp_answer_deadline(20);

// One RTSP client session on the engine: rtspsrc, and per wanted subsession
// a depayloader feeding an appsink. It is built on the caller's thread
// without sending anything; start(), silence(), stop() and the destructor
// run on the manager's loop thread, and so does every listener operation and
// frame callback: what the engine's threads learn is queued and handed over
// there, in order.
class RTSP_Session_Impl {
public:
    RTSP_Session_Impl(const std::string& url, const RTSP_Subsession_Map& subsessions,
                      Media_Listener* listener, int transport);
    ~RTSP_Session_Impl();
    RTSP_Session_Impl(const RTSP_Session_Impl&) = delete;
    RTSP_Session_Impl& operator=(const RTSP_Session_Impl&) = delete;

    // Sends OPTIONS, the first request; sources of the session attach to
    // the given context.
    void start(GMainContext* context);

    // From now on no listener operation or frame callback of this session
    // runs; what is queued is dropped.
    void silence();

    // Silences the session, logs its statistics and stops the engine, which
    // sends TEARDOWN when something was set up; without teardown, the
    // session ends without a word to the server.
    void stop(bool teardown = true);

    // The steps of the request sequence as the log names them: the steps of a client that sends one
    // request at a time and answers each in a handler of its own. The engine carries them out in
    // functions of its own.
    enum class Step {
        start,
        after_options,
        after_describe,
        setup_subsession,
        after_setup,
        after_play,
        after_get_parameter,
        on_keep_alive_timeout,
        on_bye,
        on_subsession_finished,
        stop
    };
    // "RTSP_Session_Impl[address] Orbisk::RTSP_Session_Impl::after_options: "
    static Log_Prefix step_log_prefix(const void* session, Step step);
    // The same with the class name "RTSP_Session", for the failures.
    static Log_Prefix failure_log_prefix(const void* session, Step step);

private:
    struct Entry {
        RTSP_Session_Impl* session = nullptr;
        std::string name;
        Frame_Callback callback;
        // Decided on the engine's thread from the description; under mutex_.
        int stream = -1; // index of the chosen SDP media, -1 when none
        const Depayloader* depayloader = nullptr;
        std::string codec;
        std::string format_parameters;
        bool set_up = false;
        GstElement* funnel = nullptr;
    };

    // What the loop thread is to do: hand over a frame (buffer set) or make
    // a listener call.
    struct Event {
        Entry* entry = nullptr;
        GstBuffer* buffer = nullptr;
        std::function<void()> call;
    };

    // Engine callbacks (engine threads).
    static void on_sdp_(GstElement*, GstSDPMessage* sdp, gpointer self);
    static gboolean on_select_stream_(GstElement*, guint stream, GstCaps*, gpointer self);
    static gboolean on_before_send_(GstElement*, GstRTSPMessage* message, gpointer self);
    static void on_new_manager_(GstElement*, GstElement* manager, gpointer self);
    static void on_manager_pad_added_(GstElement*, GstPad* pad, gpointer self);
    static void on_bye_(GstElement*, guint session, guint ssrc, gpointer self);
    static void on_pad_added_(GstElement*, GstPad* pad, gpointer self);
    static GstBusSyncReply on_bus_message_(GstBus*, GstMessage* message, gpointer self);
    static GstFlowReturn on_new_sample_(GstAppSink* sink, gpointer entry);
    static void on_eos_(GstAppSink* sink, gpointer entry);

    void select_subsessions_(const GstSDPMessage* sdp);
    void link_stream_(Entry& entry, GstPad* pad);
    GstElement* build_chain_(Entry& entry);
    void on_progress_(GstMessage* message);
    void after_setup_();
    void raise_receive_buffer_(unsigned stream);
    void on_error_(GstMessage* message);

    // Queue between the engine's threads and the loop thread.
    void post_(Event event);
    void post_call_(std::function<void()> call);
    static gboolean dispatch_(gpointer self);
    void deliver_(Event& event);
    void deliver_frame_(Entry& entry, GstBuffer* buffer);
    void deliver_parameter_sets_(Entry& entry, const std::string& sprop);
    template <class F> void guarded_(const char* operation, F&& f);

    void start_statistics_();
    static gboolean on_statistics_timeout_(gpointer self);

    // Ends the session's progress: the engine sends nothing more, and the
    // listener hears why.
    void report_refusal_(const std::string& refusal, Step step);
    void on_redirect_(const RTSP_Redirect& redirect);

    // What the engine reads from its connection: bounded for each server
    // message as it is read, and ended under it when it holds up a stop.
    void refuse_message_();
    void end_connection_for_stop_();
    bool read_statistics_(const Entry& entry, Reception_Statistics& statistics);

    std::string url_;
    std::string refusal_; // why the address is not taken; empty when it is
    std::string user_;
    std::string password_;
    bool has_credentials_ = false;
    Media_Listener* listener_;
    int transport_;
    std::vector<Entry> entries_;
    RTSP_Trace trace_;

    GstElement* pipeline_ = nullptr;
    GstElement* source_ = nullptr;
    GMainContext* context_ = nullptr;
    GSource* statistics_source_ = nullptr;
    RTSP_Control_Socket control_;

    // Engine-side state, shared by the engine's threads and the loop thread.
    std::mutex link_mutex_;
    std::mutex mutex_;
    GstElement* manager_ = nullptr;
    bool stopping_ = false;
    bool quiet_ = false;
    bool nothing_to_play_ = false;
    bool play_sent_ = false;
    bool started_ = false;
    bool error_reported_ = false;
    bool progress_ended_ = false;
    RTSP_Redirects redirects_;
    std::string last_request_;

    // The queue.
    std::mutex queue_mutex_;
    std::deque<Event> queue_;
    std::size_t queued_frames_ = 0;
    std::size_t dropped_frames_ = 0;
    bool silenced_ = false;
    GSource* queue_source_ = nullptr;
};

} // namespace Orbisk

#endif

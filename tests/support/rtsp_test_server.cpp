#include "rtsp_test_server.h"

#include "orbisk/generic_types.h"
#include "rtsp/engine_handoff.h"

#include <gst/gst.h>
#include <gst/rtsp-server/rtsp-server.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace test_support {

namespace {

// The AAC encoder of gst-plugins-bad when present, else the one of libav.
std::string aac_encoder()
{
    // gst_element_factory_find returns a new reference. It is released at once, since only the
    // element's name is needed.
    GstElementFactory* factory = gst_element_factory_find("voaacenc");
    if (factory) {
        gst_object_unref(factory);
        return "voaacenc";
    }
    return "avenc_aac";
}

const char* method_name(GstRTSPMethod method)
{
    return gst_rtsp_method_as_text(method);
}

std::string header(const GstRTSPMessage* message, GstRTSPHeaderField field)
{
    // The header value stays owned by the message, so it is copied into the returned string. An
    // absent header yields an empty string.
    gchar* value = nullptr;
    if (gst_rtsp_message_get_header(message, field, &value, 0) == GST_RTSP_OK && value)
        return value;
    return std::string();
}

std::string scheme_of(const std::string& authorization)
{
    // Returns the text before the first space, e.g. "Digest" from "Digest username=...". A value
    // without a space comes back whole, and an empty one stays empty.
    return authorization.substr(0, authorization.find(' '));
}

// The MPEG-4 part 2 encoder of this libav stamps its output with libav's
// "no time" value, which the server cannot send; such buffers get the time
// of the one before plus a frame of the source's 10 frames a second.
GstPadProbeReturn stamp_missing_time(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    Orbisk::Engine_Callback scope(data);
    auto* next = static_cast<GstClockTime*>(data);
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (!buffer)
        return GST_PAD_PROBE_OK;
    const GstClockTime absurd = GstClockTime(1) << 62;
    // Times at or above 2^62 ns count as missing, the same as an invalid PTS. A usable time resets
    // the next stamp: a PTS of 2.0 s makes the next missing one 2.1 s.
    if (GST_BUFFER_PTS_IS_VALID(buffer) && GST_BUFFER_PTS(buffer) < absurd) {
        *next = GST_BUFFER_PTS(buffer) + 100 * GST_MSECOND;
        return GST_PAD_PROBE_OK;
    }
    // The buffer may be shared, so a writable one is stamped and put back into the probe info so
    // that it travels on. Runs of missing times then advance 100 ms apart: 2.1 s, 2.2 s, and so
    // on.
    buffer = gst_buffer_make_writable(buffer);
    GST_BUFFER_PTS(buffer) = *next;
    GST_BUFFER_DTS(buffer) = *next;
    *next += 100 * GST_MSECOND;
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    return GST_PAD_PROBE_OK;
}

void on_media_configure(GstRTSPMediaFactory*, GstRTSPMedia* media, gpointer)
{
    GstElement* bin = gst_rtsp_media_get_element(media);
    // Walks pay0, pay1, ... and stops at the first missing name, so the payloaders must be
    // numbered without gaps. Each payloader gets its own counter, starting at 0.
    for (int i = 0;; ++i) {
        const std::string name = "pay" + std::to_string(i);
        GstElement* payloader = gst_bin_get_by_name(GST_BIN(bin), name.c_str());
        if (!payloader)
            break;
        GstPad* sink = gst_element_get_static_pad(payloader, "sink");
        // The counter belongs to the probe and is deleted by the destroy notify once the probe
        // goes. The release here pairs with the acquire in that notify.
        auto* next = new GstClockTime(0);
        Orbisk::release_to_engine(next);
        gst_pad_add_probe(sink, GST_PAD_PROBE_TYPE_BUFFER, stamp_missing_time, next, [](gpointer next) {
            Orbisk::acquire_from_engine(next);
            delete static_cast<GstClockTime*>(next);
        });
        // Both gst_bin_get_by_name and gst_element_get_static_pad return references, which the
        // probe does not need.
        gst_object_unref(sink);
        gst_object_unref(payloader);
    }
    gst_object_unref(bin);
}

void run_media_hook(GstRTSPMediaFactory*, GstRTSPMedia* media, gpointer hook)
{
    // The hook points into mounts_, so mounts_ must not change while the server runs; add_mount
    // throws once the server has started.
    GstElement* element = gst_rtsp_media_get_element(media);
    (*static_cast<RTSP_Test_Server::Media_Hook*>(hook))(element);
    gst_object_unref(element);
}

} // namespace

// What the clients record; each client's handlers share it, so that a
// client thread that is still finishing a request when the server stops
// writes into live memory.
struct RTSP_Test_Server::Records {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<RTSP_Request_Record> requests;
    // start() copies this from Options before the server exists, and on_new_session reads it.
    unsigned session_timeout = 60;

    void add(RTSP_Request_Record record)
    {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(std::move(record));
        // Every record wakes every waiter, and each one re-counts its own method.
        changed.notify_all();
    }
};

struct RTSP_Test_Server::Impl {
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GstRTSPServer* server = nullptr;
    guint source_id = 0;
    std::thread thread;
    std::shared_ptr<Records> records;

    using Shared = std::shared_ptr<Records>;

    static void on_request(GstRTSPClient*, GstRTSPContext* ctx, gpointer data)
    {
        RTSP_Request_Record record;
        record.method = method_name(ctx->method);
        // Without a request message, every field except the method stays empty.
        if (ctx->request) {
            // Only a message of type REQUEST carries a URI in type_data.request.
            if (ctx->request->type == GST_RTSP_MESSAGE_REQUEST && ctx->request->type_data.request.uri)
                record.uri = ctx->request->type_data.request.uri;
            record.user_agent = header(ctx->request, GST_RTSP_HDR_USER_AGENT);
            record.transport = header(ctx->request, GST_RTSP_HDR_TRANSPORT);
            record.authorization_scheme = scheme_of(header(ctx->request, GST_RTSP_HDR_AUTHORIZATION));
            guint8* body = nullptr;
            guint size = 0;
            gst_rtsp_message_get_body(ctx->request, &body, &size);
            // The body of an RTSP message carries a terminating NUL.
            record.body_size = size > 0 ? size - 1 : 0;
        }
        Orbisk::Engine_Callback scope(data);
        (*static_cast<Shared*>(data))->add(std::move(record));
    }

    static void on_new_session(GstRTSPClient*, GstRTSPSession* session, gpointer data)
    {
        Orbisk::Engine_Callback scope(data);
        // Applied to each session as it is created.
        gst_rtsp_session_set_timeout(session, (*static_cast<Shared*>(data))->session_timeout);
    }

    // The handlers run on the server's client threads, which GLib hands
    // out; the hand-over is marked for ThreadSanitizer.
    static gpointer share(const Shared& records)
    {
        // Each signal connection gets its own heap copy of the shared_ptr, which release deletes
        // when the handler is disconnected. The Records therefore stay alive as long as any client
        // still holds a handler.
        auto* shared = new Shared(records);
        Orbisk::release_to_engine(shared);
        return shared;
    }

    static void release(gpointer data, GClosure*)
    {
        Orbisk::acquire_from_engine(data);
        delete static_cast<Shared*>(data);
    }

    static void on_client_connected(GstRTSPServer*, GstRTSPClient* client, gpointer data)
    {
        // Only these eight request kinds are recorded.
        static const char* const signals[] = {
            "options-request", "describe-request", "setup-request",         "play-request",
            "pause-request",   "teardown-request", "get-parameter-request", "set-parameter-request"};
        // data is the Impl passed in start(). That Impl lives until stop() resets it, which
        // happens after the loop thread is joined.
        const Shared& records = static_cast<Impl*>(data)->records;
        for (const char* name : signals)
            g_signal_connect_data(client, name, G_CALLBACK(on_request), share(records), release,
                                  GConnectFlags(0));
        g_signal_connect_data(client, "new-session", G_CALLBACK(on_new_session), share(records), release,
                              GConnectFlags(0));
    }
};

RTSP_Test_Server::RTSP_Test_Server() : RTSP_Test_Server(Options()) {}

RTSP_Test_Server::RTSP_Test_Server(const Options& options)
    : options_(options), records_(std::make_shared<Records>())
{
    // The standard mounts come first, so mounts a caller adds before start() follow them.
    add_mount("/h264", h264_video());
    add_mount("/jpeg", jpeg_video());
    add_mount("/mp4v",
              "videotestsrc is-live=true ! video/x-raw,format=I420,width=160,height=120,framerate=10/1"
              " ! avenc_mpeg4 ! rtpmp4vpay name=pay0 pt=96 config-interval=1");
    add_mount("/aac",
              "audiotestsrc is-live=true samplesperbuffer=1024 ! audio/x-raw,rate=16000,channels=1 ! " +
                  aac_encoder() + " ! rtpmp4gpay name=pay0 pt=97");
    add_mount("/pcmu", pcmu_audio("pay0"));
    // Naming the audio payloader pay1 gives /av both pay0 and pay1, so on_media_configure probes
    // both.
    add_mount("/av", h264_video() + " " + pcmu_audio("pay1"));
    add_mount("/h264-tcp", h264_video(), tcp);
    add_mount("/h264-udp", h264_video(), udp);
}

RTSP_Test_Server::~RTSP_Test_Server()
{
    // Stopping here ends the loop thread before the mounts and Impl are destroyed.
    stop();
}

std::string RTSP_Test_Server::h264_video()
{
    return "videotestsrc is-live=true ! video/x-raw,format=I420,width=160,height=120,framerate=10/1"
           " ! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=10 bitrate=128 threads=1"
           " ! rtph264pay name=pay0 pt=96";
}

std::string RTSP_Test_Server::jpeg_video()
{
    return "videotestsrc is-live=true ! video/x-raw,format=I420,width=160,height=120,framerate=10/1"
           " ! jpegenc quality=50 ! rtpjpegpay name=pay0 pt=26";
}

std::unique_ptr<RTSP_Test_Server>
RTSP_Test_Server::on_port_554(const std::vector<std::pair<std::string, std::string>>& mounts,
                              std::string& why_not)
{
    Options options;
    // If the fixed port is taken, start() throws std::runtime_error, which becomes a null result
    // with the message in why_not.
    options.port = 554;
    try {
        std::unique_ptr<RTSP_Test_Server> server(new RTSP_Test_Server(options));
        for (const auto& mount : mounts)
            server->add_mount(mount.first, mount.second);
        server->start();
        return server;
    } catch (const std::runtime_error& e) {
        why_not = e.what();
        return nullptr;
    }
}

std::string RTSP_Test_Server::pcmu_audio(const std::string& payloader_name)
{
    return "audiotestsrc is-live=true samplesperbuffer=320 ! audio/x-raw,rate=8000,channels=1 ! mulawenc"
           " ! rtppcmupay name=" +
           payloader_name + " pt=0";
}

void RTSP_Test_Server::add_mount(const std::string& path, const std::string& launch, unsigned protocols,
                                 Media_Hook hook)
{
    // impl_ is set only while the server runs, so adding a mount between start() and stop() also
    // throws.
    if (impl_)
        throw std::logic_error("RTSP_Test_Server: mounts are added before start()");
    // The description is wrapped in parentheses, the bin form that
    // gst_rtsp_media_factory_set_launch accepts.
    mounts_.push_back(Mount{path, "( " + launch + " )", protocols, std::move(hook)});
}

void RTSP_Test_Server::start()
{
    // A second start() on a running server does nothing.
    if (impl_)
        return;
    // gst_init may be called again; later calls return at once.
    gst_init(nullptr, nullptr);
    auto impl = std::make_unique<Impl>();
    impl->records = records_;
    // This is copied before any client can connect, so every session of this run gets the value of
    // these options.
    records_->session_timeout = options_.session_timeout;
    impl->context = g_main_context_new();
    impl->loop = g_main_loop_new(impl->context, FALSE);
    impl->server = gst_rtsp_server_new();
    // Listens on loopback only. A port of 0 lets the system pick one, which is read back after
    // attach.
    gst_rtsp_server_set_address(impl->server, "127.0.0.1");
    gst_rtsp_server_set_service(impl->server, std::to_string(options_.port).c_str());

    GstRTSPAuth* auth = nullptr;
    if (options_.auth != Auth::none) {
        auth = gst_rtsp_auth_new();
        // Every authenticated user gets the role "user", and each factory below grants that role
        // access and construct rights.
        GstRTSPToken* token =
            gst_rtsp_token_new(GST_RTSP_TOKEN_MEDIA_FACTORY_ROLE, G_TYPE_STRING, "user", nullptr);
        if (options_.auth == Auth::basic) {
            gchar* basic = gst_rtsp_auth_make_basic(options_.user.c_str(), options_.password.c_str());
            gst_rtsp_auth_add_basic(auth, basic, token);
            g_free(basic);
            gst_rtsp_auth_set_supported_methods(auth, GST_RTSP_AUTH_BASIC);
        } else {
            gst_rtsp_auth_add_digest(auth, options_.user.c_str(), options_.password.c_str(), token);
            gst_rtsp_auth_set_supported_methods(auth, GST_RTSP_AUTH_DIGEST);
        }
        // The auth keeps its own reference to the token, so the local one is dropped.
        gst_rtsp_token_unref(token);
        gst_rtsp_server_set_auth(impl->server, auth);
    }

    GstRTSPMountPoints* mounts = gst_rtsp_server_get_mount_points(impl->server);
    for (const Mount& m : mounts_) {
        GstRTSPMediaFactory* factory = gst_rtsp_media_factory_new();
        gst_rtsp_media_factory_set_launch(factory, m.launch.c_str());
        // The Protocols values udp = 1 and tcp = 4 are passed on unchanged as GstRTSPLowerTrans
        // flags.
        gst_rtsp_media_factory_set_protocols(factory, static_cast<GstRTSPLowerTrans>(m.protocols));
        // Handlers run in the order they are connected, so the timestamp probes are already in
        // place when a hook runs.
        g_signal_connect(factory, "media-configure", G_CALLBACK(on_media_configure), nullptr);
        // The mounts no longer change once the server runs.
        if (m.hook)
            g_signal_connect(factory, "media-configure", G_CALLBACK(run_media_hook),
                             const_cast<Media_Hook*>(&m.hook));
        // Without this role grant, an authenticated client could not open the mount.
        if (auth)
            gst_rtsp_media_factory_add_role(factory, "user", GST_RTSP_PERM_MEDIA_FACTORY_ACCESS,
                                            G_TYPE_BOOLEAN, TRUE, GST_RTSP_PERM_MEDIA_FACTORY_CONSTRUCT,
                                            G_TYPE_BOOLEAN, TRUE, nullptr);
        gst_rtsp_mount_points_add_factory(mounts, m.path.c_str(), factory);
    }
    // The server holds the mount points and the auth, so the local references are dropped.
    g_object_unref(mounts);
    if (auth)
        g_object_unref(auth);

    // impl.get() stays valid after impl is moved into impl_, because moving a unique_ptr keeps the
    // same object.
    g_signal_connect(impl->server, "client-connected", G_CALLBACK(Impl::on_client_connected), impl.get());
    // Attaching opens the listening socket, and 0 means it failed, e.g. on a fixed port already in
    // use. Everything made so far is freed before the throw, and impl_ stays empty, so start() can
    // be tried again.
    impl->source_id = gst_rtsp_server_attach(impl->server, impl->context);
    if (impl->source_id == 0) {
        g_object_unref(impl->server);
        g_main_loop_unref(impl->loop);
        g_main_context_unref(impl->context);
        throw std::runtime_error("RTSP_Test_Server: cannot listen on 127.0.0.1");
    }
    // Read after attach, so an ephemeral port reports its real number.
    port_ = static_cast<std::uint16_t>(gst_rtsp_server_get_bound_port(impl->server));
    GMainLoop* loop = impl->loop;
    GMainContext* context = impl->context;
    // The thread captures the loop and context rather than impl. It makes the context its thread
    // default, so sources created while serving attach to it.
    impl->thread = std::thread([loop, context] {
        g_main_context_push_thread_default(context);
        g_main_loop_run(loop);
        g_main_context_pop_thread_default(context);
    });
    // impl_ is set only at the end, so a throw above leaves the server stopped.
    impl_ = std::move(impl);
}

void RTSP_Test_Server::stop()
{
    if (!impl_)
        return;
    // Quit from inside the loop, so that a quit that comes before the loop
    // runs is not lost.
    g_main_context_invoke(
        impl_->context,
        [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        impl_->loop);
    // After the join, the cleanup below runs on the caller's thread, and the loop is no longer
    // running.
    impl_->thread.join();

    // Removing the listening source stops new connections from being accepted.
    GSource* source = g_main_context_find_source_by_id(impl_->context, impl_->source_id);
    if (source)
        g_source_destroy(source);
    // Closes the remaining client connections and their media.
    GstRTSPSessionPool* pool = gst_rtsp_server_get_session_pool(impl_->server);
    gst_rtsp_session_pool_cleanup(pool);
    g_object_unref(pool);
    // The filter returns REMOVE for every client, so no client stays attached.
    gst_rtsp_server_client_filter(
        impl_->server, [](GstRTSPServer*, GstRTSPClient*, gpointer) { return GST_RTSP_FILTER_REMOVE; },
        nullptr);
    // Lets the pending close handlers run before the context goes.
    while (g_main_context_iteration(impl_->context, FALSE)) {
    }

    // Unreferenced in this order: server, then loop, then context, after the loop above has
    // drained the pending handlers.
    g_object_unref(impl_->server);
    g_main_loop_unref(impl_->loop);
    g_main_context_unref(impl_->context);
    impl_.reset();
}

std::string RTSP_Test_Server::url(const std::string& path) const
{
    return "rtsp://127.0.0.1:" + std::to_string(port_) + path;
}

std::string RTSP_Test_Server::url(const std::string& path, const std::string& user,
                                  const std::string& password) const
{
    return "rtsp://" + Orbisk::to_user_info(Orbisk::Credentials(user, password)) +
           "@127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<RTSP_Request_Record> RTSP_Test_Server::requests() const
{
    std::lock_guard<std::mutex> lock(records_->mutex);
    return records_->requests;
}

std::size_t RTSP_Test_Server::count(const std::string& method) const
{
    std::lock_guard<std::mutex> lock(records_->mutex);
    std::size_t n = 0;
    // Each bool adds 0 or 1. Names must match exactly, in the upper case that
    // gst_rtsp_method_as_text gives, such as "SETUP".
    for (const auto& r : records_->requests)
        n += r.method == method;
    return n;
}

std::vector<std::string> RTSP_Test_Server::setup_transports() const
{
    std::lock_guard<std::mutex> lock(records_->mutex);
    std::vector<std::string> transports;
    // Covers only the SETUPs since the last clear_requests, in the order they arrived.
    for (const auto& r : records_->requests)
        if (r.method == "SETUP")
            transports.push_back(r.transport);
    return transports;
}

bool RTSP_Test_Server::wait_for(const std::string& method, std::size_t n,
                                std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(records_->mutex);
    // Counts afresh on each wake-up. A wait for 2 SETUPs also wakes on an OPTIONS, then sleeps
    // again until its count is reached or the timeout passes.
    return records_->changed.wait_for(lock, timeout, [&] {
        std::size_t seen = 0;
        for (const auto& r : records_->requests)
            seen += r.method == method;
        return seen >= n;
    });
}

void RTSP_Test_Server::clear_requests()
{
    std::lock_guard<std::mutex> lock(records_->mutex);
    // Only the records are cleared; clients and sessions stay as they are.
    records_->requests.clear();
}

} // namespace test_support

#include "rtsp/engine_connection_meter.h"

#include <gio/gio.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

namespace Orbisk {

namespace {

thread_local std::shared_ptr<RTSP_Control_Connection> opened;

gssize refuse(GError** error)
{
    g_set_error(error, G_IO_ERROR, G_IO_ERROR_MESSAGE_TOO_LARGE, "%s", oversized_message_text().c_str());
    return -1;
}

// What a read of the base stream gave, shown to the connection first.
gssize metered(RTSP_Control_Connection& connection, const void* buffer, gssize read, GError** error)
{
    if (read > 0)
        return connection.take(static_cast<const char*>(buffer), static_cast<std::size_t>(read))
                   ? read
                   : refuse(error);
    connection.read_failed();
    return read;
}

// ------------------------------------------------------- the metered input

struct OrbiskMeteredInput {
    GFilterInputStream parent;
    std::shared_ptr<RTSP_Control_Connection>* connection;
};

struct OrbiskMeteredInputClass {
    GFilterInputStreamClass parent_class;
};

// The engine reads its connection blocking, and only so: the wrapper offers
// no pollable side.
G_DEFINE_TYPE(OrbiskMeteredInput, orbisk_metered_input, G_TYPE_FILTER_INPUT_STREAM)

RTSP_Control_Connection& connection_of(gpointer stream)
{
    return **static_cast<OrbiskMeteredInput*>(stream)->connection;
}

GInputStream* base_of(gpointer stream)
{
    return g_filter_input_stream_get_base_stream(G_FILTER_INPUT_STREAM(stream));
}

gssize metered_read(GInputStream* stream, void* buffer, gsize count, GCancellable* cancellable,
                    GError** error)
{
    RTSP_Control_Connection& connection = connection_of(stream);
    if (connection.refused())
        return refuse(error);
    GError* failure = nullptr;
    const gssize read = g_input_stream_read(base_of(stream), buffer, count, cancellable, &failure);
    const gssize result = metered(connection, buffer, read, &failure);
    if (failure)
        g_propagate_error(error, failure);
    return result;
}

// Skipped bytes are read bytes to the engine's framing.
gssize metered_skip(GInputStream* stream, gsize count, GCancellable* cancellable, GError** error)
{
    char scratch[4096];
    return metered_read(stream, scratch, std::min<gsize>(count, sizeof scratch), cancellable, error);
}

void orbisk_metered_input_finalize(GObject* object)
{
    delete static_cast<OrbiskMeteredInput*>(static_cast<gpointer>(object))->connection;
    G_OBJECT_CLASS(orbisk_metered_input_parent_class)->finalize(object);
}

void orbisk_metered_input_class_init(OrbiskMeteredInputClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = orbisk_metered_input_finalize;
    G_INPUT_STREAM_CLASS(klass)->read_fn = metered_read;
    G_INPUT_STREAM_CLASS(klass)->skip = metered_skip;
}

void orbisk_metered_input_init(OrbiskMeteredInput* self)
{
    self->connection = nullptr;
}

GInputStream* metered_input_new(GInputStream* base, std::shared_ptr<RTSP_Control_Connection> connection)
{
    // The base stream belongs to the base connection, which closes it.
    auto* input = static_cast<OrbiskMeteredInput*>(g_object_new(
        orbisk_metered_input_get_type(), "base-stream", base, "close-base-stream", FALSE, nullptr));
    input->connection = new std::shared_ptr<RTSP_Control_Connection>(std::move(connection));
    return G_INPUT_STREAM(input);
}

// ------------------------------------------------ the connections metered

// Kept on an RTSP connection: its control connection and, when it is
// metered, its wrapped input once asked for.
struct Metering {
    std::shared_ptr<RTSP_Control_Connection> connection;
    bool metered = false;
    GInputStream* input = nullptr;
};

void free_metering(gpointer data)
{
    auto* metering = static_cast<Metering*>(data);
    if (metering->input)
        g_object_unref(metering->input);
    delete metering;
}

GQuark metering_quark()
{
    static const GQuark quark = g_quark_from_static_string("orbisk-rtsp-metering");
    return quark;
}

// The accessors of the two connection classes that the engine reads RTSP
// through: a TCP connection, and the wrapper that carries a TLS connection
// over one. Each is set before its class is given the metered accessor,
// which other threads may call from then on.
std::atomic<GInputStream* (*)(GIOStream*)> plain_tcp_input{nullptr};
std::atomic<GInputStream* (*)(GIOStream*)> plain_wrapper_input{nullptr};

// The plain stream, wrapped for a metered connection. The engine asks
// once, on its own thread.
GInputStream* metered_input_stream(GIOStream* stream, GInputStream* input)
{
    auto* metering = static_cast<Metering*>(g_object_get_qdata(G_OBJECT(stream), metering_quark()));
    if (!metering || !metering->metered)
        return input;
    if (!metering->input)
        metering->input = metered_input_new(input, metering->connection);
    return metering->input;
}

GInputStream* metered_tcp_input(GIOStream* stream)
{
    return metered_input_stream(stream, plain_tcp_input.load(std::memory_order_acquire)(stream));
}

GInputStream* metered_wrapper_input(GIOStream* stream)
{
    return metered_input_stream(stream, plain_wrapper_input.load(std::memory_order_acquire)(stream));
}

// The engine names the transports in the scheme of the address that it
// connects to: rtsp, rtspu, rtspt, and with TLS rtsps, rtspsu, rtspst.
bool is_rtsp(GSocketConnectable* connectable)
{
    if (!connectable || !G_IS_NETWORK_ADDRESS(connectable))
        return false;
    const gchar* scheme = g_network_address_get_scheme(G_NETWORK_ADDRESS(connectable));
    return scheme && g_ascii_strncasecmp(scheme, "rtsp", 4) == 0;
}

void attach_metering(GObject* stream, std::shared_ptr<RTSP_Control_Connection> connection, bool metered)
{
    auto* metering = new Metering;
    metering->connection = std::move(connection);
    metering->metered = metered;
    g_object_set_qdata_full(stream, metering_quark(), metering, free_metering);
}

// The TCP connection that has just been made for an RTSP address gets a
// control connection, which its session can end. Without TLS it is metered
// from its first read on; with TLS its bytes are not the RTSP text, and the
// TLS connection over it is metered once made.
void on_tcp_connected(GSocketClient* client, GObject* stream)
{
    GSocket* socket = g_socket_connection_get_socket(G_SOCKET_CONNECTION(stream));
    auto connection = std::make_shared<RTSP_Control_Connection>(socket ? g_socket_get_fd(socket) : -1);
    opened = connection;
    attach_metering(stream, std::move(connection), !g_socket_client_get_tls(client));
}

// The client hands out a TLS connection in a wrapper over its TCP
// connection; the engine reads the RTSP text through the wrapper, which
// shares the TCP connection's control connection.
void on_tls_completed(GObject* wrapper)
{
    GIOStream* tls = g_tcp_wrapper_connection_get_base_io_stream(G_TCP_WRAPPER_CONNECTION(wrapper));
    if (!tls || !G_IS_TLS_CONNECTION(tls))
        return;
    GIOStream* tcp = nullptr;
    g_object_get(tls, "base-io-stream", &tcp, nullptr);
    if (!tcp)
        return;
    auto* metering = static_cast<Metering*>(g_object_get_qdata(G_OBJECT(tcp), metering_quark()));
    if (metering)
        attach_metering(wrapper, metering->connection, true);
    g_object_unref(tcp);
}

// GSocketClient's "event" signal, for every client of the process; only
// connections made for an RTSP address are looked at.
gboolean on_socket_client_event(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count < 4)
        return TRUE;
    const auto event = static_cast<GSocketClientEvent>(g_value_get_enum(&values[1]));
    auto* client = static_cast<GSocketClient*>(g_value_get_object(&values[0]));
    auto* connectable = static_cast<GSocketConnectable*>(g_value_get_object(&values[2]));
    auto* stream = static_cast<GObject*>(g_value_get_object(&values[3]));
    if (!client || !stream || !is_rtsp(connectable))
        return TRUE;
    if (event == G_SOCKET_CLIENT_CONNECTED && G_OBJECT_TYPE(stream) == G_TYPE_TCP_CONNECTION)
        on_tcp_connected(client, stream);
    else if (event == G_SOCKET_CLIENT_COMPLETE && G_OBJECT_TYPE(stream) == G_TYPE_TCP_WRAPPER_CONNECTION)
        on_tls_completed(stream);
    return TRUE;
}

// Gives the connection class the metered accessor; the class stays
// referenced, as the meter lives as long as the process.
void meter_class(GType type, std::atomic<GInputStream* (*)(GIOStream*)>& plain,
                 GInputStream* (*metered)(GIOStream*))
{
    auto* klass = G_IO_STREAM_CLASS(g_type_class_ref(type));
    plain.store(klass->get_input_stream, std::memory_order_release);
    __atomic_store_n(&klass->get_input_stream, metered, __ATOMIC_RELEASE);
}

} // namespace

void install_engine_connection_meter()
{
    static std::once_flag once;
    std::call_once(once, [] {
        meter_class(G_TYPE_TCP_CONNECTION, plain_tcp_input, &metered_tcp_input);
        meter_class(G_TYPE_TCP_WRAPPER_CONNECTION, plain_wrapper_input, &metered_wrapper_input);
        g_type_class_ref(G_TYPE_SOCKET_CLIENT);
        g_signal_add_emission_hook(g_signal_lookup("event", G_TYPE_SOCKET_CLIENT), 0, on_socket_client_event,
                                   nullptr, nullptr);
    });
}

std::shared_ptr<RTSP_Control_Connection> take_opened_connection()
{
    return std::move(opened);
}

} // namespace Orbisk

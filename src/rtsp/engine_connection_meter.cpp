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

// The class's own accessor; set before the class is given the metered one,
// which other threads may call from then on.
std::atomic<GInputStream* (*)(GIOStream*)> plain_input_stream{nullptr};

// The TCP connection class's input accessor: the plain stream, wrapped for
// a metered connection. The engine asks once, on its own thread.
GInputStream* metered_input_stream(GIOStream* stream)
{
    GInputStream* input = plain_input_stream.load(std::memory_order_acquire)(stream);
    auto* metering = static_cast<Metering*>(g_object_get_qdata(G_OBJECT(stream), metering_quark()));
    if (!metering || !metering->metered)
        return input;
    if (!metering->input)
        metering->input = metered_input_new(input, metering->connection);
    return metering->input;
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

// GSocketClient's "event" signal, for every client of the process: a TCP
// connection made for an RTSP address gets a control connection, which its
// session can end, and, without TLS, is metered from its first read on.
// Under TLS the RTSP text is not what the TCP connection carries.
gboolean on_socket_client_event(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count < 4 || g_value_get_enum(&values[1]) != G_SOCKET_CLIENT_CONNECTED)
        return TRUE;
    auto* client = static_cast<GSocketClient*>(g_value_get_object(&values[0]));
    auto* connectable = static_cast<GSocketConnectable*>(g_value_get_object(&values[2]));
    auto* stream = static_cast<GObject*>(g_value_get_object(&values[3]));
    if (!client || !stream || G_OBJECT_TYPE(stream) != G_TYPE_TCP_CONNECTION || !is_rtsp(connectable))
        return TRUE;
    GSocket* socket = g_socket_connection_get_socket(G_SOCKET_CONNECTION(stream));
    auto* metering = new Metering;
    metering->connection = std::make_shared<RTSP_Control_Connection>(socket ? g_socket_get_fd(socket) : -1);
    metering->metered = !g_socket_client_get_tls(client);
    opened = metering->connection;
    g_object_set_qdata_full(stream, metering_quark(), metering, free_metering);
    return TRUE;
}

} // namespace

void install_engine_connection_meter()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The classes stay referenced: the meter lives as long as the
        // process.
        auto* tcp_connection = G_IO_STREAM_CLASS(g_type_class_ref(G_TYPE_TCP_CONNECTION));
        plain_input_stream.store(tcp_connection->get_input_stream, std::memory_order_release);
        __atomic_store_n(&tcp_connection->get_input_stream, &metered_input_stream, __ATOMIC_RELEASE);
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

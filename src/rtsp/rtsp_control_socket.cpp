#include "rtsp/rtsp_control_socket.h"

#include <gio/gio.h>

#include <fcntl.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>

namespace Orbisk {

namespace {

// The connection that the engine opened last on this thread, until a
// session takes it.
struct Opened_Connection {
    int fd = -1;
    void replace(int other)
    {
        if (fd >= 0)
            ::close(fd);
        fd = other;
    }
    ~Opened_Connection() { replace(-1); }
};

thread_local Opened_Connection opened;

// GSocketClient's "event" signal, for every client of the process: the
// engine's RTSP connection announces itself here, on the thread that then
// sends its requests.
gboolean on_socket_client_event(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count < 4 || g_value_get_enum(&values[1]) != G_SOCKET_CLIENT_CONNECTED)
        return TRUE;
    auto* stream = static_cast<GObject*>(g_value_get_object(&values[3]));
    if (!stream || !G_IS_SOCKET_CONNECTION(stream))
        return TRUE;
    GSocket* socket = g_socket_connection_get_socket(G_SOCKET_CONNECTION(stream));
    const int fd = socket ? g_socket_get_fd(socket) : -1;
    if (fd >= 0)
        opened.replace(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    return TRUE;
}

} // namespace

void watch_engine_connections()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The class stays referenced: the hook lives as long as the process.
        g_type_class_ref(G_TYPE_SOCKET_CLIENT);
        g_signal_add_emission_hook(g_signal_lookup("event", G_TYPE_SOCKET_CLIENT), 0, on_socket_client_event,
                                   nullptr, nullptr);
    });
}

RTSP_Control_Socket::~RTSP_Control_Socket()
{
    close();
}

void RTSP_Control_Socket::adopt_new_connection()
{
    if (opened.fd < 0)
        return;
    const int fd = opened.fd;
    opened.fd = -1;
    std::lock_guard<std::mutex> lock(mutex_);
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
    counting_ = false;
}

// What the element has taken from the connection: what arrived less what
// still waits in the socket.
bool RTSP_Control_Socket::bytes_read_(std::uint64_t& bytes) const
{
    tcp_info info{};
    socklen_t length = sizeof info;
    int waiting = 0;
    if (::getsockopt(fd_, IPPROTO_TCP, TCP_INFO, &info, &length) != 0 ||
        length < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received ||
        ::ioctl(fd_, FIONREAD, &waiting) != 0 || waiting < 0)
        return false;
    bytes = info.tcpi_bytes_received - static_cast<std::uint64_t>(waiting);
    return true;
}

bool RTSP_Control_Socket::message_exceeds(std::uint64_t progress, std::uint64_t limit)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::uint64_t bytes = 0;
    if (fd_ < 0 || !bytes_read_(bytes))
        return false;
    if (!counting_ || progress != progress_) {
        counting_ = true;
        progress_ = progress;
        counted_from_ = bytes;
        return false;
    }
    return bytes - counted_from_ > limit;
}

void RTSP_Control_Socket::end()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (fd_ < 0)
        return;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    fd_ = -1;
}

void RTSP_Control_Socket::close()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace Orbisk

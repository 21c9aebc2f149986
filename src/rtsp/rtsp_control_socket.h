#ifndef ORBISK_RTSP_CONTROL_SOCKET_H
#define ORBISK_RTSP_CONTROL_SOCKET_H

#include <cstdint>
#include <mutex>

namespace Orbisk {

// A session's own hold on the TCP connection that its engine element speaks
// RTSP on: a duplicate of the element's socket, taken as the element sends
// its first request on it. The element reads a server's message whole
// before it looks at anything else, and while bytes keep coming it neither
// notices a stop nor stops taking memory for the message; through this hold
// the session sees how much the element has read and can end the
// connection under it.
class RTSP_Control_Socket {
public:
    RTSP_Control_Socket() = default;
    ~RTSP_Control_Socket();
    RTSP_Control_Socket(const RTSP_Control_Socket&) = delete;
    RTSP_Control_Socket& operator=(const RTSP_Control_Socket&) = delete;

    // On the thread that the element sends a request from: takes over the
    // connection that this thread opened last, if it opened one since the
    // last call; the previous one is let go.
    void adopt_new_connection();

    // Whether the element has read more than limit bytes since progress last
    // changed; progress counts what the element has read whole (answers,
    // interleaved packets). False without a connection.
    bool message_exceeds(std::uint64_t progress, std::uint64_t limit);

    // Ends the connection: the element's reads meet its end, whatever the
    // server sends, and the connection is let go (it closes once the
    // element lets it go too). Any thread.
    void end();

    // Lets the connection go, once the element has stopped.
    void close();

private:
    bool bytes_read_(std::uint64_t& bytes) const;

    mutable std::mutex mutex_;
    int fd_ = -1;
    bool counting_ = false;
    std::uint64_t progress_ = 0;
    std::uint64_t counted_from_ = 0;
};

// Watches, from the first call on, the TCP connections that GStreamer's
// network code opens, so that adopt_new_connection() finds them.
void watch_engine_connections();

} // namespace Orbisk

#endif

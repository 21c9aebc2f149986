/*
 * Runs a scripted RTSP server on one background thread that accepts loopback connections one at a
 * time. It parses each request with take_rtsp_message, records it, and writes whatever reply the
 * script returns. The request list and counters are guarded by mutex_, and changed_ is notified
 * after each change so the wait_for methods on the test thread wake up. The atomic stopping_ is
 * checked by every loop, which waits at most a 50 ms tick per pass. Replies go out through
 * time-limited send_some calls, so a client that stops reading cannot block shutdown.
 */
#include "scripted_rtsp_peer.h"

#include "tls_socket.h"

#include <sys/socket.h>

namespace test_support {

// One accepted connection, plain or over TLS.
class Scripted_RTSP_Peer::Connection {
public:
    explicit Connection(Tcp_Socket socket) : plain_(std::move(socket)) {}
    // over_tls_ picks the member that every call is forwarded to; the other member stays in its
    // default, invalid state.
    explicit Connection(Tls_Server_Socket socket) : tls_(std::move(socket)), over_tls_(true) {}

    bool valid() const { return over_tls_ ? tls_.valid() : plain_.valid(); }
    int fd() const { return over_tls_ ? tls_.fd() : plain_.fd(); }
    bool send_all(const std::string& data) { return over_tls_ ? tls_.send_all(data) : plain_.send_all(data); }
    long send_some(const std::string& data, std::chrono::milliseconds timeout)
    {
        return over_tls_ ? tls_.send_some(data, timeout) : plain_.send_some(data, timeout);
    }
    bool receive(std::string& into, std::chrono::milliseconds timeout)
    {
        return over_tls_ ? tls_.receive(into, timeout) : plain_.receive(into, timeout);
    }

private:
    Tcp_Socket plain_;
    Tls_Server_Socket tls_;
    bool over_tls_ = false;
};

Scripted_RTSP_Peer::Scripted_RTSP_Peer(Script script) : Scripted_RTSP_Peer(std::move(script), Options{}) {}

Scripted_RTSP_Peer::Scripted_RTSP_Peer(Script script, Options options)
    : script_(std::move(script)), options_(options), listener_(options.loopback)
{
    if (options_.tls)
        trust_loopback_certificate();
    // The thread starts last, so it sees the script, options and bound listener fully built, and
    // port() is usable before any client connects.
    thread_ = std::thread([this] { serve_(); });
}

Scripted_RTSP_Peer::~Scripted_RTSP_Peer()
{
    // Every loop in serve_ and the send helpers checks this flag on each pass, which is what lets
    // join return.
    stopping_ = true;
    thread_.join();
}

std::string Scripted_RTSP_Peer::authority() const
{
    // The IPv6 literal is bracketed so the port's colon cannot be read as part of the address.
    return (options_.loopback == Loopback::ipv6 ? "[::1]:" : "127.0.0.1:") + std::to_string(port());
}

std::string Scripted_RTSP_Peer::url(const std::string& path) const
{
    return (options_.tls ? "rtsps://" : "rtsp://") + authority() + path;
}

std::size_t Scripted_RTSP_Peer::connections() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

void Scripted_RTSP_Peer::serve_()
{
    const std::chrono::milliseconds tick(50);
    while (!stopping_) {
        Tcp_Socket socket = listener_.accept(tick);
        if (!socket.valid())
            continue;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Counted before any TLS handshake, so a connection whose handshake fails still
            // counts.
            ++connections_;
        }
        changed_.notify_all();
        Connection connection =
            options_.tls ? Connection(Tls_Server_Socket::accept(std::move(socket), std::chrono::seconds(10)))
                         : Connection(std::move(socket));
        std::string buffer;
        while (!stopping_ && connection.valid()) {
            RTSP_Message request;
            // Buffered data is parsed before more is read, so several requests arriving in one
            // read are each answered.
            if (take_rtsp_message(buffer, request)) {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    // Recorded before answering, so wait_for sees the request even while an
                    // endless reply keeps the thread busy.
                    requests_.push_back(request);
                }
                changed_.notify_all();
                answer_(connection, request);
                continue;
            }
            const std::size_t before = buffer.size();
            // A quiet tick returns true and loops; end of stream or an error ends this connection.
            if (!connection.receive(buffer, tick))
                break;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Counts raw bytes, including interleaved frames and partial requests.
                bytes_received_ += buffer.size() - before;
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++closed_connections_;
        }
        changed_.notify_all();
    }
}

void Scripted_RTSP_Peer::answer_(Connection& connection, const RTSP_Message& request)
{
    const Reply reply = script_(request);
    std::string text;
    if (!reply.silent)
        text = "RTSP/1.0 " + reply.status + "\r\nCSeq: " + request.header("CSeq") + "\r\n";
    // Endless is checked before silent: with silent, the head is empty and the endless text starts
    // at once.
    if (!reply.endless.empty()) {
        send_endlessly_(connection, text, reply.endless);
        return;
    }
    if (reply.silent)
        return;
    for (const auto& h : reply.headers)
        text += h.first + ": " + h.second + "\r\n";
    // Content-Length is added only for a non-empty body; after is appended raw and is not counted
    // in it.
    if (!reply.body.empty())
        text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    text += "\r\n" + reply.body + reply.after;
    send_reply_(connection, text);
}

namespace {

// The client has ended the connection (it may still hold it open).
bool client_ended(int fd)
{
    char byte;
    // A one-byte peek that returns 0 means the client shut down its side; MSG_DONTWAIT keeps it
    // from blocking when nothing is pending.
    return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

} // namespace

void Scripted_RTSP_Peer::send_reply_(Connection& connection, const std::string& text)
{
    const std::chrono::milliseconds tick(50);
    const std::size_t slice = 64 * 1024;
    std::size_t offset = 0;
    while (offset < text.size() && !stopping_) {
        const long sent = connection.send_some(text.substr(offset, slice), tick);
        // A tick in which nothing was taken keeps waiting while the client is still open; an error
        // or a finished client ends the reply.
        if (sent < 0 || (sent == 0 && client_ended(connection.fd())))
            return;
        offset += static_cast<std::size_t>(sent);
    }
}

void Scripted_RTSP_Peer::send_endlessly_(Connection& connection, const std::string& head,
                                         const std::string& text)
{
    const std::chrono::milliseconds tick(50);
    std::string chunk;
    // Whole copies of the text fill at least 64 KiB, so the stream is the text repeated; a 10-byte
    // text gives 6554 copies, 65540 bytes.
    while (chunk.size() < 64 * 1024)
        chunk += text;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the closed flag is reset here; endless_taken_ keeps adding up across endless
        // replies.
        endless_closed_ = false;
    }
    if (!connection.send_all(head))
        return;
    std::size_t offset = 0;
    while (!stopping_) {
        const long sent = connection.send_some(chunk.substr(offset), tick);
        if (sent < 0)
            break;
        // The offset returns to 0 exactly when the rest of the chunk has been taken, so the next
        // send starts on a copy boundary.
        offset = (offset + static_cast<std::size_t>(sent)) % chunk.size();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            endless_taken_ += static_cast<std::size_t>(sent);
        }
        changed_.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set on error or stop, so wait_for_endless_bytes can return early.
        endless_closed_ = true;
    }
    changed_.notify_all();
}

std::size_t Scripted_RTSP_Peer::bytes_received() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_received_;
}

std::vector<RTSP_Message> Scripted_RTSP_Peer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::size_t Scripted_RTSP_Peer::count(const std::string& method) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t n = 0;
    for (const auto& r : requests_)
        n += r.method() == method;
    return n;
}

bool Scripted_RTSP_Peer::wait_for(const std::string& method, std::size_t n,
                                  std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
        std::size_t seen = 0;
        for (const auto& r : requests_)
            seen += r.method() == method;
        return seen >= n;
    });
}

bool Scripted_RTSP_Peer::wait_for_endless_bytes(std::size_t n, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Waiting also ends when the reply ends, but the result depends only on the count, so an ended
    // reply that delivered n bytes still gives true.
    changed_.wait_for(lock, timeout, [&] { return endless_taken_ >= n || endless_closed_; });
    return endless_taken_ >= n;
}

bool Scripted_RTSP_Peer::wait_for_closed_connections(std::size_t n, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return closed_connections_ >= n; });
}

Scripted_RTSP_Peer::Reply Scripted_RTSP_Peer::standard(const RTSP_Message& request, const std::string& sdp)
{
    Reply reply;
    const std::string method = request.method();
    if (method == "OPTIONS") {
        reply.headers = {{"Public", "OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN, GET_PARAMETER"}};
    } else if (method == "DESCRIBE") {
        reply.headers = {{"Content-Type", "application/sdp"}, {"Content-Base", request.uri() + "/"}};
        reply.body = sdp;
    } else if (method == "SETUP") {
        std::string transport = request.header("Transport");
        // client_port marks a UDP request, which gets a fixed server_port pair added; an
        // interleaved Transport is echoed unchanged.
        if (transport.find("client_port=") != std::string::npos)
            transport += ";server_port=50000-50001";
        reply.headers = {{"Transport", transport}, {"Session", "12345678;timeout=60"}};
    } else if (method == "PLAY" || method == "TEARDOWN" || method == "GET_PARAMETER") {
        reply.headers = {{"Session", "12345678"}};
    } else {
        // Unknown methods get 501 with no headers.
        reply.status = "501 Not Implemented";
    }
    return reply;
}

std::string Scripted_RTSP_Peer::sdp(const std::vector<std::pair<std::string, std::string>>& media)
{
    std::string text = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=Scripted\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\n";
    // {{"video","H264/90000"},{"audio","PCMA/8000"}} gives video on payload 96 with control
    // track0, then audio on 97 with track1, both with port 0.
    int payload = 96;
    int track = 0;
    for (const auto& m : media) {
        text += "m=" + m.first + " 0 RTP/AVP " + std::to_string(payload) + "\r\n";
        text += "a=rtpmap:" + std::to_string(payload) + " " + m.second + "\r\n";
        text += "a=control:track" + std::to_string(track++) + "\r\n";
        ++payload;
    }
    return text;
}

} // namespace test_support

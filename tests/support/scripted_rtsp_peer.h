#ifndef OBK_TESTS_SCRIPTED_RTSP_PEER_H
#define OBK_TESTS_SCRIPTED_RTSP_PEER_H

#include "rtsp_wire.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// A misbehaving RTSP server on 127.0.0.1 for the failure cases: it answers
// each request as its script says (or not at all), one connection at a time,
// and records what it received. It may listen on ::1 instead, and speak
// over TLS (its certificate is then trusted by the process's TLS clients).
class Scripted_RTSP_Peer {
public:
    struct Options {
        bool tls = false;
        Loopback loopback = Loopback::ipv4;
    };

    struct Reply {
        bool silent = false; // send nothing
        std::string status = "200 OK";
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;  // with Content-Length when not empty
        std::string after; // raw bytes sent right after the reply
        // When not empty, the reply never ends: after the status line and
        // the CSeq header (with silent, at once) this text is sent over and
        // over until the client closes the connection or the peer is
        // destroyed: a header line repeated, one endless line, or whole
        // messages that are not the answer.
        std::string endless;
    };
    using Script = std::function<Reply(const RTSP_Message& request)>;

    explicit Scripted_RTSP_Peer(Script script);
    Scripted_RTSP_Peer(Script script, Options options);
    ~Scripted_RTSP_Peer();
    Scripted_RTSP_Peer(const Scripted_RTSP_Peer&) = delete;
    Scripted_RTSP_Peer& operator=(const Scripted_RTSP_Peer&) = delete;

    std::uint16_t port() const { return listener_.port(); }
    // "127.0.0.1:<port>", or "[::1]:<port>".
    std::string authority() const;
    // The peer's address with the scheme of its transport: rtsp, or rtsps
    // over TLS.
    std::string url(const std::string& path) const;

    // The connections accepted so far, whether or not anything was read.
    std::size_t connections() const;

    // Every byte that the clients sent, in requests or not.
    std::size_t bytes_received() const;

    std::vector<RTSP_Message> requests() const;
    std::size_t count(const std::string& method) const;
    bool wait_for(const std::string& method, std::size_t n = 1,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // Waits until the client has taken at least n bytes of endless
    // replies; false on time-out, or when it closed the connection before.
    bool wait_for_endless_bytes(std::size_t n,
                                std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // Waits until n connections have ended (the client closed or shut
    // down its side); false on time-out. A reply that the client stops
    // taking is given up when the client ends the connection.
    bool wait_for_closed_connections(std::size_t n = 1,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // The ordinary answer of a server that offers the description: OPTIONS,
    // DESCRIBE, SETUP (interleaved TCP as asked, or UDP), PLAY, TEARDOWN and
    // GET_PARAMETER; anything else 501.
    static Reply standard(const RTSP_Message& request, const std::string& sdp);

    // A session description with one m= section per (medium, rtpmap) pair,
    // "rtpmap" being "<encoding>/<clock rate>", on payload type 96 and up.
    static std::string sdp(const std::vector<std::pair<std::string, std::string>>& media);

private:
    class Connection;

    void serve_();
    void answer_(Connection& connection, const RTSP_Message& request);
    void send_endlessly_(Connection& connection, const std::string& head, const std::string& text);
    void send_reply_(Connection& connection, const std::string& text);

    Script script_;
    const Options options_;
    Tcp_Listener listener_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<RTSP_Message> requests_;
    std::size_t endless_taken_ = 0;
    bool endless_closed_ = false;
    std::size_t connections_ = 0;
    std::size_t bytes_received_ = 0;
    std::size_t closed_connections_ = 0;
    std::thread thread_;
};

} // namespace test_support

#endif

#ifndef OBK_TESTS_RTSP_WIRE_H
#define OBK_TESTS_RTSP_WIRE_H

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// A connected TCP socket on the loopback interface; closed on destruction.
class Tcp_Socket {
public:
    Tcp_Socket() = default;
    explicit Tcp_Socket(int fd) : fd_(fd) {}
    ~Tcp_Socket();
    Tcp_Socket(Tcp_Socket&& other) noexcept;
    Tcp_Socket& operator=(Tcp_Socket&& other) noexcept;
    Tcp_Socket(const Tcp_Socket&) = delete;
    Tcp_Socket& operator=(const Tcp_Socket&) = delete;

    // 127.0.0.1:port; an invalid socket when the connection fails.
    static Tcp_Socket connect_loopback(std::uint16_t port);

    bool valid() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    bool send_all(const std::string& data);
    // Sends what the socket takes within the time: the number of bytes,
    // 0 when it took none, -1 when the connection failed.
    long send_some(const std::string& data, std::chrono::milliseconds timeout);
    // Appends what arrives within the time; false on end of stream or error.
    bool receive(std::string& into, std::chrono::milliseconds timeout);
    void close();

private:
    int fd_ = -1;
};

enum class Loopback { ipv4, ipv6 };

// A listening socket on 127.0.0.1 (or ::1) with an ephemeral port.
class Tcp_Listener {
public:
    explicit Tcp_Listener(Loopback loopback = Loopback::ipv4);
    ~Tcp_Listener();
    Tcp_Listener(const Tcp_Listener&) = delete;
    Tcp_Listener& operator=(const Tcp_Listener&) = delete;

    std::uint16_t port() const { return port_; }
    // An invalid socket when nobody connects within the time.
    Tcp_Socket accept(std::chrono::milliseconds timeout);
    void close();

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
};

// One RTSP request or response; header names are kept as sent.
struct RTSP_Message {
    std::string start_line;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name (compared without regard to case).
    std::string header(const std::string& name) const;
    std::string method() const; // of a request
    std::string uri() const;    // of a request
    int status() const;         // of a response
};

// Takes one complete message from the front of the buffer, dropping the
// interleaved binary frames ('$', channel, length) in front of it; false
// while the buffer holds no complete message.
bool take_rtsp_message(std::string& buffer, RTSP_Message& message);

// An interleaved frame: '$', the channel, the length and the data.
std::string interleaved(std::uint8_t channel, const std::string& data);

// The session description of a URL "rtsp://127.0.0.1:<port>/<path>" by a
// plain DESCRIBE; empty on failure.
std::string describe(const std::string& url);

// The fmtp text ("a=b;c=d") of the first payload format of the first m=
// section of that medium in a session description; empty when absent.
std::string sdp_format_parameters(const std::string& sdp, const std::string& medium);

// A format parameter from fmtp text (name compared without regard to
// case); empty when absent.
std::string format_parameter(const std::string& format_parameters, const std::string& name);

// A loopback port on which nothing listens.
std::uint16_t closed_port();

} // namespace test_support

#endif

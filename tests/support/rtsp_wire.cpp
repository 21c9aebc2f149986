/*
 * Loopback TCP helpers and a small RTSP parser for tests. Tcp_Socket and Tcp_Listener each own one
 * descriptor, close it on destruction and hand it on by move, leaving -1 behind. Their send and
 * receive calls poll with a timeout, so a quiet peer never blocks a test for good. Callers grow a
 * buffer with Tcp_Socket::receive and pull whole messages out of it with take_rtsp_message, as
 * describe does. sdp_format_parameters and format_parameter then read values out of the returned
 * session description.
 */
#include "rtsp_wire.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <strings.h>

namespace test_support {

namespace {

sockaddr_in loopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Poll returns 0 on time-out and -1 on error or interruption; both give false here, so callers
// treat them as nothing having arrived.
bool wait_readable(int fd, std::chrono::milliseconds timeout)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(timeout.count())) > 0;
}

// Strips spaces, tabs, CR and LF from both ends, so "  Port \r" gives "Port"; empty or all-blank
// text gives an empty string.
std::string trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

Tcp_Socket::~Tcp_Socket()
{
    close();
}

Tcp_Socket::Tcp_Socket(Tcp_Socket&& other) noexcept : fd_(other.fd_)
{
    // The moved-from socket keeps -1, so its destructor does not close the descriptor taken over
    // here.
    other.fd_ = -1;
}

Tcp_Socket& Tcp_Socket::operator=(Tcp_Socket&& other) noexcept
{
    // Without the self check, close() would shut the very descriptor being kept.
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

Tcp_Socket Tcp_Socket::connect_loopback(std::uint16_t port)
{
    // SOCK_CLOEXEC keeps the descriptor out of programs started by exec.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Tcp_Socket();
    const sockaddr_in address = loopback(port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return Tcp_Socket();
    }
    return Tcp_Socket(fd);
}

bool Tcp_Socket::send_all(const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising
        // SIGPIPE; EINTR retries, and any other failure returns false even after a partial write.
        const ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

long Tcp_Socket::send_some(const std::string& data, std::chrono::milliseconds timeout)
{
    pollfd p{fd_, POLLOUT, 0};
    // Poll time-out or error reports 0, as if the socket took nothing; a single non-blocking send
    // may take only part, and the caller advances by the count returned.
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
        return 0;
    const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
        return 0;
    return n <= 0 ? -1 : static_cast<long>(n);
}

bool Tcp_Socket::receive(std::string& into, std::chrono::milliseconds timeout)
{
    // Nothing readable within the time counts as success with the buffer unchanged, so callers
    // keep looping; only end of stream or an error stops them.
    if (!wait_readable(fd_, timeout))
        return true;
    char chunk[4096];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    // 0 is end of stream and gives false; an interrupted recv gives true so that the caller simply
    // retries.
    if (n <= 0)
        return n < 0 && errno == EINTR;
    into.append(chunk, static_cast<std::size_t>(n));
    return true;
}

void Tcp_Socket::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

Tcp_Listener::Tcp_Listener(Loopback family)
{
    const bool ipv6 = family == Loopback::ipv6;
    fd_ = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_storage address{};
    socklen_t length;
    if (ipv6) {
        auto& in6 = reinterpret_cast<sockaddr_in6&>(address);
        in6.sin6_family = AF_INET6;
        in6.sin6_addr = in6addr_loopback;
        length = sizeof in6;
    } else {
        // Port 0 lets the kernel choose the port, which getsockname reads back below.
        reinterpret_cast<sockaddr_in&>(address) = loopback(0);
        length = sizeof(sockaddr_in);
    }
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 8) != 0) {
        close();
        throw std::runtime_error(std::string("Tcp_Listener: cannot listen on ") +
                                 (ipv6 ? "::1" : "127.0.0.1"));
    }
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(ipv6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                       : reinterpret_cast<sockaddr_in&>(address).sin_port);
}

Tcp_Listener::~Tcp_Listener()
{
    close();
}

Tcp_Socket Tcp_Listener::accept(std::chrono::milliseconds timeout)
{
    // accept4 can still fail and return -1, which gives an invalid socket.
    if (fd_ < 0 || !wait_readable(fd_, timeout))
        return Tcp_Socket();
    return Tcp_Socket(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
}

void Tcp_Listener::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

std::string RTSP_Message::header(const std::string& name) const
{
    // Scans in arrival order and the first match wins; an absent header and an empty one both give
    // an empty string.
    for (const auto& h : headers)
        if (::strcasecmp(h.first.c_str(), name.c_str()) == 0)
            return h.second;
    return std::string();
}

std::string RTSP_Message::method() const
{
    return start_line.substr(0, start_line.find(' '));
}

std::string RTSP_Message::uri() const
{
    const std::size_t first = start_line.find(' ');
    const std::size_t second = start_line.find(' ', first + 1);
    return first == std::string::npos ? std::string() : start_line.substr(first + 1, second - first - 1);
}

int RTSP_Message::status() const
{
    const std::size_t space = start_line.find(' ');
    // "RTSP/1.0 404 Not Found" gives 404; no space or no digits after it give 0.
    return space == std::string::npos ? 0 : std::atoi(start_line.c_str() + space + 1);
}

bool take_rtsp_message(std::string& buffer, RTSP_Message& message)
{
    // An interleaved frame is '$', a channel byte and a two-byte big-endian length; length bytes
    // 0x01 0x00 mean 256 bytes of data, so the frame spans 260. An incomplete frame leaves the
    // buffer untouched.
    while (!buffer.empty() && buffer[0] == '$') {
        if (buffer.size() < 4)
            return false;
        const std::size_t length =
            (static_cast<unsigned char>(buffer[2]) << 8) | static_cast<unsigned char>(buffer[3]);
        if (buffer.size() < 4 + length)
            return false;
        buffer.erase(0, 4 + length);
    }
    // The blank line ends the head; getline splits on LF, and trim removes the CR left behind.
    const std::size_t end = buffer.find("\r\n\r\n");
    if (end == std::string::npos)
        return false;
    std::istringstream head(buffer.substr(0, end));
    RTSP_Message parsed;
    std::string line;
    std::getline(head, parsed.start_line);
    parsed.start_line = trim(parsed.start_line);
    while (std::getline(head, line)) {
        const std::size_t colon = line.find(':');
        // Lines without a colon are skipped; names and values are trimmed.
        if (colon != std::string::npos)
            parsed.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    // With no Content-Length, atoi of an empty string gives 0, so there is no body.
    const std::size_t length = static_cast<std::size_t>(std::atoi(parsed.header("Content-Length").c_str()));
    // Nothing is consumed until the whole body has arrived, so a partial message stays for the
    // next call.
    if (buffer.size() < end + 4 + length)
        return false;
    parsed.body = buffer.substr(end + 4, length);
    buffer.erase(0, end + 4 + length);
    message = std::move(parsed);
    return true;
}

std::string interleaved(std::uint8_t channel, const std::string& data)
{
    std::string frame = "$";
    frame += static_cast<char>(channel);
    // High byte first: 300 bytes of data give 0x01 then 0x2C.
    frame += static_cast<char>((data.size() >> 8) & 0xff);
    frame += static_cast<char>(data.size() & 0xff);
    return frame + data;
}

std::string describe(const std::string& url)
{
    const std::size_t colon = url.find(':', 7);
    if (url.compare(0, 17, "rtsp://127.0.0.1:") != 0 || colon == std::string::npos)
        return std::string();
    Tcp_Socket socket =
        Tcp_Socket::connect_loopback(static_cast<std::uint16_t>(std::atoi(url.c_str() + colon + 1)));
    if (!socket.valid() ||
        !socket.send_all("DESCRIBE " + url + " RTSP/1.0\r\nCSeq: 1\r\nAccept: application/sdp\r\n\r\n"))
        return std::string();
    std::string buffer;
    RTSP_Message response;
    // A 10-second overall deadline with 200 ms reads; end of stream or an error returns empty at
    // once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!take_rtsp_message(buffer, response)) {
        if (std::chrono::steady_clock::now() > deadline ||
            !socket.receive(buffer, std::chrono::milliseconds(200)))
            return std::string();
    }
    // Any status other than 200 gives empty, the same as a failure.
    return response.status() == 200 ? response.body : std::string();
}

std::string sdp_format_parameters(const std::string& sdp, const std::string& medium)
{
    std::istringstream in(sdp);
    std::string line;
    bool inside = false;
    std::string payload;
    while (std::getline(in, line)) {
        line = trim(line);
        // Each m= line takes its first format as the payload: "m=video 0 RTP/AVP 96" makes the
        // search look for "a=fmtp:96".
        if (line.compare(0, 2, "m=") == 0) {
            // A second m= after the matching one ends the search, so only the first section of
            // that medium counts.
            if (inside)
                return std::string();
            std::istringstream fields(line.substr(2));
            std::string name, port, proto;
            fields >> name >> port >> proto >> payload;
            inside = name == medium;
        } else if (inside && line.compare(0, 7 + payload.size(), "a=fmtp:" + payload) == 0) {
            return trim(line.substr(7 + payload.size()));
        }
    }
    return std::string();
}

std::string format_parameter(const std::string& format_parameters, const std::string& name)
{
    std::istringstream in(format_parameters);
    std::string pair;
    while (std::getline(in, pair, ';')) {
        const std::size_t equals = pair.find('=');
        // Each ';' piece splits at its first '='; "a=1; b = 2" with name "B" gives "2", and a
        // piece named without '=' gives empty.
        if (::strcasecmp(trim(pair.substr(0, equals)).c_str(), name.c_str()) == 0)
            return equals == std::string::npos ? std::string() : trim(pair.substr(equals + 1));
    }
    return std::string();
}

std::uint16_t closed_port()
{
    // Binds an ephemeral port and frees it again, so nothing listens on it when the port is
    // returned.
    Tcp_Listener listener;
    const std::uint16_t port = listener.port();
    listener.close();
    return port;
}

} // namespace test_support

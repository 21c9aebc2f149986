#ifndef OBK_TESTS_TLS_SOCKET_H
#define OBK_TESTS_TLS_SOCKET_H

#include "rtsp_wire.h"

#include <chrono>
#include <string>

struct ssl_st;

namespace test_support {

// The server side of a loopback connection over TLS, with a certificate for
// 127.0.0.1 and ::1 that is made for the process on first use. The engine
// validates it as a camera's trusted certificate once
// trust_loopback_certificate() has run.
class Tls_Server_Socket {
public:
    Tls_Server_Socket() = default;
    ~Tls_Server_Socket();
    Tls_Server_Socket(Tls_Server_Socket&& other) noexcept;
    Tls_Server_Socket& operator=(Tls_Server_Socket&& other) noexcept;
    Tls_Server_Socket(const Tls_Server_Socket&) = delete;
    Tls_Server_Socket& operator=(const Tls_Server_Socket&) = delete;

    // Takes the accepted socket and runs the handshake; an invalid socket
    // when the handshake fails or does not end within the time.
    static Tls_Server_Socket accept(Tcp_Socket socket, std::chrono::milliseconds timeout);

    bool valid() const { return ssl_ != nullptr; }
    int fd() const { return socket_.fd(); }
    // As Tcp_Socket's, over TLS. A write that took nothing must be repeated
    // with the same bytes, as the peers do.
    bool send_all(const std::string& data);
    long send_some(const std::string& data, std::chrono::milliseconds timeout);
    bool receive(std::string& into, std::chrono::milliseconds timeout);

private:
    // Waits until the socket is ready for what the last call wanted; false
    // on a failure of the connection or when the time is up.
    bool wait_(int result, std::chrono::milliseconds timeout);

    Tcp_Socket socket_;
    ssl_st* ssl_ = nullptr;
};

// From now on, for the whole process, GIO's default TLS database (which the
// engine validates servers with) holds the loopback certificate as an
// anchor. Throws when GIO has no TLS backend.
void trust_loopback_certificate();

} // namespace test_support

#endif

#ifndef ORBISK_RTSP_CONTROL_CONNECTION_H
#define ORBISK_RTSP_CONTROL_CONNECTION_H

#include "rtsp/rtsp_message_meter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace Orbisk {

// What the engine may read of one server message: real messages take a few
// kilobytes, an interleaved packet at most 64 KiB.
const std::uint64_t max_server_message = 1 << 20; // bytes

// "The server's message exceeds 1048576 bytes": the refusal, as the engine and the listener are told it.
const std::string& oversized_message_text();

// One RTSP connection of the engine, shared by the stream that the engine
// reads it through (on the engine's threads) and by the session that owns
// the engine: what the engine has read of the current server message, and
// the means to end the connection under the engine.
class RTSP_Control_Connection {
public:
    // fd: the connection's socket, of which it keeps a duplicate; -1 for
    // none.
    explicit RTSP_Control_Connection(int fd);
    ~RTSP_Control_Connection();
    RTSP_Control_Connection(const RTSP_Control_Connection&) = delete;
    RTSP_Control_Connection& operator=(const RTSP_Control_Connection&) = delete;

    // The bytes that the engine has just read. False when they make a
    // server message exceed max_server_message, and from then on: the
    // connection is then ended and the refusal handler called, once, on
    // this thread.
    bool take(const char* data, std::size_t size);
    // A read of the engine failed; with a blocking read, the engine drops
    // the message it was reading.
    void read_failed();
    bool refused() const;

    void set_refusal_handler(std::function<void()> handler);

    // Ends the connection: the engine's reads meet its end, whatever the
    // server sends. Any thread.
    void end();

private:
    mutable std::mutex mutex_;
    RTSP_Message_Meter meter_{max_server_message};
    int fd_ = -1;
    bool refused_ = false;
    std::function<void()> on_refused_;
};

} // namespace Orbisk

#endif

#ifndef ORBISK_RTSP_CONTROL_SOCKET_H
#define ORBISK_RTSP_CONTROL_SOCKET_H

#include "rtsp/rtsp_control_connection.h"

#include <functional>
#include <memory>
#include <mutex>

namespace Orbisk {

// A session's own hold on the connection that its engine element speaks
// RTSP on, taken as the element sends its first request on it. The element
// reads a server's message whole before it looks at anything else, and
// while bytes keep coming it neither notices a stop nor stops taking memory
// for the message: the connection refuses a message that exceeds its bound
// as the element reads it, and through this hold the session hears of it
// and can end the connection under the element.
class RTSP_Control_Socket {
public:
    // on_refused: called once, on the element's thread, when the element
    // has been refused a server message.
    explicit RTSP_Control_Socket(std::function<void()> on_refused);
    ~RTSP_Control_Socket();
    RTSP_Control_Socket(const RTSP_Control_Socket&) = delete;
    RTSP_Control_Socket& operator=(const RTSP_Control_Socket&) = delete;

    // On the thread that the element sends a request from: takes over the
    // connection that this thread opened last, if it opened one since the
    // last call; the previous one is let go.
    void adopt_new_connection();

    // Ends the connection: the element's reads meet its end, whatever the
    // server sends. Any thread.
    void end();

    // Lets the connection go, once the element has stopped.
    void close();

private:
    std::mutex mutex_;
    std::function<void()> on_refused_;
    std::shared_ptr<RTSP_Control_Connection> connection_;
};

} // namespace Orbisk

#endif

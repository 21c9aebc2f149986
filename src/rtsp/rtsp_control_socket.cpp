/*
 * Holds the session's shared reference to the connection the engine currently speaks RTSP on,
 * under a mutex, so the engine's sending thread can swap it while any thread ends it. Each method
 * copies or moves the pointer under the lock and calls into the connection only after releasing
 * it.
 */
#include "rtsp/rtsp_control_socket.h"

#include "rtsp/engine_connection_meter.h"

#include <utility>

namespace Orbisk {

RTSP_Control_Socket::RTSP_Control_Socket(std::function<void()> on_refused)
    : on_refused_(std::move(on_refused))
{
}

RTSP_Control_Socket::~RTSP_Control_Socket()
{
    close();
}

void RTSP_Control_Socket::adopt_new_connection()
{
    std::shared_ptr<RTSP_Control_Connection> opened = take_opened_connection();
    if (!opened)
        return;
    opened->set_refusal_handler(on_refused_);
    std::shared_ptr<RTSP_Control_Connection> previous;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        previous = std::move(connection_);
        connection_ = std::move(opened);
    }
    // Cleared so that a refusal on a replaced connection no longer reaches the session.
    if (previous)
        previous->set_refusal_handler(nullptr);
}

void RTSP_Control_Socket::end()
{
    std::shared_ptr<RTSP_Control_Connection> connection;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connection = connection_;
    }
    if (connection)
        connection->end();
}

void RTSP_Control_Socket::close()
{
    std::shared_ptr<RTSP_Control_Connection> connection;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connection = std::move(connection_);
    }
    if (connection)
        connection->set_refusal_handler(nullptr);
}

} // namespace Orbisk

/*
 * Feeds a control connection's server data through a meter; the first refused message marks the
 * connection refused, shuts its socket down and calls the refusal handler.
 */
#include "rtsp/rtsp_control_connection.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace Orbisk {

const std::string& oversized_message_text()
{
    static const std::string text =
        "The server's message exceeds " + std::to_string(max_server_message) + " bytes";
    return text;
}

// The descriptor is duplicated with close-on-exec, so the caller's stays open and this object
// closes only its copy; a negative fd stays -1.
RTSP_Control_Connection::RTSP_Control_Connection(int fd) : fd_(fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1)
{
}

RTSP_Control_Connection::~RTSP_Control_Connection()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RTSP_Control_Connection::take(const char* data, std::size_t size)
{
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (refused_)
            return false;
        if (meter_.take(data, size))
            return true;
        refused_ = true;
        handler = on_refused_;
    }
    // end() and the handler run after the lock is released: end() takes the same mutex, and the
    // handler may call back in.
    end();
    if (handler)
        handler();
    return false;
}

void RTSP_Control_Connection::read_failed()
{
    std::lock_guard<std::mutex> lock(mutex_);
    meter_.read_failed();
}

bool RTSP_Control_Connection::refused() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return refused_;
}

void RTSP_Control_Connection::set_refusal_handler(std::function<void()> handler)
{
    std::lock_guard<std::mutex> lock(mutex_);
    on_refused_ = std::move(handler);
}

void RTSP_Control_Connection::end()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (fd_ >= 0)
        ::shutdown(fd_, SHUT_RDWR);
}

} // namespace Orbisk

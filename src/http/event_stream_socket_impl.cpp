#include "http/event_stream_socket_impl.h"

#include <Poco/Clock.h>
#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/SocketDefs.h>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>

namespace Orbisk {

namespace {

// How long one poll() may block before the cancel event is looked at again.
const Poco::Timespan poll_slice(0, 500000);

const char* const deadline_message = "Request deadline passed";

Poco::Timespan or_default(const Poco::Timespan& timeout)
{
    return timeout > 0 ? timeout : default_network_timeout;
}

short poll_events(int mode)
{
    short events = 0;
    if (mode & Poco::Net::SocketImpl::SELECT_READ)
        events |= POLLIN;
    if (mode & Poco::Net::SocketImpl::SELECT_WRITE)
        events |= POLLOUT;
    if (mode & Poco::Net::SocketImpl::SELECT_ERROR)
        events |= POLLPRI;
    return events;
}

// Whole milliseconds, rounded up so that a remainder below one millisecond
// does not turn into a busy loop of zero-time polls.
int to_poll_milliseconds(const Poco::Timespan& span)
{
    if (span <= 0)
        return 0;
    return static_cast<int>((span.totalMicroseconds() + 999) / 1000);
}

} // namespace

EventStreamSocketImpl::EventStreamSocketImpl(const boost::shared_ptr<Poco::Event>& cancel) : cancel_(cancel)
{
}

EventStreamSocketImpl::~EventStreamSocketImpl() = default;

void EventStreamSocketImpl::connect(const Poco::Net::SocketAddress& address)
{
    connect(address, default_network_timeout);
}

void EventStreamSocketImpl::connect(const Poco::Net::SocketAddress& address, const Poco::Timespan& timeout)
{
    // POCO's connect waits through poll() below, so the wait is cancellable;
    // afterwards it leaves the socket blocking, which the send and receive
    // loops here must never be.
    throw_if_deadline_passed_();
    try {
        StreamSocketImpl::connect(address, timeout);
    } catch (...) {
        if (initialized())
            setBlocking(false);
        throw;
    }
    setBlocking(false);
}

int EventStreamSocketImpl::sendBytes(const void* buffer, int length, int flags)
{
    const Poco::Timespan timeout = or_default(getSendTimeout());
    const char* data = static_cast<const char*>(buffer);
    int remaining = length;
    while (remaining > 0) {
        throw_if_deadline_passed_();
        if (!poll(timeout, SELECT_WRITE))
            throw_timeout_();
        int sent;
        do {
            // MSG_NOSIGNAL: a camera that closes early must not raise SIGPIPE.
            sent = static_cast<int>(
                ::send(sockfd(), data, static_cast<std::size_t>(remaining), flags | MSG_NOSIGNAL));
        } while (sent < 0 && lastError() == POCO_EINTR);
        if (sent < 0) {
            const int error_code = lastError();
            if (error_code != POCO_EWOULDBLOCK && error_code != POCO_EAGAIN)
                error(error_code);
            sent = 0;
        }
        data += sent;
        remaining -= sent;
    }
    return length;
}

int EventStreamSocketImpl::receiveBytes(void* buffer, int length, int flags)
{
    const Poco::Timespan timeout = or_default(getReceiveTimeout());
    for (;;) {
        throw_if_deadline_passed_();
        if (!poll(timeout, SELECT_READ))
            throw_timeout_();
        int received;
        do {
            received = static_cast<int>(::recv(sockfd(), buffer, static_cast<std::size_t>(length), flags));
        } while (received < 0 && lastError() == POCO_EINTR);
        if (received >= 0) {
            if (deadline_)
                deadline_->add_received(static_cast<std::size_t>(received));
            return received;
        }
        const int error_code = lastError();
        // Readiness can be spurious (a segment dropped after the wake-up);
        // wait again rather than fail.
        if (error_code != POCO_EWOULDBLOCK && error_code != POCO_EAGAIN)
            error(error_code);
    }
}

bool EventStreamSocketImpl::poll(const Poco::Timespan& timeout, int mode)
{
    if (!initialized())
        throw Poco::Net::InvalidSocketException();
    Poco::Timespan left = timeout;
    for (;;) {
        throw_if_cancelled_();
        pollfd descriptor{};
        descriptor.fd = sockfd();
        descriptor.events = poll_events(mode);
        // A monotonic clock: a wall-clock step must not stretch or cut a wait.
        const Poco::Clock start;
        Poco::Timespan wait = std::min(left, poll_slice);
        if (deadline_)
            wait = std::min(wait, deadline_->left());
        const int ready = ::poll(&descriptor, 1, to_poll_milliseconds(wait));
        const int error_code = ready < 0 ? lastError() : 0;
        const Poco::Timespan spent(start.elapsed());
        left = spent >= left ? Poco::Timespan(0) : left - spent;
        if (ready < 0) {
            if (error_code == POCO_EINTR)
                continue;
            error(error_code);
        }
        if (ready > 0)
            return true;
        if (left <= 0 || (deadline_ && deadline_->passed()))
            return false;
    }
}

void EventStreamSocketImpl::begin_exchange(const Poco::Timespan& timeout)
{
    deadline_.emplace(timeout);
}

void EventStreamSocketImpl::end_exchange()
{
    deadline_.reset();
}

void EventStreamSocketImpl::throw_if_cancelled_()
{
    if (!cancel_ || !cancel_->tryWait(0))
        return;
    // An auto-reset event was just consumed by the look; signal it again so
    // that cancellation stays in force for every later wait.
    cancel_->set();
    throw Poco::ApplicationException("Event signalled");
}

void EventStreamSocketImpl::throw_if_deadline_passed_() const
{
    if (deadline_ && deadline_->passed())
        throw Poco::TimeoutException(deadline_message);
}

void EventStreamSocketImpl::throw_timeout_() const
{
    throw_if_deadline_passed_();
    throw Poco::TimeoutException();
}

} // namespace Orbisk

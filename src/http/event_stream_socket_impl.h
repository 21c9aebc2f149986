#ifndef ORBISK_EVENT_STREAM_SOCKET_IMPL_H
#define ORBISK_EVENT_STREAM_SOCKET_IMPL_H

#include "http/exchange_deadline.h"

#include <Poco/Event.h>
#include <Poco/Net/StreamSocketImpl.h>
#include <Poco/Timespan.h>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

namespace Orbisk {

// A stream socket whose every wait can be ended from another thread through
// a shared event, and whose sends and receives never wait longer than the
// socket's timeout (30 seconds when none is set). Internal to the HTTP
// client: the socket stays non-blocking after the first connect, and all
// waiting happens in poll(), in slices, so that the event is noticed within
// half a second.
//
// Between begin_exchange() and end_exchange() every wait also ends at the
// exchange's deadline, and a connect, send or receive once it has passed
// fails with Poco::TimeoutException "Request deadline passed". The HTTP
// client uses this socket without a cancel event too, for that deadline.
class EventStreamSocketImpl : public Poco::Net::StreamSocketImpl {
public:
    // An empty event: nothing cancels the waits.
    explicit EventStreamSocketImpl(const boost::shared_ptr<Poco::Event>& cancel);

    void connect(const Poco::Net::SocketAddress& address) override;
    void connect(const Poco::Net::SocketAddress& address, const Poco::Timespan& timeout) override;
    int sendBytes(const void* buffer, int length, int flags = 0) override;
    int receiveBytes(void* buffer, int length, int flags = 0) override;
    bool poll(const Poco::Timespan& timeout, int mode) override;

    // The deadline of an exchange with this timeout (Exchange_Deadline)
    // starts now, and holds until end_exchange().
    void begin_exchange(const Poco::Timespan& timeout);
    void end_exchange();

protected:
    ~EventStreamSocketImpl() override;

private:
    void throw_if_cancelled_();
    void throw_if_deadline_passed_() const;
    // When a wait of the socket's own timeout ran out.
    [[noreturn]] void throw_timeout_() const;

    boost::shared_ptr<Poco::Event> cancel_;
    boost::optional<Exchange_Deadline> deadline_;
};

} // namespace Orbisk

#endif

#ifndef ORBISK_EVENT_STREAM_SOCKET_IMPL_H
#define ORBISK_EVENT_STREAM_SOCKET_IMPL_H

#include <Poco/Event.h>
#include <Poco/Net/StreamSocketImpl.h>
#include <Poco/Timespan.h>

#include <boost/shared_ptr.hpp>

namespace Orbisk {

// A stream socket whose every wait can be ended from another thread through
// a shared event, and whose sends and receives never wait longer than the
// socket's timeout (30 seconds when none is set). Internal to the HTTP
// client: the socket stays non-blocking after the first connect, and all
// waiting happens in poll(), in slices, so that the event is noticed within
// half a second.
class EventStreamSocketImpl : public Poco::Net::StreamSocketImpl {
public:
    // The event must not be empty.
    explicit EventStreamSocketImpl(const boost::shared_ptr<Poco::Event>& cancel);

    void connect(const Poco::Net::SocketAddress& address) override;
    void connect(const Poco::Net::SocketAddress& address, const Poco::Timespan& timeout) override;
    int sendBytes(const void* buffer, int length, int flags = 0) override;
    int receiveBytes(void* buffer, int length, int flags = 0) override;
    bool poll(const Poco::Timespan& timeout, int mode) override;

protected:
    ~EventStreamSocketImpl() override;

private:
    void throw_if_cancelled_();

    boost::shared_ptr<Poco::Event> cancel_;
};

} // namespace Orbisk

#endif

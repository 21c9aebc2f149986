// Threaded: also run under ThreadSanitizer.
#include "http/event_stream_socket_impl.h"

#include <gtest/gtest.h>

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/StreamSocket.h>

#include <chrono>
#include <thread>

using Orbisk::EventStreamSocketImpl;

namespace {

using Clock = std::chrono::steady_clock;

// Each test gets a loopback listener on an ephemeral port, a cancel event that starts unset, and
// an unconnected socket whose implementation also waits on that event.
class Event_Socket : public testing::Test {
protected:
    // A peer that accepts nothing and reads nothing: connections complete in
    // its backlog and their buffers fill up.
    Poco::Net::ServerSocket deaf_peer{Poco::Net::SocketAddress("127.0.0.1", 0)};
    // Poco::Event(false) is manual-reset, so once set it stays set for every later wait.
    boost::shared_ptr<Poco::Event> cancel{new Poco::Event(false)};
    Poco::Net::StreamSocket socket{new EventStreamSocketImpl(cancel)};

    // Sends until the socket gives up; returns the exception's class.
    std::string send_until_failure()
    {
        // A 1 MiB block sent up to 1024 times is far more than the loopback buffers hold, so a
        // send blocks well before the loop ends; "nothing" means no send failed.
        const std::string block(1 << 20, 'x');
        try {
            for (int i = 0; i < 1024; ++i)
                socket.sendBytes(block.data(), static_cast<int>(block.size()));
        } catch (const Poco::Exception& e) {
            // Poco's className is the exception's typeid name, which the tests compare with
            // typeid(...).name().
            return e.className();
        }
        return "nothing";
    }
};

TEST_F(Event_Socket, connect_leaves_the_socket_non_blocking_whether_it_succeeds_or_fails)
{
    socket.connect(deaf_peer.address(), Poco::Timespan(2, 0));
    EXPECT_FALSE(socket.getBlocking());

    // Binding to port 0 and closing the socket at the end of the scope leaves a port with no
    // listener, so connecting to it is refused.
    std::uint16_t closed_port;
    {
        Poco::Net::ServerSocket gone(Poco::Net::SocketAddress("127.0.0.1", 0));
        closed_port = gone.address().port();
    }
    Poco::Net::StreamSocket refused{new EventStreamSocketImpl(cancel)};
    EXPECT_THROW(refused.connect(Poco::Net::SocketAddress("127.0.0.1", closed_port), Poco::Timespan(2, 0)),
                 Poco::Net::ConnectionRefusedException);
    EXPECT_FALSE(refused.getBlocking());
}

TEST_F(Event_Socket, poll_of_an_unopened_socket_is_an_invalid_socket)
{
    EXPECT_THROW(socket.poll(Poco::Timespan(0, 1000), Poco::Net::Socket::SELECT_READ),
                 Poco::Net::InvalidSocketException);
}

TEST_F(Event_Socket, send_to_a_peer_that_never_reads_times_out)
{
    socket.connect(deaf_peer.address(), Poco::Timespan(2, 0));
    socket.setSendTimeout(Poco::Timespan(0, 300000));
    EXPECT_EQ(send_until_failure(), typeid(Poco::TimeoutException).name());
}

TEST_F(Event_Socket, event_set_from_another_thread_ends_a_blocked_send_within_a_second)
{
    socket.connect(deaf_peer.address(), Poco::Timespan(2, 0));
    // The 20 s send timeout is far past the one-second bound, so a failure within that bound comes
    // from the event, not from the timeout.
    socket.setSendTimeout(Poco::Timespan(20, 0));
    Clock::time_point set_at;
    // set_at is written by this thread and read only after join, which orders the two accesses for
    // ThreadSanitizer.
    std::thread canceller([&] {
        set_at = Clock::now();
        cancel->set();
    });
    const std::string failure = send_until_failure();
    const auto ended_at = Clock::now();
    canceller.join();
    EXPECT_EQ(failure, typeid(Poco::ApplicationException).name());
    EXPECT_LT(std::chrono::duration<double>(ended_at - set_at).count(), 1.0);
}

TEST_F(Event_Socket, a_receive_waits_no_longer_than_the_exchanges_deadline_while_the_exchange_lasts)
{
    socket.connect(deaf_peer.address(), Poco::Timespan(2, 0));
    socket.setReceiveTimeout(Poco::Timespan(20, 0));
    auto& impl = static_cast<EventStreamSocketImpl&>(*socket.impl());
    // The 20 s receive timeout is much longer than the exchange's span, so ending within 2 s with
    // this message shows the exchange deadline, not the socket timeout, bounded the wait.
    impl.begin_exchange(Poco::Timespan(0, 150000)); // a deadline 0.3 s away
    char buffer[16];
    const auto start = Clock::now();
    try {
        socket.receiveBytes(buffer, sizeof buffer);
        FAIL() << "received from a silent peer";
    } catch (const Poco::TimeoutException& e) {
        EXPECT_EQ(e.message(), "Request deadline passed");
    }
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.0);

    impl.end_exchange();
    // After end_exchange only the socket's own 0.1 s receive timeout applies, and its
    // TimeoutException carries an empty message.
    socket.setReceiveTimeout(Poco::Timespan(0, 100000));
    try {
        socket.receiveBytes(buffer, sizeof buffer);
        FAIL() << "received from a silent peer";
    } catch (const Poco::TimeoutException& e) {
        EXPECT_EQ(e.message(), "") << "the socket's own timeout, no deadline any more";
    }
}

TEST(Event_Socket_Cancel, an_auto_reset_event_stays_signalled_once_it_cancelled_a_wait)
{
    // Poco::Event(true) resets itself when a wait consumes the signal; the second pass of the loop
    // checks that the socket still reports the cancellation after that.
    boost::shared_ptr<Poco::Event> cancel(new Poco::Event(true));
    Poco::Net::ServerSocket peer(Poco::Net::SocketAddress("127.0.0.1", 0));
    Poco::Net::StreamSocket socket(new EventStreamSocketImpl(cancel));
    socket.connect(peer.address(), Poco::Timespan(2, 0));
    cancel->set();
    char buffer[16];
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            socket.receiveBytes(buffer, sizeof buffer);
            FAIL() << "received although cancelled";
        } catch (const Poco::ApplicationException& e) {
            EXPECT_EQ(e.message(), "Event signalled");
        }
    }
}

} // namespace

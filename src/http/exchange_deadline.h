#ifndef ORBISK_SRC_EXCHANGE_DEADLINE_H
#define ORBISK_SRC_EXCHANGE_DEADLINE_H

#include <Poco/Clock.h>
#include <Poco/Timespan.h>

#include <cstddef>
#include <cstdint>

namespace Orbisk {

// The wait of a socket, and the base of a request's deadline, for a client given no timeout: without one a
// silent camera would hold a request for ever.
extern const Poco::Timespan default_network_timeout;

// How long one request of the HTTP client may take, redirections and
// authentication rounds included. The network timeout bounds each wait
// only, so a camera that sends a byte now and then would hold a request for
// ever. The request gets twice the network timeout (to connect, and for the
// camera to begin its answer, also after a challenge) and one more second
// for every 256 KiB that arrives, but never more than the largest body the
// client reads (max_body_text_size, 32 MiB) needs at that rate: 128 seconds.
// A camera that answers at least that fast is never cut; one that trickles
// is cut after twice the network timeout.
class Exchange_Deadline {
public:
    // The rate whose bytes extend the deadline.
    static const std::uint64_t bytes_per_second = 256 * 1024;

    // Starts now. A zero timeout counts as the sockets' default of 30 s.
    explicit Exchange_Deadline(const Poco::Timespan& timeout);

    // Bytes of the camera's answers, as they arrive.
    void add_received(std::size_t bytes);
    // The time left; zero once the deadline has passed.
    Poco::Timespan left() const;
    bool passed() const { return left() <= 0; }

    // The whole time a request may take once it has received that many
    // bytes.
    static Poco::Timespan allowance(const Poco::Timespan& timeout, std::uint64_t received);

private:
    Poco::Clock start_;
    Poco::Timespan timeout_;
    std::uint64_t received_ = 0;
};

} // namespace Orbisk

#endif

#include "http/exchange_deadline.h"

#include "orbisk/http_body.h"

#include <algorithm>

namespace Orbisk {

const Poco::Timespan default_network_timeout(30, 0);

namespace {

// Bytes beyond the largest body the client reads buy no more time.
const std::uint64_t max_counted_bytes = max_body_text_size;

} // namespace

// allowance() reads a zero timeout as the default and counts no more than the body cap.
Exchange_Deadline::Exchange_Deadline(const Poco::Timespan& timeout) : timeout_(timeout) {}

void Exchange_Deadline::add_received(std::size_t bytes)
{
    received_ += bytes;
}

Poco::Timespan Exchange_Deadline::left() const
{
    const Poco::Timespan whole = allowance(timeout_, received_);
    const Poco::Timespan spent(start_.elapsed());
    return spent >= whole ? Poco::Timespan(0) : whole - spent;
}

Poco::Timespan Exchange_Deadline::allowance(const Poco::Timespan& timeout, std::uint64_t received)
{
    const std::uint64_t counted = std::min(max_counted_bytes, received);
    const Poco::Timespan base = timeout > 0 ? timeout : default_network_timeout;
    const auto per_bytes =
        static_cast<Poco::Timespan::TimeDiff>(counted * Poco::Timespan::SECONDS / bytes_per_second);
    return Poco::Timespan(2 * base.totalMicroseconds() + per_bytes);
}

} // namespace Orbisk

#ifndef ORBISK_SRC_DRIVERS_PSIA_CLIENT_H
#define ORBISK_SRC_DRIVERS_PSIA_CLIENT_H

#include "orbisk/device.h"
#include "orbisk/generic_types.h"
#include "orbisk/http_client.h"

#include "psia/http.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <string>

namespace Orbisk {
namespace PSIA {

// The PSIA library's transport over the library's HTTP client: the first request goes without credentials
// and a challenge is answered in its own scheme (Digest or Basic), then reused; redirections are followed;
// the timeout and the cancel event apply to every request. The status is left for the library to judge.
class Client : public ::PSIA::HTTP_Client {
public:
    Client(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const Cancel_Event& cancel);

    std::string host() const override;
    std::uint16_t port() const override;
    std::string user() const override;
    std::string password() const override;

    // An unknown method code throws Poco::InvalidArgumentException "Invalid method" before anything is sent.
    // A body beyond the library's document bound throws Poco::ProtocolException.
    void perform_request(const ::PSIA::HTTP_Request& request, ::PSIA::HTTP_Response& response) override;

    // The status of the last answer, 0 before the first.
    int last_status() const { return last_status_; }

private:
    Orbisk::HTTP_Client http_;
    int last_status_ = 0;
};

} // namespace PSIA
} // namespace Orbisk

#endif

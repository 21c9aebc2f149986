#ifndef ORBISK_SRC_DRIVERS_PSIA_CLIENT_H
#define ORBISK_SRC_DRIVERS_PSIA_CLIENT_H

#include "orbisk/device.h"
#include "orbisk/generic_types.h"
#include "orbisk/http_client.h"

#include "psia/http.h"

#include <Poco/Net/HTTPBasicCredentials.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Orbisk {
namespace PSIA {

// The PSIA library's transport: every request carries Basic credentials made from the user name and the
// password as they stand (empty ones too), and no other scheme is tried; no redirection is followed and no
// cookie kept; the status is left for the library to judge. The requests go through the library's HTTP
// client, one exchange each (HTTP_Client::exchange_once), rather than through a bare session, so that the
// network timeout, the cancel event and the client's deadline of one exchange hold for a PSIA camera too: a
// bare session would wait on a camera that trickles its answer for as long as it keeps sending. That client
// also writes its own "Initializing" and "Finalizing" trace lines when it is made (at the first request, and
// again after a change of host or port) and destroyed; the alternative, a transport of our own, would
// repeat its deadline, its cancellable socket and its refusal of control characters.
class Client : public ::PSIA::HTTP_Client {
public:
    // Host, port, user name and password are set afterwards, through the setters.
    Client(const boost::posix_time::time_duration& timeout, const Cancel_Event& cancel);

    std::string host() const override;
    std::uint16_t port() const override;
    std::string user() const override;
    std::string password() const override;
    void set_host(const std::string& host) override;
    void set_port(std::uint16_t port) override;
    void set_user(const std::string& user) override;
    void set_password(const std::string& password) override;

    // An unknown method code throws Poco::InvalidArgumentException "Invalid method" before anything is sent.
    // A body beyond the library's document bound throws Poco::ProtocolException.
    void perform_request(const ::PSIA::HTTP_Request& request, ::PSIA::HTTP_Response& response) override;

    // The status of the last answer, 0 before the first.
    int last_status() const { return last_status_; }

private:
    // The HTTP client for the current host and port, made anew after either changed.
    Orbisk::HTTP_Client& http_();

    boost::posix_time::time_duration timeout_;
    Cancel_Event cancel_;
    Endpoint endpoint_;
    Poco::Net::HTTPBasicCredentials credentials_;
    std::unique_ptr<Orbisk::HTTP_Client> http_client_;
    int last_status_ = 0;
};

} // namespace PSIA
} // namespace Orbisk

#endif

/*
 * Implements the PSIA library's transport on top of the shared Orbisk::HTTP_Client. The setters
 * store the endpoint and the Basic credentials, and a change of host or port drops the cached HTTP
 * client so that http_ builds a fresh one at the next request. perform_request builds an HTTP/1.0
 * request, signs it with the stored user and password, and sends it in one exchange. It reads the
 * answer into the response, stopping at the library's document bound, and records the status in
 * last_status_.
 */
#include "drivers/psia/client.h"

#include "drivers/psia/log.h"

#include "psia/service.h"

#include "orbisk/http_status.h"

#include <Poco/Exception.h>
#include <Poco/Net/HTTPBasicCredentials.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>

#include <iterator>

namespace Orbisk {
namespace PSIA {

namespace {

// Maps the method code by its position in the array: 0 is DELETE, 1 is GET, 2 is POST and 3 is
// PUT.
const std::string& method_name(int method)
{
    using Poco::Net::HTTPRequest;
    static const std::string names[] = {HTTPRequest::HTTP_DELETE, HTTPRequest::HTTP_GET,
                                        HTTPRequest::HTTP_POST, HTTPRequest::HTTP_PUT};
    // The array holds four names, so a code such as -1 or 4 throws before any request is built.
    if (method < 0 || method >= static_cast<int>(std::size(names)))
        throw Poco::InvalidArgumentException("Invalid method");
    return names[method];
}

// Reads the body up to the bound; a larger one is refused rather than kept.
void read_bounded(std::istream& body, std::stringstream& text)
{
    const std::size_t limit = ::PSIA::Service::max_document_size;
    char buffer[8192];
    std::size_t total = 0;
    // A read that hits the end fails but still sets gcount, so the last short chunk is kept. For a
    // 10000-byte body the first read gives 8192 bytes, the second fails with 1808, and the third
    // gives 0 and ends the loop.
    while (body.read(buffer, sizeof buffer) || body.gcount() > 0) {
        total += static_cast<std::size_t>(body.gcount());
        // The total is checked before the chunk is written, so text never grows past the limit; a
        // body of exactly limit bytes is accepted.
        if (total > limit)
            throw Poco::ProtocolException("Response body too large");
        text.write(buffer, body.gcount());
    }
}

} // namespace

Client::Client(const boost::posix_time::time_duration& timeout, const Cancel_Event& cancel)
    : timeout_(timeout), cancel_(cancel)
{
}

std::string Client::host() const
{
    return endpoint_.host;
}

std::uint16_t Client::port() const
{
    return endpoint_.port;
}

std::string Client::user() const
{
    return credentials_.getUsername();
}

std::string Client::password() const
{
    return credentials_.getPassword();
}

void Client::set_host(const std::string& host)
{
    endpoint_.host = host;
    // The client was built for the old endpoint; the credentials need no such reset because they
    // are applied to each request.
    http_client_.reset();
}

void Client::set_port(std::uint16_t port)
{
    endpoint_.port = port;
    http_client_.reset();
}

void Client::set_user(const std::string& user)
{
    credentials_.setUsername(user);
}

void Client::set_password(const std::string& password)
{
    credentials_.setPassword(password);
}

Orbisk::HTTP_Client& Client::http_()
{
    // The client is built with default Credentials; the Basic header comes from
    // credentials_.authenticate in perform_request.
    if (!http_client_)
        http_client_ = std::make_unique<Orbisk::HTTP_Client>(endpoint_, Credentials(), timeout_, cancel_);
    return *http_client_;
}

void Client::perform_request(const ::PSIA::HTTP_Request& request, ::PSIA::HTTP_Response& response)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    const std::string& method = method_name(request.method);
    Poco::Net::HTTPRequest http_request(method, request.url, Poco::Net::HTTPRequest::HTTP_1_0);
    if (!request.content_type.empty())
        http_request.setContentType(request.content_type);
    const std::string body = request.body.str();
    // Only PUT and POST declare a Content-Length.
    if (method == Poco::Net::HTTPRequest::HTTP_PUT || method == Poco::Net::HTTPRequest::HTTP_POST)
        http_request.setContentLength(static_cast<std::streamsize>(body.size()));
    // The credentials are read at send time, so a set_user or set_password applies to the next
    // request without a new client.
    credentials_.authenticate(http_request);
    log(Log_Level::debug) << prefix << method << ' ' << Escaped{request.url} << ' '
                          << http_request.getVersion() << '\n';
    Poco::Net::HTTPResponse http_response;
    // The writer lambda captures body by reference, which is valid because body outlives this
    // call.
    http_().exchange_once(
        http_request, http_response, [&body](Poco::Net::HTTPRequest&, std::ostream& out) { out << body; },
        [&response](Poco::Net::HTTPResponse&, std::istream& in) { read_bounded(in, response.body); });
    // This line runs only after the exchange returns, so a throwing exchange leaves the previous
    // status in place.
    last_status_ = status_code(http_response);
    response.status = last_status_;
    response.content_type = http_response.getContentType();
    // The camera's version and reason phrase are escaped: a line break in them would end the line and
    // could forge another.
    log(Log_Level::debug) << prefix << Escaped{http_response.getVersion()} << ' ' << last_status_ << ' '
                          << Escaped{http_response.getReason()} << '\n';
}

} // namespace PSIA
} // namespace Orbisk

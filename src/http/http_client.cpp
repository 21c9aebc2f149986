/*
 * Performs HTTP requests to one camera endpoint through a single POCO client session whose socket
 * is an EventStreamSocketImpl, so cancellation and a whole-request deadline apply.
 * perform_request() adds the User-Agent, the remembered authentication and the cookies, then
 * loops: it sends, receives, and follows redirections or answers challenges until a response
 * passes check_response_status_(); that response's body then goes to the caller's reader. Statuses
 * become exceptions, unless exchange() has set caller_judges_status_, which lets a final status
 * through to the caller. exchange_once() sends and receives once, without redirections,
 * authentication or status checks.
 */
#include "orbisk/http_client.h"
#include "orbisk/url_credentials.h"

#include "core/printable_text.h"
#include "http/event_stream_socket_impl.h"
#include "http/http_request_support.h"

#include "orbisk/http_status.h"
#include "orbisk/logging.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>
#include <Poco/URIStreamFactory.h>

#include <algorithm>
#include <memory>

namespace Orbisk {

namespace {

using Poco::Net::HTTPRequest;
using Poco::Net::HTTPResponse;

const int max_redirections = 10;
const int max_receive_retries = 5;

// An error page is short; past this much the connection is dropped rather
// than read (it is never reused anyway).
const std::streamsize max_drained_body = 64 * 1024;

// Also without a cancel event: POCO's plain socket bounds each wait, but
// only this one bounds a whole request (a camera that trickles its answer).
Poco::Net::SocketImpl* make_socket_impl(const boost::shared_ptr<Poco::Event>& cancel)
{
    // Exchange_Scope casts the session's socket to this type, so every client socket must be made
    // here.
    return new EventStreamSocketImpl(cancel);
}

// Holds the client's socket to the deadline of one request while it lives.
class Exchange_Scope {
public:
    // The socket must come from make_socket_impl(), since the cast assumes its impl is an
    // EventStreamSocketImpl.
    Exchange_Scope(Poco::Net::StreamSocket& socket, const Poco::Timespan& timeout)
        : socket_(static_cast<EventStreamSocketImpl&>(*socket.impl()))
    {
        socket_.begin_exchange(timeout);
    }
    ~Exchange_Scope() { socket_.end_exchange(); }
    Exchange_Scope(const Exchange_Scope&) = delete;
    Exchange_Scope& operator=(const Exchange_Scope&) = delete;

private:
    EventStreamSocketImpl& socket_;
};

} // namespace

HTTP_Client::HTTP_Client(const Endpoint& endpoint, const Credentials& credentials,
                         const boost::posix_time::time_duration& timeout,
                         const boost::shared_ptr<Poco::Event>& cancel)
    : socket_(make_socket_impl(cancel)), credentials_(credentials.username, credentials.password),
      session_(socket_)
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    session_.setHost(endpoint.host);
    session_.setPort(endpoint.port);
    // The session's timeout set here is also what Exchange_Scope takes as each request's deadline
    // base.
    set_timeout(timeout);
}

HTTP_Client::~HTTP_Client()
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Finalizing\n";
}

const std::string& HTTP_Client::host() const
{
    return session_.getHost();
}

std::uint16_t HTTP_Client::port() const
{
    return session_.getPort();
}

Credentials HTTP_Client::credentials() const
{
    return Credentials(credentials_.getUsername(), credentials_.getPassword());
}

void HTTP_Client::set_timeout(const boost::posix_time::time_duration& timeout)
{
    // A zero duration gives a zero Timespan, which Exchange_Deadline reads as the 30 s default.
    session_.setTimeout(Poco::Timespan(timeout.total_microseconds()));
}

void HTTP_Client::perform_request(HTTPRequest& request, HTTPResponse& response, const Body_Writer& write_body,
                                  const Body_Reader& read_body)
{
    request.set("User-Agent", user_agent());
    request.setHost(session_.getHost(), session_.getPort());
    // The scheme of credentials the caller put on a request is remembered, so later requests
    // authenticate from the start without a challenge round.
    if (auth_scheme_.empty() && request.hasCredentials()) {
        std::string scheme, information;
        request.getCredentials(scheme, information);
        auth_scheme_ = scheme;
    }
    if (!auth_scheme_.empty()) {
        // Keeps only the scheme; updateAuthInfo() then writes the Authorization from the stored
        // credentials.
        request.setCredentials(auth_scheme_, std::string());
        credentials_.updateAuthInfo(request);
    }
    cookie_jar_.add_to(request);

    // One deadline spans every round of the loop below, redirections and challenges included, and
    // ends when this function returns or throws.
    const Exchange_Scope deadline(socket_, session_.getTimeout());
    int redirections = 0;
    int stale_nonce_answers = 0;
    for (;;) {
        // The body is written again on every round, so the writer must be able to repeat itself.
        std::ostream& request_body = send_request_(request);
        write_body(request, request_body);
        std::istream* response_body = nullptr;
        try {
            response_body = &receive_response_(request, response);
        } catch (const Poco::URIRedirection& redirection) {
            // Example: the eleventh redirection within one call throws.
            if (++redirections > max_redirections)
                throw Poco::ProtocolException("Too many redirections", without_user_info(request.getURI()));
            request.setURI(redirection.uri());
            // A Digest answer covers the URI it was computed for.
            if (request.hasCredentials())
                credentials_.updateAuthInfo(request);
            continue;
        } catch (const Poco::InvalidAccessException&) {
            // With credentials on the request this was a stale nonce.
            if (request.hasCredentials() && ++stale_nonce_answers > max_stale_nonce_answers)
                throw Poco::ProtocolException("Too many stale authentication nonces",
                                              without_user_info(request.getURI()));
            authenticate_(request, response);
            log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Using \"" << auth_scheme_
                                  << "\" auth scheme\n";
            continue;
        }
        // Only the final response's body reaches the reader; bodies of redirections and challenges
        // were drained in receive_once_().
        read_body(response, *response_body);
        throw_network_failure_();
        return;
    }
}

void HTTP_Client::perform_request(HTTPRequest& request, const Body_Writer& write_body,
                                  const Body_Reader& read_body)
{
    HTTPResponse response;
    perform_request(request, response, write_body, read_body);
}

void HTTP_Client::exchange(HTTPRequest& request, HTTPResponse& response, const Body_Writer& write_body,
                           const Body_Reader& read_body)
{
    // The flag is cleared on every exit, so that later perform_request() calls check statuses
    // again.
    caller_judges_status_ = true;
    try {
        perform_request(request, response, write_body, read_body);
    } catch (...) {
        caller_judges_status_ = false;
        throw;
    }
    caller_judges_status_ = false;
}

void HTTP_Client::exchange_once(HTTPRequest& request, HTTPResponse& response, const Body_Writer& write_body,
                                const Body_Reader& read_body)
{
    // Unlike perform_request(), this adds no User-Agent, credentials or cookies and follows no
    // redirection, but it still refuses control characters and runs under the request deadline.
    request.setHost(session_.getHost(), session_.getPort());
    refuse_control_characters_(request);
    const Exchange_Scope deadline(socket_, session_.getTimeout());
    // The request stream goes straight to the writer and the response body straight to the reader,
    // whatever the status.
    write_body(request, session_.sendRequest(request));
    read_body(response, session_.receiveResponse(response));
    throw_network_failure_();
}

void HTTP_Client::get(const std::string& uri, const Body_Reader& read_body)
{
    HTTPRequest request(HTTPRequest::HTTP_GET, uri, HTTPRequest::HTTP_1_0);
    perform_request(
        request, [](HTTPRequest&, std::ostream&) {}, read_body);
}

Poco::URI HTTP_Client::http_uri(const std::string& path_etc, std::uint16_t port) const
{
    // Port 0 means the session's port; rtsp_uri() uses 554 instead.
    return make_uri_("http", path_etc, port != 0 ? port : session_.getPort());
}

Poco::URI HTTP_Client::rtsp_uri(const std::string& path_etc, std::uint16_t port) const
{
    return make_uri_("rtsp", path_etc, port != 0 ? port : 554);
}

Poco::URI HTTP_Client::make_uri_(const std::string& scheme, const std::string& path_etc,
                                 std::uint16_t port) const
{
    Poco::URI uri;
    uri.setScheme(scheme);
    uri.setHost(session_.getHost());
    uri.setPort(port);
    uri.setPathEtc(path_etc);
    const std::string user_info = to_user_info(credentials());
    if (user_info.empty())
        return uri;
    // setUserInfo() would decode the text and toString() write it back
    // unencoded, so a password holding '@' or '/' would move the host; a
    // URI parsed from text keeps its user info as written.
    return Poco::URI(scheme, user_info + '@' + uri.getAuthority(), uri.getPathEtc());
}

void HTTP_Client::refuse_control_characters_(const HTTPRequest& request)
{
    // A line break would let the text end the request line or a header and add headers, or requests, of
    // its own; a caller's method and header fields are checked here, where they go on the wire.
    if (has_control_character(request.getURI()))
        throw Poco::InvalidArgumentException("Request URI holds a control character");
    if (has_control_character(request.getMethod()))
        throw Poco::InvalidArgumentException("Request method holds a control character");
    // Header names and values are checked only for CR, LF and NUL through has_line_break, so a tab
    // in a camera's cookie passes; the URI and method use has_control_character instead.
    for (const auto& field : request) {
        if (has_line_break(field.first) || has_line_break(field.second))
            throw Poco::InvalidArgumentException("Request header field holds a control character");
    }
}

std::ostream& HTTP_Client::send_request_(HTTPRequest& request)
{
    refuse_control_characters_(request);
    log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << request.getMethod() << ' '
                          << without_user_info(request.getURI()) << ' ' << request.getVersion() << '\n';
    return session_.sendRequest(request);
}

std::istream& HTTP_Client::receive_response_(HTTPRequest& request, HTTPResponse& response)
{
    // POCO closes the connection on a malformed response, so every retry
    // fails at once, in whichever way the closed session happens to report.
    // The caller learns what went wrong first: a NoMessageException must
    // stay one, since device creation goes on to the next API on it.
    std::unique_ptr<Poco::Exception> first_failure;
    // retries counts down from max_receive_retries. A malformed response is therefore tried six
    // times in all, the first call and five after resets, before the first failure is rethrown.
    for (int retries = max_receive_retries;; --retries) {
        try {
            return receive_once_(request, response);
        } catch (const Poco::Exception& failure) {
            const bool malformed = dynamic_cast<const Poco::Net::MessageException*>(&failure) != nullptr;
            // A failure that is not a MessageException passes at once, unless a malformed response
            // came before it. In that case the loop goes on, and the caller gets the first
            // failure.
            if (!malformed && !first_failure)
                throw;
            log(Log_Level::warning) << "Illegal session state, error \"" << Escaped{failure.message()}
                                    << "\"\n";
            if (!first_failure)
                first_failure.reset(failure.clone());
            if (retries == 0)
                first_failure->rethrow();
            log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Session state reset, retries " << retries
                                  << '\n';
            session_.reset();
        }
    }
}

std::istream& HTTP_Client::receive_once_(HTTPRequest& request, HTTPResponse& response)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX_OF(this, receive_response_);
    std::istream* body = nullptr;
    try {
        // body is set only once a header was received, so the drain below runs only when there is
        // a body stream to empty.
        body = &session_.receiveResponse(response);
        const int status = status_code(response);
        log(Log_Level::debug) << prefix << Escaped{response.getVersion()} << ' ' << status << ' '
                              << Escaped{response.getReason()} << '\n';
        cookie_jar_.extract_from(response);
        // A redirection, challenge or error status throws here, after the cookies were taken from
        // the response.
        check_response_status_(request, response, status);
        return *body;
    } catch (...) {
        if (body) {
            log(Log_Level::debug) << prefix << "Error, draining response stream\n";
            drain_(*body);
        }
        throw;
    }
}

// Decides which statuses exchange() hands to the caller. Redirections and challenges still to be
// answered go on to check_response_status_(), so perform_request() keeps following them.
bool HTTP_Client::is_final_for_caller_(const HTTPRequest& request, const HTTPResponse& response,
                                       int status) const
{
    switch (status) {
    case HTTPResponse::HTTP_MOVED_PERMANENTLY:
    case HTTPResponse::HTTP_FOUND:
    case HTTPResponse::HTTP_SEE_OTHER:
        return false;
    case HTTPResponse::HTTP_UNAUTHORIZED:
        if (!request.hasCredentials())
            return false;
        try {
            // A 401 on a request with credentials is final unless its preferred challenge says
            // stale.
            return !is_stale(response);
        } catch (const Poco::Exception&) {
            // No challenge to read: the refusal stands.
            return true;
        }
    default:
        return true;
    }
}

void HTTP_Client::check_response_status_(const HTTPRequest& request, const HTTPResponse& response, int status)
{
    // With the flag set, a final status such as 404 returns here without an exception, and the
    // caller reads it from the response.
    if (caller_judges_status_ && is_final_for_caller_(request, response, status))
        return;
    const std::string uri = without_user_info(request.getURI());
    switch (status) {
    case HTTPResponse::HTTP_OK:
    case HTTPResponse::HTTP_ACCEPTED:
    case HTTPResponse::HTTP_NO_CONTENT:
        return;
    case HTTPResponse::HTTP_MOVED_PERMANENTLY:
    case HTTPResponse::HTTP_FOUND:
    case HTTPResponse::HTTP_SEE_OTHER: {
        const std::string& location = response.get("Location");
        log(Log_Level::notice) << "Redirection, URI \"" << uri << "\", location \""
                               << Escaped{without_user_info(location)} << "\"\n";
        // The Location may be relative; it is resolved against the request's URI.
        throw Poco::URIRedirection(resolve_uri(request.getURI(), location));
    }
    case HTTPResponse::HTTP_BAD_REQUEST:
        log(Log_Level::error) << "Bad request, URI \"" << uri << "\"\n";
        throw Poco::InvalidArgumentException("Malformed request", uri);
    case HTTPResponse::HTTP_UNAUTHORIZED:
        // Without credentials on the request this is a first challenge; InvalidAccessException
        // makes perform_request() answer it, as it does a stale nonce.
        if (!request.hasCredentials())
            throw Poco::InvalidAccessException();
        if (is_stale(response)) {
            log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Stale athentication nonce\n";
            throw Poco::InvalidAccessException();
        }
        log(Log_Level::error) << "Unauthorized, URI \"" << uri << "\"\n";
        throw Poco::Net::NotAuthenticatedException("Resource access is unauthorized", uri);
    case HTTPResponse::HTTP_NOT_FOUND:
        log(Log_Level::error) << "Not found, URI \"" << uri << "\"\n";
        throw Poco::NotFoundException("Requested resource isn't present", uri);
    case HTTPResponse::HTTP_CONFLICT:
        log(Log_Level::error) << "Conflict, URI \"" << uri << "\"\n";
        throw Poco::IllegalStateException("Requested action prohibited", uri);
    case HTTPResponse::HTTP_INTERNAL_SERVER_ERROR:
        log(Log_Level::error) << "Internal server error, URI \"" << uri << "\"\n";
        throw Poco::Net::HTTPException("Internal server error", uri);
    case HTTPResponse::HTTP_SERVICE_UNAVAILABLE:
        log(Log_Level::error) << "Service unavailable, URI \"" << uri << "\"\n";
        throw Poco::Net::HTTPException("Service temporarly unavailable", uri);
    default:
        log(Log_Level::error) << "Unexpected response, URI \"" << uri << "\"\n";
        throw Poco::ProtocolException("Unexpected response", uri);
    }
}

void HTTP_Client::authenticate_(HTTPRequest& request, const HTTPResponse& response)
{
    // auth_scheme_ is read back from the request, so later requests of this client start with the
    // scheme that was just answered.
    answer_challenge(credentials_, request, response);
    std::string scheme, information;
    request.getCredentials(scheme, information);
    auth_scheme_ = scheme;
}

void HTTP_Client::drain_(std::istream& body)
{
    // Example: a 10 KiB error page is read to its end, while one past 64 KiB stops short of eof
    // and the session is reset, dropping the connection.
    body.ignore(max_drained_body);
    if (!body.eof())
        session_.reset();
}

void HTTP_Client::throw_network_failure_()
{
    // A failure while the body was read only set the stream's bad bit; the
    // reader cannot tell a cut body from a whole one, so it is raised here.
    if (const Poco::Exception* failure = session_.networkException())
        failure->rethrow();
}

} // namespace Orbisk

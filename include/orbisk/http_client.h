#ifndef ORBISK_HTTP_CLIENT_H
#define ORBISK_HTTP_CLIENT_H

#include "orbisk/generic_types.h"
#include "orbisk/http_body.h"
#include "orbisk/http_cookie_jar.h"
#include "orbisk/request_uri.h"

#include <Poco/Event.h>
#include <Poco/Net/HTTPClientSession.h>
#include <Poco/Net/HTTPCredentials.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/StreamSocket.h>
#include <Poco/URI.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

namespace Orbisk {

// The blocking request-and-response client of one camera, on which the
// drivers' clients are built. Each request opens a new connection (no
// keep-alive). It answers Basic and Digest challenges (Digest when both are
// offered), remembers the scheme for later requests, sends the cookies the
// camera set, follows 301, 302 and 303 on the same session (at most 10 per
// request) and turns the final status into success or one POCO exception:
//
//   200, 202, 204    success, the body reader runs
//   301, 302, 303    followed; Poco::ProtocolException after 10
//   400              Poco::InvalidArgumentException "Malformed request"
//   401              Poco::Net::NotAuthenticatedException
//                    "Resource access is unauthorized" (a stale nonce is
//                    answered again, at most 3 times, then
//                    Poco::ProtocolException)
//   404              Poco::NotFoundException "Requested resource isn't present"
//   409              Poco::IllegalStateException "Requested action prohibited"
//   500              Poco::Net::HTTPException "Internal server error"
//   503              Poco::Net::HTTPException "Service temporarly unavailable"
//   anything else    Poco::ProtocolException "Unexpected response"
//
// each message followed by ": " and the request URI. Network failures come
// from POCO unchanged (Poco::TimeoutException, Poco::Net::NoMessageException,
// the Poco::Net::NetException family); with a cancel event, setting it from
// any thread ends the request within half a second with
// Poco::ApplicationException "Event signalled". The timeout bounds each
// wait; a request as a whole, its body reader included, ends within twice
// the timeout plus one second per 256 KiB received (at most 128 s more), else
// with Poco::TimeoutException "Request deadline passed". Not thread-safe: one
// thread uses a client at a time.
class HTTP_Client {
public:
    HTTP_Client(const Endpoint& endpoint, const Credentials& credentials,
                const boost::posix_time::time_duration& timeout,
                const boost::shared_ptr<Poco::Event>& cancel);
    virtual ~HTTP_Client();
    HTTP_Client(const HTTP_Client&) = delete;
    HTTP_Client& operator=(const HTTP_Client&) = delete;

    const std::string& host() const;
    std::uint16_t port() const;
    Credentials credentials() const;

    // Applies to the connection, each send and each receive of later
    // requests, and to their deadline.
    void set_timeout(const boost::posix_time::time_duration& timeout);

    // Performs the request, changing it in place (headers; the URI when
    // redirected). The writer runs after each send of the header; the reader
    // once, on the final successful response. A caller asks for pre-emptive
    // authentication by setting an Authorization header that holds only a
    // scheme name ("Basic"); the scheme is then used for every request. A
    // request URI holding a control character is refused with
    // Poco::InvalidArgumentException before anything is sent.
    void perform_request(Poco::Net::HTTPRequest& request, Poco::Net::HTTPResponse& response,
                         const Body_Writer& write_body, const Body_Reader& read_body);
    void perform_request(Poco::Net::HTTPRequest& request, const Body_Writer& write_body,
                         const Body_Reader& read_body);

    // The same for a caller that judges the final status itself: redirections
    // are followed and authentication challenges answered as above, but any
    // other final status (a 401 that the credentials did not lift among them)
    // is left in the response, and the reader runs on its body.
    void exchange(Poco::Net::HTTPRequest& request, Poco::Net::HTTPResponse& response,
                  const Body_Writer& write_body, const Body_Reader& read_body);

    // One request and its answer for a caller that speaks to the camera by
    // rules of its own: the client adds the Host header and nothing else
    // (no User-Agent, no cookie, no credentials: the caller sets any
    // Authorization itself), follows no redirection, answers no challenge,
    // keeps no cookie, receives a malformed answer once and logs nothing.
    // Every final status is left in the response and the reader runs on its
    // body. The timeout, the cancel event, the deadline and the refusal of
    // control characters hold as for perform_request.
    void exchange_once(Poco::Net::HTTPRequest& request, Poco::Net::HTTPResponse& response,
                       const Body_Writer& write_body, const Body_Reader& read_body);

    // GET (HTTP/1.0) of a path with optional query, as make_request_uri makes.
    void get(const std::string& uri, const Body_Reader& read_body);

    // "http://user:password@host:port/path?query#fragment" for the drivers'
    // stream URLs; port 0 means the client's port. The user info is
    // percent-encoded (to_user_info), so the text form stays a valid URL
    // whatever the password holds, and getUserInfo() returns it encoded, as
    // for a URI parsed from text; it is left out when the user name is empty.
    Poco::URI http_uri(const std::string& path_etc, std::uint16_t port = 0) const;
    // The same with scheme "rtsp"; port 0 means 554.
    Poco::URI rtsp_uri(const std::string& path_etc, std::uint16_t port = 0) const;

protected:
    // The scheme in use ("Basic", "Digest"), empty until one is learned. A
    // derived client may set it to authenticate from the first request on.
    std::string auth_scheme_;

private:
    // Refuses a request whose method, URI or header fields could end its
    // line or add lines of their own.
    static void refuse_control_characters_(const Poco::Net::HTTPRequest& request);
    std::ostream& send_request_(Poco::Net::HTTPRequest& request);
    std::istream& receive_response_(Poco::Net::HTTPRequest& request, Poco::Net::HTTPResponse& response);
    std::istream& receive_once_(Poco::Net::HTTPRequest& request, Poco::Net::HTTPResponse& response);
    // status: the response's status, read once.
    void check_response_status_(const Poco::Net::HTTPRequest& request,
                                const Poco::Net::HTTPResponse& response, int status);
    // Whether the status is one that exchange() hands to its caller.
    bool is_final_for_caller_(const Poco::Net::HTTPRequest& request, const Poco::Net::HTTPResponse& response,
                              int status) const;
    void authenticate_(Poco::Net::HTTPRequest& request, const Poco::Net::HTTPResponse& response);
    void drain_(std::istream& body);
    void throw_network_failure_();
    Poco::URI make_uri_(const std::string& scheme, const std::string& path_etc, std::uint16_t port) const;

    Poco::Net::StreamSocket socket_;
    Poco::Net::HTTPCredentials credentials_;
    Poco::Net::HTTPClientSession session_;
    HTTP_Cookie_Jar cookie_jar_;
    // Set while exchange() runs.
    bool caller_judges_status_ = false;
};

} // namespace Orbisk

#endif

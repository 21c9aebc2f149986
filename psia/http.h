#ifndef PSIA_HTTP_H
#define PSIA_HTTP_H

#include <cstdint>
#include <sstream>
#include <string>

namespace PSIA {

// One request to a camera: its method (0 DELETE, 1 GET, 2 POST, 3 PUT), its target (a path beginning with
// "/PSIA/"), the media type of the body (empty for none) and the body.
struct HTTP_Request {
    HTTP_Request(int method, const std::string& url, const std::string& content_type,
                 const std::string& body);
    // A GET without a body.
    explicit HTTP_Request(const std::string& url);

    int method;
    std::string url;
    std::string content_type;
    std::stringstream body;
};

// The camera's answer. Made as (200, "", "") before a request, so a transport that fills nothing leaves
// success.
struct HTTP_Response {
    HTTP_Response(int status, const std::string& content_type, const std::string& body);

    // 200, 201 or 204.
    bool succeeded() const;
    // Returns on success; otherwise logs the class of the error and throws it, with an empty message:
    // Bad_Request_Error for 400 and 405, Unauthorized_Error for 401 and 403, Not_Found_Error for 404, Error
    // for every other status.
    void check_status() const;

    int status;
    std::string content_type;
    std::stringstream body;
};

// The transport of every service: the caller's HTTP client, which sends the credentials, applies the
// caller's time limits and reads bodies up to a bound of its own. Whatever it throws (connection refused,
// time-out, malformed answer) passes through the services unchanged.
class HTTP_Client {
public:
    virtual ~HTTP_Client() = default;

    virtual std::string host() const = 0;
    virtual std::uint16_t port() const = 0;
    virtual std::string user() const = 0;
    virtual std::string password() const = 0;
    virtual void set_host(const std::string& host) = 0;
    virtual void set_port(std::uint16_t port) = 0;
    virtual void set_user(const std::string& user) = 0;
    virtual void set_password(const std::string& password) = 0;

    // Sends the request and fills the status, the content type and the body of the response, whatever the
    // status.
    virtual void perform_request(const HTTP_Request& request, HTTP_Response& response) = 0;
};

} // namespace PSIA

#endif

/*
 * Builds the requests and responses that services hand to the transport and turns a failed
 * response status into a typed exception. The constructors seed each body stream with the given
 * text. check_status first asks succeeded(), then maps the status to one of four error classes
 * through fail, which writes an error line with the response's address and the checking function's
 * name before it throws.
 */
#include "psia/http.h"

#include "psia/error.h"
#include "psia/log.h"

namespace PSIA {

// The body string becomes the initial contents of the stringstream, so a reader of the request
// starts at its first byte.
HTTP_Request::HTTP_Request(int method, const std::string& url, const std::string& content_type,
                           const std::string& body)
    : method(method), url(url), content_type(content_type), body(body)
{
}

// Method 1: GET.
HTTP_Request::HTTP_Request(const std::string& url) : HTTP_Request(1, url, std::string(), std::string()) {}

HTTP_Response::HTTP_Response(int status, const std::string& content_type, const std::string& body)
    : status(status), content_type(content_type), body(body)
{
}

bool HTTP_Response::succeeded() const
{
    // Only these three count; 202 or any other 2xx status is treated as a failure.
    return status == 200 || status == 201 || status == 204;
}

namespace {

// Logs for the check, named by its function.
template <class Failure>
[[noreturn]] void fail(const HTTP_Response* response, const ::Orbisk::Function_Name& check,
                       const char* class_name)
{
    ::ONVIF::LogLine(log_level_error, log) << check.scope_name() << '[' << static_cast<const void*>(response)
                                           << "] " << check.qualified() << ": " << class_name;
    // The message is empty on purpose; the class alone carries the category, and the log line
    // holds the context.
    throw Failure(std::string());
}

} // namespace

void HTTP_Response::check_status() const
{
    if (succeeded()) {
        return;
    }
    // No break is needed: fail is noreturn, so no case falls through to the next.
    switch (status) {
    case 400:
    case 405:
        fail<Bad_Request_Error>(this, ORBISK_FUNCTION_NAME, "Bad_Request_Error");
    case 401:
    case 403:
        fail<Unauthorized_Error>(this, ORBISK_FUNCTION_NAME, "Unauthorized_Error");
    case 404:
        fail<Not_Found_Error>(this, ORBISK_FUNCTION_NAME, "Not_Found_Error");
    default:
        fail<Error>(this, ORBISK_FUNCTION_NAME, "Error");
    }
}

} // namespace PSIA

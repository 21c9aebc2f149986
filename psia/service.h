#ifndef PSIA_SERVICE_H
#define PSIA_SERVICE_H

#include "psia/http.h"

#include "orbisk/function_name.h"

#include <memory>
#include <string>
#include <string_view>

struct soap;

namespace PSIA {

// The base of the five services: the shared transport, the service's own XML context and its availability
// probe. A service serves one thread at a time.
class Service {
public:
    Service(const std::shared_ptr<HTTP_Client>& client, const char* class_name, const char* description_path);
    virtual ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Whether a GET of the service's description succeeds; any HTTP status other than success yields false.
    // What the transport throws passes.
    virtual bool supported();
    std::shared_ptr<HTTP_Client>& client();

    // The largest document read: a camera is an untrusted peer, and no PSIA document comes near.
    static constexpr std::size_t max_document_size = 4 * 1024 * 1024;

    // One read or write on the service's context; what the runtime allocates for it is freed when it leaves
    // scope, so a long run of operations does not grow the context.
    class Exchange {
    public:
        Exchange(Service& service, std::string_view function);
        ~Exchange();
        Exchange(const Exchange&) = delete;
        Exchange& operator=(const Exchange&) = delete;

        soap* context() const;
        // Logs the call's text, then "SOAP_OK" when the runtime succeeded; throws Device_Error "Invalid XML
        // document from the camera" when it failed.
        void check(const char* call_text, int result) const;
        // GETs the path (with "/capabilities" appended when asked) and checks its status.
        void get(const std::string& path, bool capabilities, HTTP_Response& response) const;
        // PUTs the body and checks the status; a success whose body is a ResponseStatus reporting a failure
        // throws Error with the camera's status text.
        void put(const std::string& path, const std::string& content_type, const std::string& body) const;

    private:
        Service& service_;
        std::string_view function_;
    };

private:
    struct Private;

    std::shared_ptr<HTTP_Client> client_;
    const char* class_name_;
    std::string description_path_;
    std::unique_ptr<Private> priv_;
};

// Prepares a freshly initialised context for a service: written XML indented, the element namespace
// declared as the default one; the namespace table of xsi, xsd and psia; the document size bound.
void init_soap_context(soap* context);

// An id as one segment of a request path: percent-encoded, so that it can neither add a segment nor reach
// past the request line. An id holding a control character, an empty id and the ids "." and ".." are
// refused with Error: each would name another resource than one of the collection.
std::string path_segment(const std::string& id);

} // namespace PSIA

#endif

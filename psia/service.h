#ifndef PSIA_SERVICE_H
#define PSIA_SERVICE_H

#include "psia/http.h"

#include "orbisk/function_name.h"

#include <memory>
#include <string>

struct soap;

namespace PSIA {

// What a service keeps to itself: its own XML context, never shared between services or handed out.
struct Service_Private;

// The base of the five services: the shared transport. Each service adds its own private part and probes
// its own description. A service serves one thread at a time.
class Service {
public:
    explicit Service(const std::shared_ptr<HTTP_Client>& client);
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Whether a GET of the service's description succeeds; any HTTP status other than success yields false.
    // What the transport throws passes.
    virtual bool supported() = 0;
    virtual std::shared_ptr<HTTP_Client>& client();
    virtual ~Service();

    // The largest document read: a camera is an untrusted peer, and no PSIA document comes near.
    static constexpr std::size_t max_document_size = 4 * 1024 * 1024;

    // One read or write of a service on its context; what the runtime allocates for it is freed when it
    // leaves scope, so a long run of operations does not grow the context. Its lines carry the prefix of
    // the operation: the service's class name, its address and the operation's qualified name.
    class Exchange {
    public:
        Exchange(Service& service, Service_Private& priv, const ::Orbisk::Function_Name& operation);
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
        // throws Error "Camera refused the write, status \"<the camera's status text>\"", the text quoted
        // as a printable excerpt.
        void put(const std::string& path, const std::string& content_type, const std::string& body) const;

    private:
        Service& service_;
        soap* context_;
        ::Orbisk::Function_Name operation_;
    };

protected:
    // The availability probe on a description path: a GET of it, whose status is judged by succeeded()
    // alone.
    bool probe(const std::string& description_path);

private:
    std::shared_ptr<HTTP_Client> client_;
};

// Prepares a freshly initialised context for a service: written XML indented, the element namespace
// declared as the default one; the namespace table of xsi, xsd and psia; the document size bound.
void init_soap_context(soap* context);

// An id as one segment of a request path: percent-encoded, so that it can neither add a segment nor reach
// past the request line. An id holding a control character, an empty id and the ids "." and ".." are
// refused with Error: a write to such a path would reach the collection or its parent instead of one of its
// members.
std::string path_segment(const std::string& id);

// Every byte but the unreserved characters of RFC 3986 as "%XX": the text can then hold no delimiter of a
// URL, neither of its authority nor of its path.
std::string percent_encoded(const std::string& text);

} // namespace PSIA

#endif

#include "psia/service.h"

#include "psia/convert_support.h"
#include "psia/document.h"
#include "psia/error.h"
#include "psia/log.h"

#include "soapH.h"

#include <Poco/URI.h>

#include <sstream>

namespace PSIA {

namespace {

// The namespace table of every service context. On input the schema namespaces of any year are accepted.
const Namespace psia_namespaces[] = {
    {"xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance", nullptr},
    {"xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema", nullptr},
    {"psia", "urn:psialliance-org", nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr}};

// Indented output (0x2000) with the element namespace as the default one (0x8000).
const soap_mode xml_mode = SOAP_XML_INDENT | SOAP_XML_DEFAULTNS;

// Status codes of a ResponseStatus that report a refused write: device busy, device error, invalid
// operation, invalid XML format, invalid XML content.
bool reports_failure(int status_code)
{
    return status_code >= 2 && status_code <= 6;
}

// How much of the camera's status text a refusal quotes: the text reaches the caller's report and log
// lines, and a camera chooses its length.
const std::size_t max_quoted_status = 100;

// The prefix of an operation's lines: the service's class name, its address and the operation's qualified
// name.
std::string operation_prefix(const Service& service, const ::Orbisk::Function_Name& operation)
{
    std::ostringstream prefix;
    prefix << operation.scope_name() << '[' << static_cast<const void*>(&service) << "] "
           << operation.qualified() << ": ";
    return prefix.str();
}

} // namespace

void init_soap_context(soap* context)
{
    soap_set_imode(context, xml_mode);
    soap_set_omode(context, xml_mode);
    soap_set_namespaces(context, psia_namespaces);
    context->recv_maxlength = Service::max_document_size;
}

std::string percent_encoded(const std::string& text)
{
    std::string encoded;
    // Every character but the unreserved ones of RFC 3986.
    Poco::URI::encode(text, ":/?#[]@!$&'()*+,;=", encoded);
    return encoded;
}

std::string path_segment(const std::string& id)
{
    for (const char c : id) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            throw Error("Id holds a control character");
        }
    }
    // Percent-encoding leaves these as they are, and in a path they name the collection or its parent.
    if (id.empty() || id == "." || id == "..") {
        throw Error("Invalid id \"" + id + '"');
    }
    return percent_encoded(id);
}

Service::Service(const std::shared_ptr<HTTP_Client>& client) : client_(client) {}

Service::~Service() = default;

std::shared_ptr<HTTP_Client>& Service::client()
{
    return client_;
}

bool Service::probe(const std::string& description_path)
{
    const HTTP_Request request(description_path);
    HTTP_Response response(200, "", "");
    client_->perform_request(request, response);
    return response.succeeded();
}

Service::Exchange::Exchange(Service& service, Service_Private& priv, const ::Orbisk::Function_Name& operation)
    : service_(service), context_(&priv.soap_), operation_(operation)
{
}

Service::Exchange::~Exchange()
{
    soap_destroy(context_);
    soap_end(context_);
    context_->is = nullptr;
    context_->os = nullptr;
}

soap* Service::Exchange::context() const
{
    return context_;
}

void Service::Exchange::check(const char* call_text, int result) const
{
    ::ONVIF::LogLine(log_level_trace, log) << operation_prefix(service_, operation_) << call_text;
    if (result != SOAP_OK) {
        throw Device_Error("Invalid XML document from the camera");
    }
    ::ONVIF::LogLine(log_level_trace, log) << operation_prefix(service_, operation_) << "SOAP_OK";
}

void Service::Exchange::get(const std::string& path, bool capabilities, HTTP_Response& response) const
{
    HTTP_Request request(path);
    if (capabilities) {
        request.url += "/capabilities";
    }
    service_.client()->perform_request(request, response);
    response.check_status();
}

void Service::Exchange::put(const std::string& path, const std::string& content_type,
                            const std::string& body) const
{
    const HTTP_Request request(3, path, content_type, body); // PUT
    HTTP_Response response(200, "", "");
    service_.client()->perform_request(request, response);
    response.check_status();
    // A camera may answer a write it refused with a success status and a ResponseStatus document that
    // reports the failure; taking the status alone would report that refusal as success. Any other
    // answer, or none that reads, is the success that the status says.
    if (response.body.rdbuf()->in_avail() <= 0) {
        return;
    }
    soap* context = this->context();
    _psia__ResponseStatus status;
    soap_default__psia__ResponseStatus(context, &status);
    if (!read_element(context, response.body, &status, "psia:ResponseStatus",
                      soap_get__psia__ResponseStatus) ||
        !status.statusCode) {
        return;
    }
    int code = 0;
    convert_integer(code, status.statusCode->c_str());
    if (reports_failure(code)) {
        const std::string text =
            status.statusString ? *status.statusString : "Status code " + *status.statusCode;
        // Quoted as a short printable excerpt: the whole text, as the camera wrote it, would carry its
        // line breaks and its length into the caller's report.
        const std::string message = "Camera refused the write, status \"" +
                                    ::ONVIF::EscapeForLog(text.substr(0, max_quoted_status)) + '"';
        ::ONVIF::LogLine(log_level_error, log) << operation_prefix(service_, operation_) << message;
        throw Error(message);
    }
}

} // namespace PSIA

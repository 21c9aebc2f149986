#include "psia/service.h"

#include "psia/convert_support.h"
#include "psia/document.h"
#include "psia/error.h"
#include "psia/log.h"

#include "soapH.h"

#include <Poco/URI.h>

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

} // namespace

// The context's own constructor initialises it and its destructor deletes what was allocated in it and
// ends it.
struct Service::Private {
    Private() { init_soap_context(&soap_); }

    soap soap_;
};

void init_soap_context(soap* context)
{
    soap_set_imode(context, xml_mode);
    soap_set_omode(context, xml_mode);
    soap_set_namespaces(context, psia_namespaces);
    context->recv_maxlength = Service::max_document_size;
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
    std::string encoded;
    // Every character but the unreserved ones of RFC 3986.
    Poco::URI::encode(id, ":/?#[]@!$&'()*+,;=", encoded);
    return encoded;
}

Service::Service(const std::shared_ptr<HTTP_Client>& client, const char* class_name,
                 const char* description_path)
    : client_(client), class_name_(class_name), description_path_(description_path),
      priv_(std::make_unique<Private>())
{
}

Service::~Service() = default;

bool Service::supported()
{
    const HTTP_Request request(description_path_);
    HTTP_Response response(200, "", "");
    client_->perform_request(request, response);
    return response.succeeded();
}

std::shared_ptr<HTTP_Client>& Service::client()
{
    return client_;
}

Service::Exchange::Exchange(Service& service, std::string_view function)
    : service_(service), function_(function)
{
}

Service::Exchange::~Exchange()
{
    soap* context = &service_.priv_->soap_;
    soap_destroy(context);
    soap_end(context);
    context->is = nullptr;
    context->os = nullptr;
}

soap* Service::Exchange::context() const
{
    return &service_.priv_->soap_;
}

void Service::Exchange::check(const char* call_text, int result) const
{
    ::ONVIF::LogLine(log_level_trace, log)
        << service_.class_name_ << '[' << static_cast<const void*>(&service_) << "] " << function_ << ": "
        << call_text;
    if (result != SOAP_OK) {
        throw Device_Error("Invalid XML document from the camera");
    }
    ::ONVIF::LogLine(log_level_trace, log)
        << service_.class_name_ << '[' << static_cast<const void*>(&service_) << "] " << function_
        << ": SOAP_OK";
}

void Service::Exchange::get(const std::string& path, bool capabilities, HTTP_Response& response) const
{
    HTTP_Request request(path);
    if (capabilities) {
        request.url += "/capabilities";
    }
    service_.client_->perform_request(request, response);
    response.check_status();
}

void Service::Exchange::put(const std::string& path, const std::string& content_type,
                            const std::string& body) const
{
    const HTTP_Request request(HTTP_Request::PUT, path, content_type, body);
    HTTP_Response response(200, "", "");
    service_.client_->perform_request(request, response);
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
    convert_integer(code, *status.statusCode);
    if (reports_failure(code)) {
        const std::string text =
            status.statusString ? *status.statusString : "Status code " + *status.statusCode;
        PSIA_LOG(log_level_error, function_)
            << "Camera refused the write, status \"" << ::ONVIF::EscapeForLog(text) << '"';
        throw Error(text);
    }
}

} // namespace PSIA

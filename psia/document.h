#ifndef PSIA_DOCUMENT_H
#define PSIA_DOCUMENT_H

// Reading and writing one document on a service's context, for the services' operations. It includes the
// generated serializers' declarations.

#include "psia/convert.h"
#include "psia/service.h"

#include "soapH.h"

#include <istream>
#include <sstream>
#include <string>

namespace PSIA {

// The context's own constructor initialises it and its destructor deletes what was allocated in it and
// ends it.
struct Service_Private {
    Service_Private() { init_soap_context(&soap_); }

    soap soap_;
};

// Reads the document into the element, which the caller has set to its defaults. False when the document
// does not parse or its root is not the tag; entities are not expanded and unknown children are skipped.
template <class Element>
bool read_element(soap* context, std::istream& body, Element* element, const char* tag,
                  Element* (*get)(soap*, Element*, const char*, const char*))
{
    context->is = &body;
    const bool read = soap_begin_recv(context) == SOAP_OK && get(context, element, tag, nullptr) != nullptr &&
                      soap_end_recv(context) == SOAP_OK;
    context->is = nullptr;
    return read;
}

template <class Result, class Element>
Result read_document(const Service::Exchange& exchange, std::istream& body, const char* tag,
                     Element* (*get)(soap*, Element*, const char*, const char*),
                     void (*set_default)(soap*, Element*), const char* call_text)
{
    soap* context = exchange.context();
    Element element;
    set_default(context, &element);
    const bool read = read_element(context, body, &element, tag, get);
    exchange.check(call_text,
                   read ? SOAP_OK : (context->error != SOAP_OK ? context->error : SOAP_SYNTAX_ERROR));
    Result result;
    convert(result, &element);
    return result;
}

template <class Element, class Record>
std::string write_document(const Service::Exchange& exchange, const Record& record, const char* tag,
                           void (*set_default)(soap*, Element*), void (*serialize)(soap*, const Element*),
                           int (*put)(soap*, const Element*, const char*, const char*), const char* call_text)
{
    soap* context = exchange.context();
    Element element;
    set_default(context, &element);
    convert(context, &element, record);
    std::ostringstream body;
    context->os = &body;
    serialize(context, &element);
    int result = soap_begin_send(context);
    if (result == SOAP_OK) {
        result = put(context, &element, tag, nullptr);
    }
    if (result == SOAP_OK) {
        result = soap_end_send(context);
    }
    context->os = nullptr;
    exchange.check(call_text, result);
    return body.str();
}

} // namespace PSIA

// The read and write of an element, named as in the service operations' log lines.
#define PSIA_READ_DOCUMENT(Result, exchange, body, Element)                                                  \
    ::PSIA::read_document<Result>(exchange, body, "psia:" #Element, soap_get__psia__##Element,               \
                                  soap_default__psia__##Element,                                             \
                                  "soap_read__psia__" #Element "((&priv_->soap_), &res_data)")
#define PSIA_WRITE_DOCUMENT(exchange, record, Element)                                                       \
    ::PSIA::write_document<_psia__##Element>(                                                                \
        exchange, record, "psia:" #Element, soap_default__psia__##Element, soap_serialize__psia__##Element,  \
        soap_put__psia__##Element, "soap_write__psia__" #Element "((&priv_->soap_), &req_data)")

#endif

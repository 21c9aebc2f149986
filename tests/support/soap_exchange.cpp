#include "soap_exchange.h"

#include "stdsoap2.h"

#include <vector>

namespace test_support {

namespace {

// Any valid socket number will do: nothing is read from or written to it, since the context's streams are
// set, and the close hook below keeps the runtime from closing a descriptor it does not own.
SOAP_SOCKET no_connection(soap*, const char*, const char*, int)
{
    return 1000;
}

int no_close(soap*)
{
    return SOAP_OK;
}

} // namespace

Soap_Exchange::Soap_Exchange(soap* context) : context_(context)
{
    context_->fopen = no_connection;
    context_->fclose = no_close;
    context_->os = &sent_;
}

void Soap_Exchange::answer(const std::string& http_response)
{
    answer_.clear();
    answer_.str(http_response);
    context_->is = &answer_;
}

std::string http_response(const std::string& status_line, const std::string& headers, const std::string& body)
{
    return status_line + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
           body;
}

std::string soap12_response(const std::string& body, int status)
{
    const std::string envelope = soap12_envelope(body);
    const std::string status_line = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error");
    return http_response(status_line, "Content-Type: application/soap+xml; charset=utf-8\r\n", envelope);
}

std::vector<std::string> element_texts(const std::string& xml, const std::string& name)
{
    std::vector<std::string> texts;
    const std::string open = "<" + name;
    const std::string close = "</" + name + ">";
    for (std::string::size_type at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
        const std::string::size_type after_name = at + open.size();
        const std::string::size_type end_of_tag = xml.find('>', after_name);
        const char next = after_name < xml.size() ? xml[after_name] : '\0';
        if (end_of_tag == std::string::npos || (next != '>' && next != '/' && next != ' ')) {
            continue;
        }
        if (xml[end_of_tag - 1] == '/') {
            // An empty element in its short form.
            texts.emplace_back();
            continue;
        }
        const std::string::size_type end_of_text = xml.find(close, end_of_tag);
        if (end_of_text != std::string::npos) {
            texts.push_back(xml.substr(end_of_tag + 1, end_of_text - end_of_tag - 1));
        }
    }
    return texts;
}

} // namespace test_support

#ifndef OBK_TESTS_SOAP_EXCHANGE_H
#define OBK_TESTS_SOAP_EXCHANGE_H

#include "soap12_envelope.h"

#include <sstream>
#include <string>
#include <vector>

struct soap;

namespace test_support {

// Runs a SOAP context without a network: the runtime "connects" to nothing and writes its requests, HTTP
// header included, into a buffer; answers are read from canned HTTP text.
class Soap_Exchange {
public:
    explicit Soap_Exchange(soap* context);
    Soap_Exchange(const Soap_Exchange&) = delete;
    Soap_Exchange& operator=(const Soap_Exchange&) = delete;

    // Everything the context has written so far.
    std::string sent() const { return sent_.str(); }
    // The next receive on the context reads this text (an HTTP response).
    void answer(const std::string& http_response);

private:
    soap* context_;
    std::ostringstream sent_;
    std::istringstream answer_;
};

// An HTTP response carrying soap12_envelope(body).
std::string soap12_response(const std::string& body, int status = 200);

// An HTTP response with the given status line, extra header lines and body, sent as is.
std::string http_response(const std::string& status_line, const std::string& headers,
                          const std::string& body);

// The text of every element with this qualified name, in order, such as "wsse:Nonce".
std::vector<std::string> element_texts(const std::string& xml, const std::string& name);

} // namespace test_support

#endif

/*
 * Builds a SOAP 1.2 envelope for canned test replies: an XML declaration, then an Envelope start
 * tag declaring the prefixes, then a Body around the given text.
 */
#include "soap12_envelope.h"

namespace test_support {

std::string soap12_envelope(const std::string& body)
{
    // The body goes in verbatim with no escaping, so it must already be XML that uses only the
    // declared prefixes.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\""
           " xmlns:tt=\"http://www.onvif.org/ver10/schema\""
           " xmlns:ter=\"http://www.onvif.org/ver10/error\""
           " xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\""
           " xmlns:trt=\"http://www.onvif.org/ver10/media/wsdl\""
           " xmlns:tptz=\"http://www.onvif.org/ver20/ptz/wsdl\""
           " xmlns:tptz10=\"http://www.onvif.org/ver10/ptz/wsdl\""
           " xmlns:timg=\"http://www.onvif.org/ver20/imaging/wsdl\""
           " xmlns:timg10=\"http://www.onvif.org/ver10/imaging/wsdl\">"
           "<env:Body>" +
           body + "</env:Body></env:Envelope>";
}

} // namespace test_support

#ifndef ONVIF_CHECK_ERROR_H
#define ONVIF_CHECK_ERROR_H

struct soap;

namespace ONVIF {

// Checks the result of a SOAP call (or of a plugin registration) made on the context: returns 0 when the
// result is 0 and otherwise throws the Error subclass that matches the transport failure or the SOAP fault
// that the runtime left in the context.
int CheckError(soap* soap, int result);

} // namespace ONVIF

#endif

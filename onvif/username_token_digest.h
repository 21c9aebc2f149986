#ifndef ONVIF_USERNAME_TOKEN_DIGEST_H
#define ONVIF_USERNAME_TOKEN_DIGEST_H

struct soap;

namespace ONVIF {

// Puts a WS-Security UsernameToken with a password digest (UsernameToken Profile 1.0) into the context's SOAP
// header, replacing any token that it holds, so that the next request carries exactly one fresh token.
// The creation time is the local clock moved by clock_offset seconds, so that a camera whose clock differs
// from ours accepts the token; the nonce is 20 fresh bytes. The wsu:Id attribute is left out when id is
// null. Returns 0, or the runtime's error when the header cannot be allocated.
int soap_wsse_add_UsernameTokenDigest(soap* soap, const char* id, const char* username, const char* password,
                                      int clock_offset);

} // namespace ONVIF

#endif

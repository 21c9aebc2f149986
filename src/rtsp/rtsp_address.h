#ifndef ORBISK_RTSP_ADDRESS_H
#define ORBISK_RTSP_ADDRESS_H

#include <string>

namespace Orbisk {

// Why a session does not take the address, empty when it does. Cameras and
// scripts name the address, scheme included, and the engine would follow it
// as it is:
// - a control character (CR, LF, NUL, TAB, DEL, ...) would go into the
//   request line, where a line break ends the request and starts headers
//   and requests of the address's own; so would one in the user name, which
//   a Digest answer quotes as it is;
// - the transports stay the ones whose server messages the sessions bound
//   as they are read (rtsp, rtspu, rtspt and, with TLS, rtsps, rtspsu,
//   rtspst, the scheme in any case). RTSP tunnelled over HTTP (rtsph,
//   rtspsh) reads the server through an HTTP exchange that no bound covers,
//   and a description carried in the address (rtsp-sdp) opens connections
//   to the addresses it names itself; these and every other scheme are
//   refused.
// The text never quotes the address: it may hold a password.
std::string refusal_of_rtsp_address(const std::string& url);

// Why the engine may not go on to an address that a server named in a
// redirect, empty when it may: the same rule for control characters, in the
// address and in the user name as the engine itself decodes it, since the
// engine writes both into its requests to the new server. The scheme is not
// looked at: on a redirect the engine keeps the transport of the address it
// was given, and with it the bound on the server's messages.
std::string refusal_of_redirect_address(const std::string& url);

// A text as a log line may show it: every address in it without user
// information, as either reading takes it. The engine ends an authority at
// the first '/' or '?' only, so that to it a '#' before the '@' is part of
// the user information; an authority that no '/' or '?' ends runs to the end
// of the text, which may then lose more than the user information but never
// keeps a password. Takes time linear in the text.
std::string text_without_user_info(const std::string& text);

} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_HTTP_REQUEST_SUPPORT_H
#define ORBISK_SRC_HTTP_REQUEST_SUPPORT_H

// What the request-and-response client and the media sessions share in
// building and authenticating their HTTP requests.

#include <Poco/Net/HTTPCredentials.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>

#include <string>

namespace Orbisk {

// "Orbisk v81.3.16".
const std::string& user_agent();

// A CR, LF or NUL in a header field would end the field and add fields of its own. A tab or another
// control character stays: a field value may hold a tab, and a camera's cookie goes back as it came.
bool has_line_break(const std::string& text);

// The challenge to answer: Digest when offered, else Basic, else none. POCO
// would answer whichever comes first, which lets a camera (or anyone on the
// path) downgrade us to sending the password in clear.
const std::string* preferred_challenge(const Poco::Net::HTTPResponse& response);

// Sets the request's Authorization from the credentials for the preferred
// challenge; leaves the request alone when there is none. POCO's parsing
// exceptions pass.
void answer_challenge(Poco::Net::HTTPCredentials& credentials, Poco::Net::HTTPRequest& request,
                      const Poco::Net::HTTPResponse& response);

// How many stale-nonce answers in a row are answered again before giving up
// on a camera that never accepts its own nonces.
const int max_stale_nonce_answers = 3;

// Whether the challenge to answer says that our nonce has expired (a right
// password, to be sent again with the fresh nonce).
bool is_stale(const Poco::Net::HTTPResponse& response);

} // namespace Orbisk

#endif

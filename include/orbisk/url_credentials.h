#ifndef ORBISK_URL_CREDENTIALS_H
#define ORBISK_URL_CREDENTIALS_H

#include <string>

namespace Orbisk {

// Takes the user-info out of a URL's authority (the text between "://" and
// the first '/', '?' or '#'), so that the URL can be handed to a network
// engine and to log lines without the secret. The user-info ends at the
// authority's last '@' (a password may hold '@'); the user name is the text
// before its first ':' and the password the rest (empty without a ':'); both
// are percent-decoded. An '@' outside the authority, as in a path, is left
// alone. Returns whether user-info was found; the outputs are untouched
// otherwise.
bool extract_credentials(std::string& url, std::string& user, std::string& password);

// A URL as a log line or an error message may show it: without the
// user-info of its authority.
std::string without_user_info(const std::string& url);

// The user-info of the URL's authority as it is written (still
// percent-encoded), without its '@'; empty when there is none.
std::string user_info_of(const std::string& url);

} // namespace Orbisk

#endif

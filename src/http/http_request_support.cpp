/*
 * Helpers shared by the HTTP client and the media sessions: the User-Agent text, a check for
 * characters that would break a header line, the choice of which WWW-Authenticate challenge to
 * answer, the answer itself, and the reading of its stale flag.
 */
#include "http/http_request_support.h"

#include "orbisk/version.h"

#include <Poco/Net/HTTPAuthenticationParams.h>
#include <Poco/Net/HTTPCredentials.h>
#include <Poco/String.h>

namespace Orbisk {

const std::string& user_agent()
{
    static const std::string value = std::string("Orbisk v") + version;
    return value;
}

bool has_line_break(const std::string& text)
{
    // The length 3 keeps the NUL in the set; a plain literal would end at it.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

const std::string* preferred_challenge(const Poco::Net::HTTPResponse& response)
{
    const std::string& header = Poco::Net::HTTPAuthenticationParams::WWW_AUTHENTICATE;
    const std::string* basic = nullptr;
    // Walks every WWW-Authenticate header, matching the name without case. The first Digest wins
    // at once; otherwise the first Basic is kept.
    for (auto it = response.find(header); it != response.end() && Poco::icompare(it->first, header) == 0;
         ++it) {
        if (Poco::Net::HTTPCredentials::isDigestCredentials(it->second))
            return &it->second;
        if (!basic && Poco::Net::HTTPCredentials::isBasicCredentials(it->second))
            basic = &it->second;
    }
    return basic;
}

void answer_challenge(Poco::Net::HTTPCredentials& credentials, Poco::Net::HTTPRequest& request,
                      const Poco::Net::HTTPResponse& response)
{
    const std::string* challenge = preferred_challenge(response);
    if (!challenge)
        return;
    // POCO answers the first challenge it is shown: show it only ours.
    Poco::Net::HTTPResponse offered;
    offered.add(Poco::Net::HTTPAuthenticationParams::WWW_AUTHENTICATE, *challenge);
    credentials.authenticate(request, offered);
}

bool is_stale(const Poco::Net::HTTPResponse& response)
{
    const std::string* challenge = preferred_challenge(response);
    // Without a challenge POCO's parser raises the exception that reports it.
    if (!challenge)
        return Poco::icompare(Poco::Net::HTTPAuthenticationParams(response).get("stale", "FALSE"), "TRUE") ==
               0;
    // The parameters follow the scheme name and a space; a challenge with no space yields no
    // parameters, so stale reads as FALSE.
    const std::string::size_type blank = challenge->find(' ');
    const Poco::Net::HTTPAuthenticationParams params(
        blank == std::string::npos ? std::string() : challenge->substr(blank + 1));
    return Poco::icompare(params.get("stale", "FALSE"), "TRUE") == 0;
}

} // namespace Orbisk

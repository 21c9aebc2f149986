#include "orbisk/http_status.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace Orbisk {

int status_code(const Poco::Net::HTTPResponse& response)
{
    // POCO writes its status line with the code as an int: "<version> <code> <reason>".
    std::ostringstream head;
    response.write(head);
    const std::string text = head.str();
    const std::string::size_type blank = text.find(' ');
    if (blank == std::string::npos)
        return 0;
    return static_cast<int>(std::strtol(text.c_str() + blank + 1, nullptr, 10));
}

} // namespace Orbisk

#include "drivers/cgi/identification.h"

#include <Poco/Exception.h>

namespace Orbisk {
namespace CGI {

void identify(const std::string& message, const boost::function<bool()>& accepts)
{
    bool accepted = false;
    try {
        accepted = accepts();
    } catch (const Poco::NotFoundException&) {
    }
    if (!accepted)
        throw Poco::ProtocolException(message);
}

} // namespace CGI
} // namespace Orbisk

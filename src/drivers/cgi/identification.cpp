/*
 * Decides whether a camera belongs to a vendor's family. identify turns a rejecting or unreadable
 * test into a ProtocolException, and has_brand compares two brand properties without regard to
 * case.
 */
#include "drivers/cgi/identification.h"

#include "orbisk/text.h"

#include <Poco/Exception.h>

namespace Orbisk {
namespace CGI {

void identify(const std::string& message, const boost::function<bool()>& accepts)
{
    bool accepted = false;
    try {
        // A NotFoundException thrown by the test leaves accepted false.
        accepted = accepts();
    } catch (const Poco::NotFoundException&) {
    }
    if (!accepted)
        throw Poco::ProtocolException(message);
}

bool has_brand(const Property_List& properties, const std::string& brand, const std::string& product_type)
{
    return iequals(properties.get("Brand.Brand", ""), brand) &&
           iequals(properties.get("Brand.ProdType", ""), product_type);
}

} // namespace CGI
} // namespace Orbisk

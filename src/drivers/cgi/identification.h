#ifndef ORBISK_SRC_DRIVERS_CGI_IDENTIFICATION_H
#define ORBISK_SRC_DRIVERS_CGI_IDENTIFICATION_H

#include "orbisk/generic_types.h"

#include <boost/function.hpp>

#include <string>

namespace Orbisk {
namespace CGI {

// Runs a vendor's recognition test. A camera it does not accept, or one that lacks what the test reads
// (Poco::NotFoundException: no parameter CGI, a missing property), is of another family:
// Poco::ProtocolException with the vendor's message, so that the device manager tries the next API. Every
// other exception (authentication, network, server failures) passes unchanged.
void identify(const std::string& message, const boost::function<bool()>& accepts);

// "Brand.Brand" and "Brand.ProdType" are the brand and product type, compared without regard to case; a
// missing one is no match.
bool has_brand(const Property_List& properties, const std::string& brand, const std::string& product_type);

} // namespace CGI
} // namespace Orbisk

#endif

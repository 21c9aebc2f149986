#ifndef ORBISK_SRC_DRIVERS_TRUEN_PTZ_PROTOCOLS_H
#define ORBISK_SRC_DRIVERS_TRUEN_PTZ_PROTOCOLS_H

#include <string>

namespace Orbisk {
namespace Truen {

// The name of the PTZ head's protocol that the camera numbers value (1 to 37); "Unknown" for any other.
std::string ptz_protocol_name(int value);

} // namespace Truen
} // namespace Orbisk

#endif

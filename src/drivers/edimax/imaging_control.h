#ifndef ORBISK_SRC_DRIVERS_EDIMAX_IMAGING_CONTROL_H
#define ORBISK_SRC_DRIVERS_EDIMAX_IMAGING_CONTROL_H

#include "drivers/cgi/group_imaging_control.h"
#include "drivers/edimax/client.h"

#include <boost/shared_ptr.hpp>

namespace Orbisk {
namespace Edimax {

// Brightness (0 to 120 in tens), color saturation (0 to 88 in eights) and sharpness (0 to 7) of the one
// video source "0" on the 0-to-1 scale; the camera has no contrast.
class Imaging_Control : public CGI::Group_Imaging_Control {
public:
    explicit Imaging_Control(const boost::shared_ptr<Client>& client);
};

} // namespace Edimax
} // namespace Orbisk

#endif

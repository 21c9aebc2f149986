#ifndef ORBISK_SRC_DRIVERS_TRENDNET_IMAGING_CONTROL_H
#define ORBISK_SRC_DRIVERS_TRENDNET_IMAGING_CONTROL_H

#include "drivers/cgi/group_imaging_control.h"
#include "drivers/trendnet/client.h"

#include <boost/shared_ptr.hpp>

namespace Orbisk {
namespace TRENDnet {

// Brightness, color saturation and contrast of the sensor of the one video source "0", its 0 to 100 on
// the 0-to-1 scale.
class Imaging_Control : public CGI::Group_Imaging_Control {
public:
    explicit Imaging_Control(const boost::shared_ptr<Client>& client);
};

} // namespace TRENDnet
} // namespace Orbisk

#endif

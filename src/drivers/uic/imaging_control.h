#ifndef ORBISK_SRC_DRIVERS_UIC_IMAGING_CONTROL_H
#define ORBISK_SRC_DRIVERS_UIC_IMAGING_CONTROL_H

#include "drivers/cgi/group_imaging_control.h"
#include "drivers/uic/client.h"

#include <boost/shared_ptr.hpp>

namespace Orbisk {
namespace UIC {

// Brightness, color saturation and contrast of the one video source "0", the sensor's 0 to 100 on the
// 0-to-1 scale. A camera that refuses the sensor parameters (401) gives settings without values.
class Imaging_Control : public CGI::Group_Imaging_Control {
public:
    explicit Imaging_Control(const boost::shared_ptr<Client>& client);

private:
    void read_group_(Property_List& parameters) override;
};

} // namespace UIC
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_HUNT_IMAGING_CONTROL_H
#define ORBISK_SRC_DRIVERS_HUNT_IMAGING_CONTROL_H

#include "drivers/hunt/client.h"

#include "orbisk/imaging_control.h"

#include <boost/shared_ptr.hpp>

namespace Orbisk {
namespace Hunt {

// Brightness, saturation, sharpness and contrast, each 0 to 32 on the camera, read and written only with
// administrator rights (without them reads give no value and writes send nothing). Any source is taken as
// the camera's one.
class Imaging_Control : public Orbisk::Imaging_Control {
public:
    explicit Imaging_Control(const boost::shared_ptr<Client>& client);

    // A value the camera reports as -1 (unsupported), or not as an integer, stays absent; a camera without
    // the resource gives no values.
    Imaging_Settings imaging_settings(const Video_Source& video) override;
    // The values present, in one request; none present sends nothing. A camera without the resource
    // ignores it.
    void set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings) override;

private:
    boost::shared_ptr<Client> client_;
};

} // namespace Hunt
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_EDIMAX_IMAGING_CONTROL_H
#define ORBISK_SRC_DRIVERS_EDIMAX_IMAGING_CONTROL_H

#include "drivers/edimax/client.h"

#include "orbisk/imaging_control.h"

#include <boost/shared_ptr.hpp>

namespace Orbisk {
namespace Edimax {

// Brightness (0 to 120 in tens), color saturation (0 to 88 in eights) and sharpness (0 to 7) of the one
// video source "0" on the 0-to-1 scale; the camera has no contrast.
class Imaging_Control : public Orbisk::Imaging_Control {
public:
    explicit Imaging_Control(const boost::shared_ptr<Client>& client);

    Imaging_Settings imaging_settings(const Video_Source& video) override;
    // Nothing is sent when no value is present.
    void set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings) override;

private:
    boost::shared_ptr<Client> client_;
};

} // namespace Edimax
} // namespace Orbisk

#endif

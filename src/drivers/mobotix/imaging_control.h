#ifndef ORBISK_SRC_DRIVERS_MOBOTIX_IMAGING_CONTROL_H
#define ORBISK_SRC_DRIVERS_MOBOTIX_IMAGING_CONTROL_H

#include "drivers/mobotix/client.h"

#include "orbisk/imaging_control.h"

#include <boost/shared_ptr.hpp>

namespace Orbisk {
namespace MOBOTIX {

// Brightness and color saturation (-10 to 10) and sharpness (0 to 10) of the section "imagecontrol", for
// the one video source "0".
class Imaging_Control : public Orbisk::Imaging_Control {
public:
    explicit Imaging_Control(const boost::shared_ptr<Client>& client);

    Imaging_Settings imaging_settings(const Video_Source& video) override;
    // One request per value present, none when no value is.
    void set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings) override;

private:
    boost::shared_ptr<Client> client_;
};

} // namespace MOBOTIX
} // namespace Orbisk

#endif

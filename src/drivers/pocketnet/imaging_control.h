#ifndef ORBISK_SRC_DRIVERS_POCKETNET_IMAGING_CONTROL_H
#define ORBISK_SRC_DRIVERS_POCKETNET_IMAGING_CONTROL_H

#include "drivers/pocketnet/client.h"

#include "orbisk/imaging_control.h"

#include <boost/shared_ptr.hpp>

namespace Orbisk {
namespace PocketNet {

// Brightness, color saturation, sharpness and contrast of the one video source "0", the sensor's 0 to 100
// on the 0-to-1 scale.
class Imaging_Control : public Orbisk::Imaging_Control {
public:
    explicit Imaging_Control(const boost::shared_ptr<Client>& client);

    // The sensor's values may carry decimals, which are dropped.
    Imaging_Settings imaging_settings(const Video_Source& video) override;
    // Nothing is sent when no value is present.
    void set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings) override;

private:
    boost::shared_ptr<Client> client_;
};

} // namespace PocketNet
} // namespace Orbisk

#endif

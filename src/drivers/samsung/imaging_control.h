#ifndef ORBISK_SRC_DRIVERS_SAMSUNG_IMAGING_CONTROL_H
#define ORBISK_SRC_DRIVERS_SAMSUNG_IMAGING_CONTROL_H

#include "drivers/samsung/client.h"

#include "orbisk/imaging_control.h"

#include <boost/shared_ptr.hpp>

namespace Orbisk {
namespace Samsung {

// The imaging values of the one video source "0" that the camera's model keeps (models.h): brightness and
// contrast, or brightness, color saturation and sharpness, or none.
class Imaging_Control : public Orbisk::Imaging_Control {
public:
    explicit Imaging_Control(const boost::shared_ptr<Client>& client);

    // No request and no value for a model without imaging parameters.
    Imaging_Settings imaging_settings(const Video_Source& video) override;
    // The model's values that are present, in one request that goes out even when none is; nothing for a
    // model without imaging parameters.
    void set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings) override;

private:
    boost::shared_ptr<Client> client_;
};

} // namespace Samsung
} // namespace Orbisk

#endif

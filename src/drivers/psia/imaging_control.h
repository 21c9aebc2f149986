#ifndef ORBISK_SRC_DRIVERS_PSIA_IMAGING_CONTROL_H
#define ORBISK_SRC_DRIVERS_PSIA_IMAGING_CONTROL_H

#include "orbisk/imaging_control.h"

#include "psia/video.h"

#include <memory>

namespace Orbisk {
namespace PSIA {

// Brightness, contrast, sharpness and color saturation of a video input channel (the source's token), as
// percentages on the camera. A PSIA failure is logged and the operation returns what it has; a refusal of
// the credentials ends it with Poco::Net::NotAuthenticatedException.
class Imaging_Control : public Orbisk::Imaging_Control {
public:
    explicit Imaging_Control(const std::shared_ptr<::PSIA::Video>& video);

    Imaging_Settings imaging_settings(const Video_Source& source) override;
    // Reads the channel, replaces the levels given and writes the whole channel back, also when no level is
    // given.
    void set_imaging_settings(const Video_Source& source, const Imaging_Settings& settings) override;

private:
    std::shared_ptr<::PSIA::Video> video_;
};

} // namespace PSIA
} // namespace Orbisk

#endif

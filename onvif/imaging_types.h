#ifndef ONVIF_IMAGING_TYPES_H
#define ONVIF_IMAGING_TYPES_H

// Imaging settings and options of a video source, in the device's own scale. The same records serve the
// version 1.0 and 2.0 imaging services.

#include "onvif/common_types.h"

namespace ONVIF {

enum class IrCutFilterMode : std::int32_t { ON = 0, OFF = 1, AUTO = 2 };

// An absent member is one that the device did not report, or that is not sent.
struct ImagingSettings {
    std::shared_ptr<float> Brightness;
    std::shared_ptr<float> ColorSaturation;
    std::shared_ptr<float> Contrast;
    std::shared_ptr<IrCutFilterMode> IrCutFilter;
    std::shared_ptr<float> Sharpness;
};

struct ImagingOptions {
    std::shared_ptr<FloatRange> Brightness;
    std::shared_ptr<FloatRange> ColorSaturation;
    std::shared_ptr<FloatRange> Contrast;
    std::vector<IrCutFilterMode> IrCutFilterModes;
    std::shared_ptr<FloatRange> Sharpness;
};

} // namespace ONVIF

#endif

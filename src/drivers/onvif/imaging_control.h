#ifndef ORBISK_SRC_ONVIF_IMAGING_CONTROL_H
#define ORBISK_SRC_ONVIF_IMAGING_CONTROL_H

#include "orbisk/imaging_control.h"

#include "onvif/imaging.h"

#include <boost/unordered_map.hpp>

#include <memory>
#include <string>

namespace Orbisk {
namespace ONVIF {

// The imaging control of an ONVIF camera: brightness, color saturation, sharpness and contrast of a video
// source, mapped linearly between the library's 0-to-1 scale and the ranges that the camera reports in its
// imaging options. A value that the camera gives no range for is neither reported nor sent. The options of
// a source are asked for once; a failed camera call is logged and thrown as Poco::RuntimeException.
class Imaging_Control : public Orbisk::Imaging_Control {
public:
    // Sends nothing to the camera.
    explicit Imaging_Control(const std::shared_ptr<::ONVIF::Imaging>& imaging);

    Imaging_Settings imaging_settings(const Video_Source& source) override;
    // Values left empty are not sent, and the camera keeps them; the request goes out even when all are.
    void set_imaging_settings(const Video_Source& source, const Imaging_Settings& settings) override;

private:
    // Named without the trailing underscore of the other private members: its log lines name it so.
    const ::ONVIF::ImagingOptions& imaging_options(const std::string& token);

    std::shared_ptr<::ONVIF::Imaging> imaging_;
    // Per video source token; entries are added, never changed.
    boost::unordered_map<std::string, ::ONVIF::ImagingOptions> options_cache_;
};

} // namespace ONVIF
} // namespace Orbisk

#endif

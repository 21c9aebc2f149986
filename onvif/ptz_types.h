/*
 * Plain value records for PTZ data, with default member initializers and no behaviour; members
 * held through shared_ptr may be null, and the rest always hold a value. PTZVector pairs an
 * optional two-axis pan/tilt part with an optional one-axis zoom part, each naming its own
 * coordinate space. It serves as a preset's position, the status's position and a configuration's
 * default speed. PTZSpaces lists, for each kind of move, the spaces that a node supports or a
 * configuration may use, each with the ranges of its axes.
 */
#ifndef ONVIF_PTZ_TYPES_H
#define ONVIF_PTZ_TYPES_H

// Records of pan, tilt and zoom: move vectors, coordinate spaces, PTZ configurations and their options,
// nodes, presets and status.

#include "onvif/common_types.h"

namespace ONVIF {

// Fixed to a 32-bit underlying type, so each enumerator keeps exactly the value written here.
enum class MoveStatus : std::int32_t { IDLE = 0, MOVING = 1, UNKNOWN = 2 };

struct Vector2D {
    float x = 0;
    float y = 0;
    // The URI of the coordinate space.
    std::shared_ptr<std::string> space;
};

struct Vector1D {
    float x = 0;
    std::shared_ptr<std::string> space;
};

// Serves for positions, translations, velocities and speeds alike.
struct PTZVector {
    // Either part may be null, so a vector can carry pan/tilt alone or zoom alone.
    std::shared_ptr<Vector2D> PanTilt;
    std::shared_ptr<Vector1D> Zoom;
};

struct Space1DDescription {
    std::string URI;
    FloatRange XRange;
};

struct Space2DDescription {
    std::string URI;
    FloatRange XRange;
    FloatRange YRange;
};

struct PanTiltLimits {
    Space2DDescription Range;
};

struct ZoomLimits {
    Space1DDescription Range;
};

struct PTZSpaces {
    // Each list may be empty, and may hold several spaces of one kind.
    std::vector<Space2DDescription> AbsolutePanTiltPositionSpace;
    std::vector<Space1DDescription> AbsoluteZoomPositionSpace;
    std::vector<Space2DDescription> RelativePanTiltTranslationSpace;
    std::vector<Space1DDescription> RelativeZoomTranslationSpace;
    std::vector<Space2DDescription> ContinuousPanTiltVelocitySpace;
    std::vector<Space1DDescription> ContinuousZoomVelocitySpace;
    std::vector<Space1DDescription> PanTiltSpeedSpace;
    std::vector<Space1DDescription> ZoomSpeedSpace;
};

struct PTZConfiguration : ConfigurationEntity {
    std::string NodeToken;
    // The schema's own spelling ("Pant").
    std::shared_ptr<std::string> DefaultAbsolutePantTiltPositionSpace;
    std::shared_ptr<std::string> DefaultAbsoluteZoomPositionSpace;
    std::shared_ptr<std::string> DefaultRelativePanTiltTranslationSpace;
    std::shared_ptr<std::string> DefaultRelativeZoomTranslationSpace;
    std::shared_ptr<std::string> DefaultContinuousPanTiltVelocitySpace;
    std::shared_ptr<std::string> DefaultContinuousZoomVelocitySpace;
    std::shared_ptr<PTZVector> DefaultPTZSpeed;
    std::shared_ptr<Duration> DefaultPTZTimeout;
    // Qualified with ONVIF:: because the member declared here takes the type's name inside the
    // struct, where the bare name would then mean the member.
    std::shared_ptr<ONVIF::PanTiltLimits> PanTiltLimits;
    std::shared_ptr<ONVIF::ZoomLimits> ZoomLimits;
};

struct PTZConfigurationOptions {
    PTZSpaces Spaces;
    DurationRange PTZTimeout;
};

struct PTZNode : DeviceEntity {
    std::shared_ptr<std::string> Name;
    PTZSpaces SupportedPTZSpaces;
    int MaximumNumberOfPresets = 0;
    bool HomeSupported = false;
    std::vector<std::string> AuxiliaryCommands;
};

struct PTZPreset {
    std::shared_ptr<std::string> Name;
    std::shared_ptr<PTZVector> PTZPosition;
    std::shared_ptr<std::string> token;
};

struct PTZMoveStatus {
    std::shared_ptr<MoveStatus> PanTilt;
    std::shared_ptr<MoveStatus> Zoom;
};

struct PTZStatus {
    std::shared_ptr<PTZVector> Position;
    std::shared_ptr<PTZMoveStatus> MoveStatus;
    std::shared_ptr<std::string> Error;
    // Seconds since 1970-01-01 00:00 UTC.
    std::int64_t UtcTime = 0;
};

} // namespace ONVIF

#endif

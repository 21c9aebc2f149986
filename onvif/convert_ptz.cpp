/*
 * Converts the PTZ records (vectors, speeds, status, presets, spaces, limits, configurations and
 * nodes) between the library's records and the generated SOAP tt__ structures, in both directions.
 * Reading from SOAP, each overload first checks its input with RequireInput, copies plain members,
 * and passes optional members to ConvertOptional and lists to ConvertList. Writing to SOAP, each
 * overload first checks its output with RequireOutput, then allocates nested values in the given
 * soap context through ConvertOptional or ConvertRequired. Those nested values therefore live only
 * as long as that context's data. Vectors and speeds share one pair of templates because their
 * members match.
 */
#include "onvif/convert_support.h"

namespace ONVIF {

namespace {

// A SOAP vector and a SOAP speed carry the same members.
template <class Soap> void vector_from_soap(PTZVector& output, const Soap* input)
{
    // RequireInput throws Error on a null input before any member is read, so on that path the
    // output is left untouched.
    RequireInput(input);
    // When PanTilt or Zoom is absent, the output keeps whatever that member held before, so a
    // reused record keeps its earlier value for it.
    ConvertOptional(output.PanTilt, input->PanTilt);
    ConvertOptional(output.Zoom, input->Zoom);
}

// Serves both tt__PTZVector and tt__PTZSpeed. Nested values are allocated in soap, and an empty
// record member leaves the SOAP pointer as it was.
template <class Soap> void vector_to_soap(soap* soap, Soap* output, const PTZVector& input)
{
    RequireOutput(output);
    ConvertOptional(soap, output->PanTilt, input.PanTilt);
    ConvertOptional(soap, output->Zoom, input.Zoom);
}

} // namespace

void Convert(Vector2D& output, const tt__Vector2D* input)
{
    RequireInput(input);
    output.x = input->x;
    output.y = input->y;
    // The space is optional, so a vector without one keeps the output's earlier space.
    ConvertOptional(output.space, input->space);
}

void Convert(Vector1D& output, const tt__Vector1D* input)
{
    RequireInput(input);
    output.x = input->x;
    ConvertOptional(output.space, input->space);
}

void Convert(PTZVector& output, const tt__PTZVector* input)
{
    vector_from_soap(output, input);
}

void Convert(PTZVector& output, const tt__PTZSpeed* input)
{
    vector_from_soap(output, input);
}

// Only the pan/tilt and zoom statuses are read, each one optional.
void Convert(PTZMoveStatus& output, const tt__PTZMoveStatus* input)
{
    RequireInput(input);
    ConvertOptional(output.PanTilt, input->PanTilt);
    ConvertOptional(output.Zoom, input->Zoom);
}

void Convert(PTZStatus& output, const tt__PTZStatus* input)
{
    // A status whose Position, MoveStatus or Error is absent leaves those members as they were,
    // while UtcTime is always assigned.
    RequireInput(input);
    ConvertOptional(output.Position, input->Position);
    ConvertOptional(output.MoveStatus, input->MoveStatus);
    ConvertOptional(output.Error, input->Error);
    output.UtcTime = input->UtcTime;
}

void Convert(PTZPreset& output, const tt__PTZPreset* input)
{
    RequireInput(input);
    ConvertOptional(output.Name, input->Name);
    ConvertOptional(output.PTZPosition, input->PTZPosition);
    ConvertOptional(output.token, input->token);
}

void Convert(Space1DDescription& output, const tt__Space1DDescription* input)
{
    RequireInput(input);
    output.URI = input->URI;
    // XRange is passed straight to Convert rather than ConvertOptional, because the description
    // requires it.
    Convert(output.XRange, input->XRange);
}

void Convert(Space2DDescription& output, const tt__Space2DDescription* input)
{
    RequireInput(input);
    output.URI = input->URI;
    Convert(output.XRange, input->XRange);
    Convert(output.YRange, input->YRange);
}

void Convert(PanTiltLimits& output, const tt__PanTiltLimits* input)
{
    RequireInput(input);
    Convert(output.Range, input->Range);
}

void Convert(ZoomLimits& output, const tt__ZoomLimits* input)
{
    RequireInput(input);
    Convert(output.Range, input->Range);
}

void Convert(PTZSpaces& output, const tt__PTZSpaces* input)
{
    RequireInput(input);
    // ConvertList resizes each list to the SOAP list's length and then converts element by
    // element. An empty SOAP list therefore empties the output list, and a null element makes that
    // element's RequireInput throw.
    ConvertList(output.AbsolutePanTiltPositionSpace, input->AbsolutePanTiltPositionSpace);
    ConvertList(output.AbsoluteZoomPositionSpace, input->AbsoluteZoomPositionSpace);
    ConvertList(output.RelativePanTiltTranslationSpace, input->RelativePanTiltTranslationSpace);
    ConvertList(output.RelativeZoomTranslationSpace, input->RelativeZoomTranslationSpace);
    ConvertList(output.ContinuousPanTiltVelocitySpace, input->ContinuousPanTiltVelocitySpace);
    ConvertList(output.ContinuousZoomVelocitySpace, input->ContinuousZoomVelocitySpace);
    ConvertList(output.PanTiltSpeedSpace, input->PanTiltSpeedSpace);
    ConvertList(output.ZoomSpeedSpace, input->ZoomSpeedSpace);
}

void Convert(PTZConfiguration& output, const tt__PTZConfiguration* input)
{
    RequireInput(input);
    // Name, UseCount, token and NodeToken are assigned as they stand; everything after them is
    // optional and only replaced when present.
    output.Name = input->Name;
    output.UseCount = input->UseCount;
    output.token = input->token;
    output.NodeToken = input->NodeToken;
    ConvertOptional(output.DefaultAbsolutePantTiltPositionSpace, input->DefaultAbsolutePantTiltPositionSpace);
    ConvertOptional(output.DefaultAbsoluteZoomPositionSpace, input->DefaultAbsoluteZoomPositionSpace);
    ConvertOptional(output.DefaultRelativePanTiltTranslationSpace,
                    input->DefaultRelativePanTiltTranslationSpace);
    ConvertOptional(output.DefaultRelativeZoomTranslationSpace, input->DefaultRelativeZoomTranslationSpace);
    ConvertOptional(output.DefaultContinuousPanTiltVelocitySpace,
                    input->DefaultContinuousPanTiltVelocitySpace);
    ConvertOptional(output.DefaultContinuousZoomVelocitySpace, input->DefaultContinuousZoomVelocitySpace);
    ConvertOptional(output.DefaultPTZSpeed, input->DefaultPTZSpeed);
    ConvertOptional(output.DefaultPTZTimeout, input->DefaultPTZTimeout);
    ConvertOptional(output.PanTiltLimits, input->PanTiltLimits);
    ConvertOptional(output.ZoomLimits, input->ZoomLimits);
}

void Convert(PTZConfigurationOptions& output, const tt__PTZConfigurationOptions* input)
{
    RequireInput(input);
    // Spaces and PTZTimeout are required, so they go straight to Convert without a presence check.
    Convert(output.Spaces, input->Spaces);
    Convert(output.PTZTimeout, input->PTZTimeout);
}

void Convert(PTZNode& output, const tt__PTZNode* input)
{
    RequireInput(input);
    output.token = input->token;
    ConvertOptional(output.Name, input->Name);
    // Converted through the PTZSpaces overload above, whose RequireInput throws when the node
    // carries no SupportedPTZSpaces.
    Convert(output.SupportedPTZSpaces, input->SupportedPTZSpaces);
    output.MaximumNumberOfPresets = input->MaximumNumberOfPresets;
    output.HomeSupported = input->HomeSupported;
    output.AuxiliaryCommands = input->AuxiliaryCommands;
}

// The caller supplies an already allocated output; soap is used only for the optional space.
void Convert(soap* soap, tt__Vector2D* output, const Vector2D& input)
{
    RequireOutput(output);
    output->x = input.x;
    output->y = input.y;
    // A null input.space leaves output->space exactly as it was.
    ConvertOptional(soap, output->space, input.space);
}

void Convert(soap* soap, tt__Vector1D* output, const Vector1D& input)
{
    RequireOutput(output);
    output->x = input.x;
    ConvertOptional(soap, output->space, input.space);
}

void Convert(soap* soap, tt__PTZVector* output, const PTZVector& input)
{
    vector_to_soap(soap, output, input);
}

void Convert(soap* soap, tt__PTZSpeed* output, const PTZVector& input)
{
    vector_to_soap(soap, output, input);
}

void Convert(soap* soap, tt__Space1DDescription* output, const Space1DDescription& input)
{
    RequireOutput(output);
    output->URI = input.URI;
    // ConvertRequired always allocates a new range in soap and repoints XRange at it, whatever
    // XRange held before.
    ConvertRequired(soap, output->XRange, input.XRange);
}

void Convert(soap* soap, tt__Space2DDescription* output, const Space2DDescription& input)
{
    RequireOutput(output);
    output->URI = input.URI;
    ConvertRequired(soap, output->XRange, input.XRange);
    ConvertRequired(soap, output->YRange, input.YRange);
}

void Convert(soap* soap, tt__PanTiltLimits* output, const PanTiltLimits& input)
{
    RequireOutput(output);
    // The range is required, so a new SOAP range is allocated on every call.
    ConvertRequired(soap, output->Range, input.Range);
}

void Convert(soap* soap, tt__ZoomLimits* output, const ZoomLimits& input)
{
    RequireOutput(output);
    ConvertRequired(soap, output->Range, input.Range);
}

// Plain members are overwritten from the record. Each Default member, and each limit, is only set
// in the SOAP object when the record holds it.
void Convert(soap* soap, tt__PTZConfiguration* output, const PTZConfiguration& input)
{
    RequireOutput(output);
    output->Name = input.Name;
    output->UseCount = input.UseCount;
    output->token = input.token;
    output->NodeToken = input.NodeToken;
    ConvertOptional(soap, output->DefaultAbsolutePantTiltPositionSpace,
                    input.DefaultAbsolutePantTiltPositionSpace);
    ConvertOptional(soap, output->DefaultAbsoluteZoomPositionSpace, input.DefaultAbsoluteZoomPositionSpace);
    ConvertOptional(soap, output->DefaultRelativePanTiltTranslationSpace,
                    input.DefaultRelativePanTiltTranslationSpace);
    ConvertOptional(soap, output->DefaultRelativeZoomTranslationSpace,
                    input.DefaultRelativeZoomTranslationSpace);
    ConvertOptional(soap, output->DefaultContinuousPanTiltVelocitySpace,
                    input.DefaultContinuousPanTiltVelocitySpace);
    ConvertOptional(soap, output->DefaultContinuousZoomVelocitySpace,
                    input.DefaultContinuousZoomVelocitySpace);
    ConvertOptional(soap, output->DefaultPTZSpeed, input.DefaultPTZSpeed);
    ConvertOptional(soap, output->DefaultPTZTimeout, input.DefaultPTZTimeout);
    ConvertOptional(soap, output->PanTiltLimits, input.PanTiltLimits);
    ConvertOptional(soap, output->ZoomLimits, input.ZoomLimits);
}

} // namespace ONVIF

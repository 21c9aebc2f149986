/*
 * Converts imaging settings and imaging options between SOAP and library records, for both the
 * version 1.0 and 2.0 service forms. Three templates do the work, one for each direction and
 * record. The public overloads only pick the SOAP type, which works because both versions name
 * their members alike. Apart from the list of IR cut filter modes, every member goes through
 * ConvertOptional, so absent members are skipped in both directions.
 */
#include "onvif/convert_support.h"

namespace ONVIF {

namespace {

// The version 1.0 and 2.0 forms carry the same members.
template <class Soap> void settings_from_soap(ImagingSettings& output, const Soap* input)
{
    RequireInput(input);
    ConvertOptional(output.Brightness, input->Brightness);
    ConvertOptional(output.ColorSaturation, input->ColorSaturation);
    ConvertOptional(output.Contrast, input->Contrast);
    ConvertOptional(output.IrCutFilter, input->IrCutFilter);
    ConvertOptional(output.Sharpness, input->Sharpness);
}

// Each member that is set is built as a new element in the context, so the filled SOAP object
// lives only as long as that context.
template <class Soap> void settings_to_soap(soap* soap, Soap* output, const ImagingSettings& input)
{
    RequireOutput(output);
    ConvertOptional(soap, output->Brightness, input.Brightness);
    ConvertOptional(soap, output->ColorSaturation, input.ColorSaturation);
    ConvertOptional(soap, output->Contrast, input.Contrast);
    ConvertOptional(soap, output->IrCutFilter, input.IrCutFilter);
    ConvertOptional(soap, output->Sharpness, input.Sharpness);
}

template <class Soap> void options_from_soap(ImagingOptions& output, const Soap* input)
{
    RequireInput(input);
    ConvertOptional(output.Brightness, input->Brightness);
    ConvertOptional(output.ColorSaturation, input->ColorSaturation);
    ConvertOptional(output.Contrast, input->Contrast);
    // Modes are appended rather than assigned, so a record that already holds modes keeps them.
    // Each mode keeps its number through the cast.
    for (const tt__IrCutFilterMode mode : input->IrCutFilterModes) {
        output.IrCutFilterModes.push_back(static_cast<IrCutFilterMode>(mode));
    }
    ConvertOptional(output.Sharpness, input->Sharpness);
}

} // namespace

void Convert(ImagingSettings& output, const tt__ImagingSettings* input)
{
    settings_from_soap(output, input);
}

void Convert(ImagingSettings& output, const tt__ImagingSettings20* input)
{
    settings_from_soap(output, input);
}

void Convert(ImagingOptions& output, const tt__ImagingOptions* input)
{
    options_from_soap(output, input);
}

void Convert(ImagingOptions& output, const tt__ImagingOptions20* input)
{
    options_from_soap(output, input);
}

void Convert(soap* soap, tt__ImagingSettings* output, const ImagingSettings& input)
{
    settings_to_soap(soap, output, input);
}

void Convert(soap* soap, tt__ImagingSettings20* output, const ImagingSettings& input)
{
    settings_to_soap(soap, output, input);
}

} // namespace ONVIF

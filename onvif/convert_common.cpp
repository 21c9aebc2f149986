/*
 * Converts the range and geometry records between their SOAP and library forms, one member at a
 * time. All three range overloads share one template, because each range type holds only Min and
 * Max. Each from-SOAP overload checks its input and each to-SOAP overload checks its output before
 * touching any member, so a null pointer throws first.
 */
#include "onvif/convert_support.h"

namespace ONVIF {

namespace {

// Serves any SOAP type with members named Min and Max; the values are copied as they are, with no
// check of their order.
template <class Range, class Soap> void convert_range(Range& output, const Soap* input)
{
    RequireInput(input);
    output.Min = input->Min;
    output.Max = input->Max;
}

} // namespace

void Convert(IntRange& output, const tt__IntRange* input)
{
    convert_range(output, input);
}

void Convert(FloatRange& output, const tt__FloatRange* input)
{
    convert_range(output, input);
}

void Convert(DurationRange& output, const tt__DurationRange* input)
{
    convert_range(output, input);
}

void Convert(VideoResolution& output, const tt__VideoResolution* input)
{
    RequireInput(input);
    output.Width = input->Width;
    output.Height = input->Height;
}

void Convert(IntRectangle& output, const tt__IntRectangle* input)
{
    RequireInput(input);
    output.x = input->x;
    output.y = input->y;
    output.width = input->width;
    output.height = input->height;
}

void Convert(IntRectangleRange& output, const tt__IntRectangleRange* input)
{
    RequireInput(input);
    // Each of the four ranges goes through the IntRange overload, which checks it for null, so an
    // answer missing YRange throws after XRange is already filled.
    Convert(output.XRange, input->XRange);
    Convert(output.YRange, input->YRange);
    Convert(output.WidthRange, input->WidthRange);
    Convert(output.HeightRange, input->HeightRange);
}

// Every member here is a plain value set in place, so the context goes unused.
void Convert(soap*, tt__FloatRange* output, const FloatRange& input)
{
    RequireOutput(output);
    output->Min = input.Min;
    output->Max = input.Max;
}

void Convert(soap*, tt__VideoResolution* output, const VideoResolution& input)
{
    RequireOutput(output);
    output->Width = input.Width;
    output->Height = input.Height;
}

void Convert(soap*, tt__IntRectangle* output, const IntRectangle& input)
{
    RequireOutput(output);
    output->x = input.x;
    output->y = input.y;
    output->width = input.width;
    output->height = input.height;
}

} // namespace ONVIF

/*
 * Implements the null checks used by every conversion, plus the scalar and enumeration conversions
 * in both directions. Each check logs under the Convert name and then throws Error. The copy
 * helpers run their check before they dereference anything. Enumerations are cast by integer
 * value, so each library enum must keep the numbering of its SOAP counterpart.
 */
#include "onvif/convert_support.h"

#include "onvif/error.h"
#include "onvif/log.h"

namespace ONVIF {

namespace {

// The checks' lines are those of Convert, the conversion that calls them.
constexpr char convert_name[] = "ONVIF::Convert";

} // namespace

void RequireInput(const void* input)
{
    // The log line is written before the throw, so the failure is recorded even when a caller
    // catches the Error.
    if (!input) {
        ONVIF_LOG(convert_name) << "No \"Input\" object provided, resulting conversion is invalid";
        throw Error("No \"Input\" object provided");
    }
}

void RequireOutput(const void* output)
{
    if (!output) {
        ONVIF_LOG(convert_name) << "No \"Output\" object provided, resulting conversion is invalid";
        throw Error("No \"Output\" object provided");
    }
}

namespace {

template <class T> void copy_from_soap(T& output, const T* input)
{
    // On a null input the throw comes first and the output keeps its value.
    RequireInput(input);
    output = *input;
}

template <class T> void copy_to_soap(T* output, const T& input)
{
    RequireOutput(output);
    *output = input;
}

} // namespace

void Convert(std::string& output, const std::string* input)
{
    copy_from_soap(output, input);
}

void Convert(bool& output, const bool* input)
{
    copy_from_soap(output, input);
}

void Convert(float& output, const float* input)
{
    copy_from_soap(output, input);
}

void Convert(Duration& output, const xsd__duration* input)
{
    copy_from_soap(output, input);
}

void Convert(MoveStatus& output, const tt__MoveStatus* input)
{
    RequireInput(input);
    // The cast keeps the integer value, so MoveStatus must number its values exactly as
    // tt__MoveStatus does.
    output = static_cast<MoveStatus>(*input);
}

void Convert(IrCutFilterMode& output, const tt__IrCutFilterMode* input)
{
    RequireInput(input);
    output = static_cast<IrCutFilterMode>(*input);
}

// The soap context goes unused because the output is already allocated. The parameter lets
// ConvertOptional and ConvertRequired call these overloads like the record ones.
void Convert(soap*, std::string* output, const std::string& input)
{
    copy_to_soap(output, input);
}

void Convert(soap*, bool* output, const bool& input)
{
    copy_to_soap(output, input);
}

void Convert(soap*, float* output, const float& input)
{
    copy_to_soap(output, input);
}

void Convert(soap*, xsd__duration* output, const Duration& input)
{
    copy_to_soap(output, input);
}

void Convert(soap*, tt__IrCutFilterMode* output, const IrCutFilterMode& input)
{
    RequireOutput(output);
    *output = static_cast<tt__IrCutFilterMode>(input);
}

} // namespace ONVIF

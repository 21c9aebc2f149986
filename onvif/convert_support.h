#ifndef ONVIF_CONVERT_SUPPORT_H
#define ONVIF_CONVERT_SUPPORT_H

// The building blocks of the conversions, for the conversions themselves and for the service wrappers that
// fill SOAP requests: allocation in the SOAP context, scalar conversions, optional members and lists. It
// includes the generated serializers' declarations.

#include "onvif/convert.h"

#include "soapH.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace ONVIF {

// Log "No \"Input\" object provided, ..." (or "Output") and throw Error when the object is null.
void RequireInput(const void* input);
void RequireOutput(const void* output);

// Scalars and enumerations from SOAP; a null input throws as for records.
void Convert(std::string& output, const std::string* input);
void Convert(bool& output, const bool* input);
void Convert(float& output, const float* input);
void Convert(Duration& output, const xsd__duration* input);
void Convert(MoveStatus& output, const tt__MoveStatus* input);
void Convert(IrCutFilterMode& output, const tt__IrCutFilterMode* input);

// Scalars and enumerations to SOAP.
void Convert(soap* soap, std::string* output, const std::string& input);
void Convert(soap* soap, bool* output, const bool& input);
void Convert(soap* soap, float* output, const float& input);
void Convert(soap* soap, xsd__duration* output, const Duration& input);
void Convert(soap* soap, tt__IrCutFilterMode* output, const IrCutFilterMode& input);

// One allocator per SOAP type, chosen by overload; the value lives as long as the context's data.
inline std::string* New(soap* soap, std::string*)
{
    return soap_new_std__string(soap);
}
inline bool* New(soap* soap, bool*)
{
    return soap_new_bool(soap);
}
inline float* New(soap* soap, float*)
{
    return soap_new_float(soap);
}
inline xsd__duration* New(soap* soap, xsd__duration*)
{
    return soap_new_xsd__duration(soap);
}
#define ONVIF_SOAP_NEW(Type)                                                                                 \
    inline Type* New(soap* soap, Type*)                                                                      \
    {                                                                                                        \
        return soap_new_##Type(soap);                                                                        \
    }
ONVIF_SOAP_NEW(tt__IntRange)
ONVIF_SOAP_NEW(tt__FloatRange)
ONVIF_SOAP_NEW(tt__DurationRange)
ONVIF_SOAP_NEW(tt__IntItems)
ONVIF_SOAP_NEW(tt__VideoResolution)
ONVIF_SOAP_NEW(tt__IntRectangle)
ONVIF_SOAP_NEW(tt__IntRectangleRange)
ONVIF_SOAP_NEW(tt__OnvifVersion)
ONVIF_SOAP_NEW(tt__SystemCapabilities)
ONVIF_SOAP_NEW(tt__DeviceCapabilities)
ONVIF_SOAP_NEW(tt__ImagingCapabilities)
ONVIF_SOAP_NEW(tt__RealTimeStreamingCapabilities)
ONVIF_SOAP_NEW(tt__MediaCapabilities)
ONVIF_SOAP_NEW(tt__PTZCapabilities)
ONVIF_SOAP_NEW(tt__Capabilities)
ONVIF_SOAP_NEW(tt__Time)
ONVIF_SOAP_NEW(tt__Date)
ONVIF_SOAP_NEW(tt__DateTime)
ONVIF_SOAP_NEW(tt__TimeZone)
ONVIF_SOAP_NEW(tt__SystemDateTime)
ONVIF_SOAP_NEW(tt__Vector2D)
ONVIF_SOAP_NEW(tt__Vector1D)
ONVIF_SOAP_NEW(tt__PTZVector)
ONVIF_SOAP_NEW(tt__PTZSpeed)
ONVIF_SOAP_NEW(tt__Space2DDescription)
ONVIF_SOAP_NEW(tt__Space1DDescription)
ONVIF_SOAP_NEW(tt__PanTiltLimits)
ONVIF_SOAP_NEW(tt__ZoomLimits)
ONVIF_SOAP_NEW(tt__PTZSpaces)
ONVIF_SOAP_NEW(tt__PTZConfiguration)
ONVIF_SOAP_NEW(tt__PTZConfigurationOptions)
ONVIF_SOAP_NEW(tt__PTZNode)
ONVIF_SOAP_NEW(tt__PTZPreset)
ONVIF_SOAP_NEW(tt__PTZMoveStatus)
ONVIF_SOAP_NEW(tt__PTZStatus)
ONVIF_SOAP_NEW(tt__ImagingSettings)
ONVIF_SOAP_NEW(tt__ImagingSettings20)
ONVIF_SOAP_NEW(tt__ImagingOptions)
ONVIF_SOAP_NEW(tt__ImagingOptions20)
ONVIF_SOAP_NEW(tt__VideoSource)
ONVIF_SOAP_NEW(tt__AudioSource)
ONVIF_SOAP_NEW(tt__VideoSourceConfiguration)
ONVIF_SOAP_NEW(tt__AudioSourceConfiguration)
ONVIF_SOAP_NEW(tt__VideoRateControl)
ONVIF_SOAP_NEW(tt__Mpeg4Configuration)
ONVIF_SOAP_NEW(tt__H264Configuration)
ONVIF_SOAP_NEW(tt__IPAddress)
ONVIF_SOAP_NEW(tt__MulticastConfiguration)
ONVIF_SOAP_NEW(tt__VideoEncoderConfiguration)
ONVIF_SOAP_NEW(tt__AudioEncoderConfiguration)
ONVIF_SOAP_NEW(tt__Profile)
ONVIF_SOAP_NEW(tt__VideoSourceConfigurationOptions)
ONVIF_SOAP_NEW(tt__AudioSourceConfigurationOptions)
ONVIF_SOAP_NEW(tt__JpegOptions)
ONVIF_SOAP_NEW(tt__Mpeg4Options)
ONVIF_SOAP_NEW(tt__H264Options)
ONVIF_SOAP_NEW(tt__JpegOptions2)
ONVIF_SOAP_NEW(tt__Mpeg4Options2)
ONVIF_SOAP_NEW(tt__H264Options2)
ONVIF_SOAP_NEW(tt__VideoEncoderOptionsExtension)
ONVIF_SOAP_NEW(tt__VideoEncoderConfigurationOptions)
ONVIF_SOAP_NEW(tt__AudioEncoderConfigurationOption)
ONVIF_SOAP_NEW(tt__AudioEncoderConfigurationOptions)
ONVIF_SOAP_NEW(tt__Transport)
ONVIF_SOAP_NEW(tt__StreamSetup)
ONVIF_SOAP_NEW(tt__MediaUri)
ONVIF_SOAP_NEW(tt__CapabilityCategory)
ONVIF_SOAP_NEW(tt__SetDateTimeType)
ONVIF_SOAP_NEW(tt__VideoEncoding)
ONVIF_SOAP_NEW(tt__AudioEncoding)
ONVIF_SOAP_NEW(tt__Mpeg4Profile)
ONVIF_SOAP_NEW(tt__H264Profile)
ONVIF_SOAP_NEW(tt__IPType)
ONVIF_SOAP_NEW(tt__StreamType)
ONVIF_SOAP_NEW(tt__TransportProtocol)
ONVIF_SOAP_NEW(tt__IrCutFilterMode)
ONVIF_SOAP_NEW(tt__MoveStatus)
#undef ONVIF_SOAP_NEW

template <class Soap> Soap* New(soap* soap)
{
    Soap* value = New(soap, static_cast<Soap*>(nullptr));
    if (!value) {
        throw std::bad_alloc();
    }
    return value;
}

// From SOAP: a present value replaces the member with a new shared value filled by its conversion; an absent
// one leaves the member as it was.
template <class Record, class Soap> void ConvertOptional(std::shared_ptr<Record>& output, const Soap* input)
{
    if (input) {
        auto value = std::make_shared<Record>();
        Convert(*value, input);
        output = std::move(value);
    }
}

// To SOAP: a present member becomes a new SOAP value in the context; an absent one leaves the pointer alone.
template <class Soap, class Record>
void ConvertOptional(soap* soap, Soap*& output, const std::shared_ptr<Record>& input)
{
    if (input) {
        Soap* value = New<Soap>(soap);
        Convert(soap, value, *input);
        output = value;
    }
}

// To SOAP, for an element that the schema requires: always a new SOAP value.
template <class Soap, class Record> void ConvertRequired(soap* soap, Soap*& output, const Record& input)
{
    Soap* value = New<Soap>(soap);
    Convert(soap, value, input);
    output = value;
}

// From SOAP: the list takes the SOAP list's length, then each element is converted in order; a missing
// element fails as a missing object.
template <class Record, class Soap>
void ConvertList(std::vector<Record>& output, const std::vector<Soap*>& input)
{
    output.resize(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        Convert(output[i], input[i]);
    }
}

// A fresh record converted from an answer's object; a missing object throws as Convert does.
template <class Record, class Soap> Record Converted(const Soap* input)
{
    Record record;
    Convert(record, input);
    return record;
}

// A fresh list converted from an answer's list, element by element in order.
template <class Record, class Soap> std::vector<Record> ConvertedList(const std::vector<Soap*>& input)
{
    std::vector<Record> records;
    ConvertList(records, input);
    return records;
}

// Enumerations travel as their integer values in both directions.
template <class To, class From> std::vector<To> CastList(const std::vector<From>& input)
{
    std::vector<To> output;
    output.reserve(input.size());
    for (const From value : input) {
        output.push_back(static_cast<To>(value));
    }
    return output;
}

} // namespace ONVIF

#endif

#ifndef ONVIF_CONVERT_H
#define ONVIF_CONVERT_H

// Conversions between the generated SOAP types and the library's value records.
//
// From SOAP: Convert(record, soap_object) fills the record from the SOAP object. A null object, or a
// required element that the answer lacks, throws Error "No \"Input\" object provided". Absent optional
// elements leave the record's member as it was (the wrappers convert into fresh records).
//
// To SOAP: Convert(context, soap_object, record) fills the SOAP object; every element it adds is allocated in
// the context. A null object to fill throws Error "No \"Output\" object provided". Absent optional members
// are not sent; members that the schema requires are always sent.

#include "onvif/types.h"

#include <vector>

struct soap;

struct tt__IntRange;
struct tt__FloatRange;
struct tt__DurationRange;
struct tt__VideoResolution;
struct tt__IntRectangle;
struct tt__IntRectangleRange;
struct tt__OnvifVersion;
struct tt__SystemCapabilities;
struct tt__SystemDateTime;
struct tt__DateTime;
struct tt__TimeZone;
struct tt__VideoRateControl;
struct tt__Mpeg4Configuration;
struct tt__H264Configuration;
struct tt__IPAddress;
struct tt__MulticastConfiguration;
struct tt__VideoSourceConfiguration;
struct tt__AudioSourceConfiguration;
struct tt__VideoEncoderConfiguration;
struct tt__AudioEncoderConfiguration;
struct tt__Profile;
struct tt__MediaUri;
struct tt__VideoSourceConfigurationOptions;
struct tt__AudioEncoderConfigurationOption;
struct tt__JpegOptions;
struct tt__JpegOptions2;
struct tt__Mpeg4Options;
struct tt__Mpeg4Options2;
struct tt__H264Options;
struct tt__H264Options2;
struct tt__VideoEncoderConfigurationOptions;
struct tt__ImagingSettings;
struct tt__ImagingSettings20;
struct tt__ImagingOptions;
struct tt__ImagingOptions20;
struct tt__Vector2D;
struct tt__Vector1D;
struct tt__PTZVector;
struct tt__PTZSpeed;
struct tt__PTZMoveStatus;
struct tt__PTZStatus;
struct tt__PTZPreset;
struct tt__Space1DDescription;
struct tt__Space2DDescription;
struct tt__PanTiltLimits;
struct tt__ZoomLimits;
struct tt__PTZSpaces;
struct tt__PTZConfiguration;
struct tt__PTZConfigurationOptions;
struct tt__PTZNode;

namespace ONVIF {

// From SOAP: ranges, geometry, device records.
void Convert(IntRange& output, const tt__IntRange* input);
void Convert(FloatRange& output, const tt__FloatRange* input);
void Convert(DurationRange& output, const tt__DurationRange* input);
void Convert(VideoResolution& output, const tt__VideoResolution* input);
void Convert(IntRectangle& output, const tt__IntRectangle* input);
void Convert(IntRectangleRange& output, const tt__IntRectangleRange* input);
void Convert(OnvifVersion& output, const tt__OnvifVersion* input);
void Convert(SystemCapabilities& output, const tt__SystemCapabilities* input);
void Convert(SystemDateTime& output, const tt__SystemDateTime* input);
void Convert(DateTime& output, const tt__DateTime* input);
void Convert(TimeZone& output, const tt__TimeZone* input);

// From SOAP: media records.
void Convert(VideoRateControl& output, const tt__VideoRateControl* input);
void Convert(Mpeg4Configuration& output, const tt__Mpeg4Configuration* input);
void Convert(H264Configuration& output, const tt__H264Configuration* input);
void Convert(IPAddress& output, const tt__IPAddress* input);
void Convert(MulticastConfiguration& output, const tt__MulticastConfiguration* input);
void Convert(VideoSourceConfiguration& output, const tt__VideoSourceConfiguration* input);
void Convert(AudioSourceConfiguration& output, const tt__AudioSourceConfiguration* input);
void Convert(VideoEncoderConfiguration& output, const tt__VideoEncoderConfiguration* input);
void Convert(AudioEncoderConfiguration& output, const tt__AudioEncoderConfiguration* input);
void Convert(Profile& output, const tt__Profile* input);
void Convert(MediaUri& output, const tt__MediaUri* input);
void Convert(VideoSourceConfigurationOptions& output, const tt__VideoSourceConfigurationOptions* input);
void Convert(AudioEncoderConfigurationOption& output, const tt__AudioEncoderConfigurationOption* input);
void Convert(JpegOptions& output, const tt__JpegOptions* input);
void Convert(JpegOptions& output, const tt__JpegOptions2* input);
void Convert(Mpeg4Options& output, const tt__Mpeg4Options* input);
void Convert(Mpeg4Options& output, const tt__Mpeg4Options2* input);
void Convert(H264Options& output, const tt__H264Options* input);
void Convert(H264Options& output, const tt__H264Options2* input);
// The extension form, when present, replaces all three base forms, even where it lacks one of them.
void Convert(VideoEncoderConfigurationOptions& output, const tt__VideoEncoderConfigurationOptions* input);

// From SOAP: imaging records of the version 1.0 and 2.0 services.
void Convert(ImagingSettings& output, const tt__ImagingSettings* input);
void Convert(ImagingSettings& output, const tt__ImagingSettings20* input);
void Convert(ImagingOptions& output, const tt__ImagingOptions* input);
void Convert(ImagingOptions& output, const tt__ImagingOptions20* input);

// From SOAP: PTZ records. A SOAP vector and a SOAP speed both give a PTZVector.
void Convert(Vector2D& output, const tt__Vector2D* input);
void Convert(Vector1D& output, const tt__Vector1D* input);
void Convert(PTZVector& output, const tt__PTZVector* input);
void Convert(PTZVector& output, const tt__PTZSpeed* input);
void Convert(PTZMoveStatus& output, const tt__PTZMoveStatus* input);
void Convert(PTZStatus& output, const tt__PTZStatus* input);
void Convert(PTZPreset& output, const tt__PTZPreset* input);
void Convert(Space1DDescription& output, const tt__Space1DDescription* input);
void Convert(Space2DDescription& output, const tt__Space2DDescription* input);
void Convert(PanTiltLimits& output, const tt__PanTiltLimits* input);
void Convert(ZoomLimits& output, const tt__ZoomLimits* input);
void Convert(PTZSpaces& output, const tt__PTZSpaces* input);
void Convert(PTZConfiguration& output, const tt__PTZConfiguration* input);
void Convert(PTZConfigurationOptions& output, const tt__PTZConfigurationOptions* input);
void Convert(PTZNode& output, const tt__PTZNode* input);

// To SOAP.
void Convert(soap* soap, tt__FloatRange* output, const FloatRange& input);
void Convert(soap* soap, tt__VideoResolution* output, const VideoResolution& input);
void Convert(soap* soap, tt__IntRectangle* output, const IntRectangle& input);
void Convert(soap* soap, tt__VideoRateControl* output, const VideoRateControl& input);
void Convert(soap* soap, tt__Mpeg4Configuration* output, const Mpeg4Configuration& input);
void Convert(soap* soap, tt__H264Configuration* output, const H264Configuration& input);
void Convert(soap* soap, tt__IPAddress* output, const IPAddress& input);
void Convert(soap* soap, tt__MulticastConfiguration* output, const MulticastConfiguration& input);
void Convert(soap* soap, tt__VideoSourceConfiguration* output, const VideoSourceConfiguration& input);
void Convert(soap* soap, tt__VideoEncoderConfiguration* output, const VideoEncoderConfiguration& input);
void Convert(soap* soap, tt__AudioEncoderConfiguration* output, const AudioEncoderConfiguration& input);
void Convert(soap* soap, tt__ImagingSettings* output, const ImagingSettings& input);
void Convert(soap* soap, tt__ImagingSettings20* output, const ImagingSettings& input);
void Convert(soap* soap, tt__Vector2D* output, const Vector2D& input);
void Convert(soap* soap, tt__Vector1D* output, const Vector1D& input);
void Convert(soap* soap, tt__PTZVector* output, const PTZVector& input);
void Convert(soap* soap, tt__PTZSpeed* output, const PTZVector& input);
void Convert(soap* soap, tt__Space1DDescription* output, const Space1DDescription& input);
void Convert(soap* soap, tt__Space2DDescription* output, const Space2DDescription& input);
void Convert(soap* soap, tt__PanTiltLimits* output, const PanTiltLimits& input);
void Convert(soap* soap, tt__ZoomLimits* output, const ZoomLimits& input);
void Convert(soap* soap, tt__PTZConfiguration* output, const PTZConfiguration& input);

// True when some entry has the wanted major version and at least the wanted minor version.
bool HasVersion(const std::vector<OnvifVersion>& versions, const OnvifVersion& wanted);

} // namespace ONVIF

#endif

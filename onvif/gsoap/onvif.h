/*
    Interface header of the ONVIF SOAP bindings, input of soapcpp2.

    It declares only the part of the ONVIF schema and of the device, media,
    PTZ and imaging WSDLs that the client library uses, so that the
    generated serializers stay small. Conventions, which the conversions in
    this folder rely on:
    - every element is namespace-qualified, as the ONVIF schemas say;
    - members follow the schema's element order, the base type's elements
      first (types are flattened: no C++ inheritance, no xsi:type);
    - optional elements and attributes are pointers (null when absent);
    - required complex elements are pointers too, so that an answer lacking
      one is detected instead of being read as a default value;
    - enumerators are numbered from 0 in schema order; the library's value
      records copy these integers unchanged;
    - gSOAP maps '_' in a name to '-' and "_USCORE" to '_' ("RTP_Unicast" is
      "RTP-Unicast", "RTP_USCORETCP" is "RTP_TCP").
    Elements that the library never reads (extensions, analytics, metadata,
    the remaining imaging parameters) are left out: the non-strict parser
    skips them.
*/

#import "stlvector.h"
#import "wsse.h"
#import "custom/duration.h"

//gsoap tt schema namespace: http://www.onvif.org/ver10/schema
//gsoap tt schema elementForm: qualified
//gsoap tt schema attributeForm: unqualified

////////////////////////////////////////////////////////////////////////////////
// Enumerations
////////////////////////////////////////////////////////////////////////////////

enum tt__CapabilityCategory {
    // The enumerators serialize as the text after the last double underscore, so "All" through
    // "PTZ". Their values run from 0 to 6 in the order listed, so PTZ is 6. The library copies
    // these integers unchanged, so inserting or reordering an enumerator shifts every value after
    // it. The Category list of GetCapabilities below is made of these values.
    tt__CapabilityCategory__All,
    tt__CapabilityCategory__Analytics,
    tt__CapabilityCategory__Device,
    tt__CapabilityCategory__Events,
    tt__CapabilityCategory__Imaging,
    tt__CapabilityCategory__Media,
    tt__CapabilityCategory__PTZ
};
// Manual is 0 and NTP is 1. The value arrives in the required DateTimeType member of
// tt__SystemDateTime.
enum tt__SetDateTimeType { tt__SetDateTimeType__Manual, tt__SetDateTimeType__NTP };
// JPEG is 0, MPEG4 is 1 and H264 is 2. A video encoder configuration carries this value next to
// its optional MPEG4 and H264 members, and the encoder options keep one optional block for each
// encoding.
enum tt__VideoEncoding { tt__VideoEncoding__JPEG, tt__VideoEncoding__MPEG4, tt__VideoEncoding__H264 };
// G711 is 0, G726 is 1 and AAC is 2. Both the audio encoder configuration and each entry of the
// audio encoder options carry one of these.
enum tt__AudioEncoding { tt__AudioEncoding__G711, tt__AudioEncoding__G726, tt__AudioEncoding__AAC };
// SP is 0 and ASP is 1. This is the type of the Mpeg4Profile member and of the
// Mpeg4ProfilesSupported lists.
enum tt__Mpeg4Profile { tt__Mpeg4Profile__SP, tt__Mpeg4Profile__ASP };
// Baseline through High are 0 to 3 in the order listed. This is the type of the H264Profile member
// and of the H264ProfilesSupported lists.
enum tt__H264Profile {
    tt__H264Profile__Baseline,
    tt__H264Profile__Main,
    tt__H264Profile__Extended,
    tt__H264Profile__High
};
// tt__IPAddress holds this value next to two optional address strings. A reader picks the pointer
// that matches Type, and either pointer may be null.
enum tt__IPType { tt__IPType__IPv4, tt__IPType__IPv6 };
// Unicast is 0 and multicast is 1. This value is sent as the Stream member of tt__StreamSetup in a
// GetStreamUri request.
enum tt__StreamType { tt__StreamType__RTP_Unicast, tt__StreamType__RTP_Multicast };
// UDP is 0, TCP is 1, RTSP is 2 and HTTP is 3. This value is the only content that tt__Transport
// sends.
enum tt__TransportProtocol {
    tt__TransportProtocol__UDP,
    tt__TransportProtocol__TCP,
    tt__TransportProtocol__RTSP,
    tt__TransportProtocol__HTTP
};
// The enumerators serialize as "ON", "OFF" and "AUTO". Both the 1.0 and the 2.0 imaging settings
// and options share this type.
enum tt__IrCutFilterMode { tt__IrCutFilterMode__ON, tt__IrCutFilterMode__OFF, tt__IrCutFilterMode__AUTO };
// tt__PTZMoveStatus points to this type once for each axis. A null pointer means the device
// reported no state for that axis, which is not the same as UNKNOWN (2).
enum tt__MoveStatus { tt__MoveStatus__IDLE, tt__MoveStatus__MOVING, tt__MoveStatus__UNKNOWN };

////////////////////////////////////////////////////////////////////////////////
// Ranges and geometry
////////////////////////////////////////////////////////////////////////////////

struct tt__IntRange {
    // Both bounds are required child elements. Nothing here relates Min to Max, so a range arrives
    // exactly as the device sent it, even with Min above Max.
    int Min 1;
    int Max 1;
};
// This float form bounds the PTZ space coordinates and the 1.0 and 2.0 imaging option ranges.
struct tt__FloatRange {
    float Min 1;
    float Max 1;
};
// Both bounds use the duration type imported from custom/duration.h, the same type as the other
// timeouts here. The PTZ configuration options carry this range as the allowed PTZ timeout.
struct tt__DurationRange {
    xsd__duration Min 1;
    xsd__duration Max 1;
};
struct tt__IntItems {
    // Each entry is written as its own Items element. With minOccurs 0 an empty vector is valid
    // and gives an empty wrapper element. The audio encoder options use this type for their bit
    // rate and sample rate lists.
    std::vector<int> Items 0;
};
struct tt__VideoResolution {
    // Both sizes are required elements. The same type serves a configured resolution and each
    // entry of the ResolutionsAvailable option lists.
    int Width 1;
    int Height 1;
};
struct tt__IntRectangle {
    // The @ prefix makes all four values required XML attributes, not child elements. Because
    // attributeForm is unqualified they carry no prefix, for example <tt:Bounds x="0" y="0"
    // width="640" height="480"/>.
    @int x 1;
    @int y 1;
    @int width 1;
    @int height 1;
};
struct tt__IntRectangleRange {
    // There is one required integer range for each field of tt__IntRectangle. It reaches the
    // client as BoundsRange in the video source configuration options.
    struct tt__IntRange *XRange 1;
    struct tt__IntRange *YRange 1;
    struct tt__IntRange *WidthRange 1;
    struct tt__IntRange *HeightRange 1;
};

////////////////////////////////////////////////////////////////////////////////
// Capabilities, device information and time
////////////////////////////////////////////////////////////////////////////////

struct tt__OnvifVersion {
    // Each entry of SupportedVersions holds one Major and Minor pair.
    int Major 1;
    int Minor 1;
};
struct tt__SystemCapabilities {
    // The six flags are required booleans and are written in this order, before the version list.
    // SupportedVersions has minOccurs 1, so a valid answer lists at least one tt__OnvifVersion.
    bool DiscoveryResolve 1;
    bool DiscoveryBye 1;
    bool RemoteDiscovery 1;
    bool SystemBackup 1;
    bool SystemLogging 1;
    bool FirmwareUpgrade 1;
    std::vector<struct tt__OnvifVersion *> SupportedVersions 1;
};
struct tt__DeviceCapabilities {
    // XAddr is the required address of the device service, and System is optional.
    std::string XAddr 1;
    struct tt__SystemCapabilities *System 0;
};
struct tt__ImagingCapabilities {
    // Only the address of the imaging service is kept. The imaging requests further down are sent
    // there.
    std::string XAddr 1;
};
struct tt__RealTimeStreamingCapabilities {
    // All three flags are optional pointers, so null means the device did not report the feature,
    // which is not the same as false. The last name maps to the element RTP_RTSP_TCP: each
    // "_USCORE" becomes '_'.
    bool *RTPMulticast 0;
    bool *RTP_USCORETCP 0;
    bool *RTP_USCORERTSP_USCORETCP 0;
};
struct tt__MediaCapabilities {
    // StreamingCapabilities is required, so a Media answer without it leaves the pointer null and
    // the reader has to check it.
    std::string XAddr 1;
    struct tt__RealTimeStreamingCapabilities *StreamingCapabilities 1;
};
struct tt__PTZCapabilities {
    // Only the address of the PTZ service is kept. Both the 2.0 and the 1.0 PTZ requests further
    // down go to such an address.
    std::string XAddr 1;
};
struct tt__Capabilities {
    // Each category is optional. When GetCapabilities asks for fewer categories, or the device
    // lacks one, the matching pointers stay null, so every member must be checked before use.
    struct tt__DeviceCapabilities *Device 0;
    struct tt__ImagingCapabilities *Imaging 0;
    struct tt__MediaCapabilities *Media 0;
    struct tt__PTZCapabilities *PTZ 0;
};
struct tt__Time {
    // The three fields are plain required integers, and this declaration puts no limit on their
    // ranges.
    int Hour 1;
    int Minute 1;
    int Second 1;
};
struct tt__Date {
    // The three fields are plain required integers. Whether they form a real calendar date is not
    // checked here.
    int Year 1;
    int Month 1;
    int Day 1;
};
struct tt__DateTime {
    // Time is written before Date because that is the schema order. The serializer writes them in
    // this order and expects them in this order.
    struct tt__Time *Time 1;
    struct tt__Date *Date 1;
};
struct tt__TimeZone {
    // The zone is a single required string and is stored exactly as the device sends it.
    std::string TZ 1;
};
struct tt__SystemDateTime {
    // Only the type and the daylight saving flag are required. The zone and both times are
    // optional pointers, so a reader of the device clock checks UTCDateTime, and its Time and
    // Date, for null first.
    enum tt__SetDateTimeType DateTimeType 1;
    bool DaylightSavings 1;
    struct tt__TimeZone *TimeZone 0;
    struct tt__DateTime *UTCDateTime 0;
    struct tt__DateTime *LocalDateTime 0;
};

////////////////////////////////////////////////////////////////////////////////
// PTZ
////////////////////////////////////////////////////////////////////////////////

struct tt__Vector2D {
    // x and y are required attributes. The optional space attribute holds a space URI, and when it
    // is null no attribute is written, so the device applies its default space for that kind of
    // move.
    @float x 1;
    @float y 1;
    @std::string *space 0;
};
struct tt__Vector1D {
    // This is the one-axis form for zoom. It has the same attribute rules as tt__Vector2D: x is
    // required and space is optional.
    @float x 1;
    @std::string *space 0;
};
struct tt__PTZVector {
    // Either axis may be null and is then left out. For example, a zoom-only move sets Zoom and
    // leaves PanTilt null.
    struct tt__Vector2D *PanTilt 0;
    struct tt__Vector1D *Zoom 0;
};
struct tt__PTZSpeed {
    // The layout is the same as tt__PTZVector, but the type is separate. The move requests use it
    // for Speed and Velocity, and it is the configuration's DefaultPTZSpeed.
    struct tt__Vector2D *PanTilt 0;
    struct tt__Vector1D *Zoom 0;
};
struct tt__Space2DDescription {
    // The required URI names the space, which is the value a Vector2D space attribute or a
    // Default...Space string refers to. The two required ranges bound x and y in that space, for
    // example -1 to 1.
    std::string URI 1;
    struct tt__FloatRange *XRange 1;
    struct tt__FloatRange *YRange 1;
};
struct tt__Space1DDescription {
    // This is the one-axis form: a space URI and the range that x may take in it.
    std::string URI 1;
    struct tt__FloatRange *XRange 1;
};
struct tt__PanTiltLimits {
    // This holds the one space description that limits pan and tilt for a configuration. It is
    // required inside this wrapper.
    struct tt__Space2DDescription *Range 1;
};
struct tt__ZoomLimits {
    // This holds the one space description that limits zoom for a configuration.
    struct tt__Space1DDescription *Range 1;
};
struct tt__PTZSpaces {
    // The eight lists each have minOccurs 0, so any of them may be empty, and they are written in
    // exactly this order. The two speed spaces are one-dimensional even for pan and tilt, so a
    // pan/tilt speed space has only an XRange.
    std::vector<struct tt__Space2DDescription *> AbsolutePanTiltPositionSpace 0;
    std::vector<struct tt__Space1DDescription *> AbsoluteZoomPositionSpace 0;
    std::vector<struct tt__Space2DDescription *> RelativePanTiltTranslationSpace 0;
    std::vector<struct tt__Space1DDescription *> RelativeZoomTranslationSpace 0;
    std::vector<struct tt__Space2DDescription *> ContinuousPanTiltVelocitySpace 0;
    std::vector<struct tt__Space1DDescription *> ContinuousZoomVelocitySpace 0;
    std::vector<struct tt__Space1DDescription *> PanTiltSpeedSpace 0;
    std::vector<struct tt__Space1DDescription *> ZoomSpeedSpace 0;
};
struct tt__PTZConfiguration {
    // Name and UseCount come from the base configuration entity and come first. NodeToken names
    // the tt__PTZNode that this configuration drives, and the required token attribute is declared
    // last but written as an attribute.
    std::string Name 1;
    int UseCount 1;
    std::string NodeToken 1;
    // Each Default...Space is an optional URI string that should match a URI from the node's space
    // lists. A null string is left out, including when the structure is sent back through
    // SetConfiguration.
    std::string *DefaultAbsolutePantTiltPositionSpace 0;
    std::string *DefaultAbsoluteZoomPositionSpace 0;
    std::string *DefaultRelativePanTiltTranslationSpace 0;
    std::string *DefaultRelativeZoomTranslationSpace 0;
    std::string *DefaultContinuousPanTiltVelocitySpace 0;
    std::string *DefaultContinuousZoomVelocitySpace 0;
    // The default speed and timeout are optional. A ContinuousMove without its own Timeout leaves
    // timing to the device.
    struct tt__PTZSpeed *DefaultPTZSpeed 0;
    xsd__duration *DefaultPTZTimeout 0;
    // Both limits are optional. When they are present they narrow the node's spaces for this
    // configuration.
    struct tt__PanTiltLimits *PanTiltLimits 0;
    struct tt__ZoomLimits *ZoomLimits 0;
    // This token is what AddPTZConfiguration, GetConfiguration and GetConfigurationOptions take as
    // their configuration token.
    @std::string token 1;
};
struct tt__PTZConfigurationOptions {
    // Both members are required pointers. An answer that lacks either one leaves it null, so check
    // both before reading ranges.
    struct tt__PTZSpaces *Spaces 1;
    struct tt__DurationRange *PTZTimeout 1;
};
struct tt__PTZNode {
    // Name is optional here, while the token attribute is required. Callers should therefore key
    // nodes by token, which GetNode takes as NodeToken.
    std::string *Name 0;
    struct tt__PTZSpaces *SupportedPTZSpaces 1;
    // The preset capacity and the home flag are required plain values, so they read as 0 and false
    // if the device leaves them out.
    int MaximumNumberOfPresets 1;
    bool HomeSupported 1;
    // This list may be empty. Its strings are the commands a node accepts, and
    // SendAuxiliaryCommand carries one of them as AuxiliaryData.
    std::vector<std::string> AuxiliaryCommands 0;
    @std::string token 1;
};
struct tt__PTZPreset {
    // All three members, the token attribute included, are optional. A preset whose token is null
    // cannot be passed to GotoPreset or RemovePreset, because their PresetToken is a required
    // string.
    std::string *Name 0;
    struct tt__PTZVector *PTZPosition 0;
    @std::string *token 0;
};
struct tt__PTZMoveStatus {
    // There is one optional status for each axis. A device may report only one of them.
    enum tt__MoveStatus *PanTilt 0;
    enum tt__MoveStatus *Zoom 0;
};
struct tt__PTZStatus {
    // Position, MoveStatus and Error are optional and may each be null. UtcTime is a required
    // time_t, which gSOAP maps to xsd:dateTime.
    struct tt__PTZVector *Position 0;
    struct tt__PTZMoveStatus *MoveStatus 0;
    std::string *Error 0;
    time_t UtcTime 1;
};

////////////////////////////////////////////////////////////////////////////////
// Imaging: the version 1.0 forms (also inside video sources) and 2.0 forms
////////////////////////////////////////////////////////////////////////////////

struct tt__ImagingSettings {
    // Every setting is an optional pointer and is left out when null. A SetImagingSettings built
    // with only Brightness set therefore sends only that element.
    float *Brightness 0;
    float *ColorSaturation 0;
    float *Contrast 0;
    enum tt__IrCutFilterMode *IrCutFilter 0;
    float *Sharpness 0;
};
struct tt__ImagingSettings20 {
    // The members are the same as in tt__ImagingSettings, but this is a separate type. The timg
    // messages use this one, while the timg10 messages and tt__VideoSource.Imaging use the 1.0
    // form.
    float *Brightness 0;
    float *ColorSaturation 0;
    float *Contrast 0;
    enum tt__IrCutFilterMode *IrCutFilter 0;
    float *Sharpness 0;
};
struct tt__ImagingOptions {
    // Every member of this 1.0 form is required. The mode list has minOccurs 1, so a valid answer
    // names at least one IR cut filter mode.
    struct tt__FloatRange *Brightness 1;
    struct tt__FloatRange *ColorSaturation 1;
    struct tt__FloatRange *Contrast 1;
    std::vector<enum tt__IrCutFilterMode> IrCutFilterModes 1;
    struct tt__FloatRange *Sharpness 1;
};
struct tt__ImagingOptions20 {
    // Unlike tt__ImagingOptions, every member here is optional. A null range or an empty mode list
    // is a normal 2.0 answer and only means that the device offers no such setting.
    struct tt__FloatRange *Brightness 0;
    struct tt__FloatRange *ColorSaturation 0;
    struct tt__FloatRange *Contrast 0;
    std::vector<enum tt__IrCutFilterMode> IrCutFilterModes 0;
    struct tt__FloatRange *Sharpness 0;
};

////////////////////////////////////////////////////////////////////////////////
// Media: sources, configurations, profiles, options, streaming
////////////////////////////////////////////////////////////////////////////////

struct tt__VideoSource {
    // Resolution is required and Imaging is optional. The token attribute is the value that
    // VideoSourceConfiguration.SourceToken and the imaging requests' VideoSourceToken refer to.
    float Framerate 1;
    struct tt__VideoResolution *Resolution 1;
    struct tt__ImagingSettings *Imaging 0;
    @std::string token 1;
};
struct tt__AudioSource {
    // This form carries only the channel count and the required token.
    // AudioSourceConfiguration.SourceToken refers to that token.
    int Channels 1;
    @std::string token 1;
};
struct tt__VideoSourceConfiguration {
    // SourceToken links the configuration to a tt__VideoSource. The required Bounds rectangle
    // should lie within the limits that BoundsRange gives in the options.
    std::string Name 1;
    int UseCount 1;
    std::string SourceToken 1;
    struct tt__IntRectangle *Bounds 1;
    @std::string token 1;
};
struct tt__AudioSourceConfiguration {
    // This configuration links to a tt__AudioSource through SourceToken and carries nothing else
    // beyond the common Name, UseCount and token.
    std::string Name 1;
    int UseCount 1;
    std::string SourceToken 1;
    @std::string token 1;
};
struct tt__VideoRateControl {
    // All three limits are required integers and are written in this order. The declaration does
    // not check them against the FrameRateRange or EncodingIntervalRange of the options.
    int FrameRateLimit 1;
    int EncodingInterval 1;
    int BitrateLimit 1;
};
struct tt__Mpeg4Configuration {
    // This block holds the GOV length and the MPEG4 profile for an MPEG4 encoder configuration.
    int GovLength 1;
    enum tt__Mpeg4Profile Mpeg4Profile 1;
};
struct tt__H264Configuration {
    // This block holds the GOV length and the H264 profile for an H264 encoder configuration.
    int GovLength 1;
    enum tt__H264Profile H264Profile 1;
};
struct tt__IPAddress {
    // Type is required, and the two address strings are optional pointers.
    enum tt__IPType Type 1;
    std::string *IPv4Address 0;
    std::string *IPv6Address 0;
};
struct tt__MulticastConfiguration {
    // Every member is required. Both encoder configuration types hold a required Multicast, so
    // this block is present even for a configuration that is only streamed unicast.
    struct tt__IPAddress *Address 1;
    int Port 1;
    int TTL 1;
    bool AutoStart 1;
};
struct tt__VideoEncoderConfiguration {
    // The common Name and UseCount come first, then Encoding. RateControl, MPEG4 and H264 are
    // optional pointers, and the one that applies follows Encoding: for example, Encoding 2 (H264)
    // goes with H264, while MPEG4 is usually null.
    std::string Name 1;
    int UseCount 1;
    enum tt__VideoEncoding Encoding 1;
    struct tt__VideoResolution *Resolution 1;
    float Quality 1;
    struct tt__VideoRateControl *RateControl 0;
    struct tt__Mpeg4Configuration *MPEG4 0;
    struct tt__H264Configuration *H264 0;
    struct tt__MulticastConfiguration *Multicast 1;
    // SessionTimeout is a required duration. Multicast above is a required pointer, so a
    // configuration sent back through SetVideoEncoderConfiguration keeps both.
    xsd__duration SessionTimeout 1;
    @std::string token 1;
};
struct tt__AudioEncoderConfiguration {
    // Bitrate and SampleRate are plain required integers. The values a device accepts appear in
    // the matching Encoding entry of tt__AudioEncoderConfigurationOptions.
    std::string Name 1;
    int UseCount 1;
    enum tt__AudioEncoding Encoding 1;
    int Bitrate 1;
    int SampleRate 1;
    struct tt__MulticastConfiguration *Multicast 1;
    xsd__duration SessionTimeout 1;
    @std::string token 1;
};
struct tt__Profile {
    // Name comes first, then the five configurations, each an optional pointer that is null when
    // none of that kind is attached. The token attribute is required, and the optional fixed
    // attribute is null when absent.
    std::string Name 1;
    // A profile from CreateProfile normally comes back with these pointers null. The Add...
    // requests fill them, and the Remove... requests clear them again.
    struct tt__VideoSourceConfiguration *VideoSourceConfiguration 0;
    struct tt__AudioSourceConfiguration *AudioSourceConfiguration 0;
    struct tt__VideoEncoderConfiguration *VideoEncoderConfiguration 0;
    struct tt__AudioEncoderConfiguration *AudioEncoderConfiguration 0;
    struct tt__PTZConfiguration *PTZConfiguration 0;
    @std::string token 1;
    @bool *fixed 0;
};
struct tt__VideoSourceConfigurationOptions {
    // BoundsRange is required, and the token list has minOccurs 1. The tokens are video source
    // tokens that a configuration's SourceToken may take.
    struct tt__IntRectangleRange *BoundsRange 1;
    std::vector<std::string> VideoSourceTokensAvailable 1;
};
struct tt__AudioSourceConfigurationOptions {
    // This list of audio source tokens has minOccurs 1. These are the values an audio source
    // configuration's SourceToken may take.
    std::vector<std::string> InputTokensAvailable 1;
};
struct tt__JpegOptions {
    // JPEG has no GOV length or profile, so only resolutions, a frame rate range and an encoding
    // interval range are offered. At least one resolution must be listed.
    std::vector<struct tt__VideoResolution *> ResolutionsAvailable 1;
    struct tt__IntRange *FrameRateRange 1;
    struct tt__IntRange *EncodingIntervalRange 1;
};
struct tt__Mpeg4Options {
    // The MPEG4 options add a GOV length range and at least one supported MPEG4 profile to the
    // JPEG fields. The fields are written in exactly this order.
    std::vector<struct tt__VideoResolution *> ResolutionsAvailable 1;
    struct tt__IntRange *GovLengthRange 1;
    struct tt__IntRange *FrameRateRange 1;
    struct tt__IntRange *EncodingIntervalRange 1;
    std::vector<enum tt__Mpeg4Profile> Mpeg4ProfilesSupported 1;
};
struct tt__H264Options {
    // The H264 options have the same shape as the MPEG4 ones, with H264 profiles in place of MPEG4
    // profiles.
    std::vector<struct tt__VideoResolution *> ResolutionsAvailable 1;
    struct tt__IntRange *GovLengthRange 1;
    struct tt__IntRange *FrameRateRange 1;
    struct tt__IntRange *EncodingIntervalRange 1;
    std::vector<enum tt__H264Profile> H264ProfilesSupported 1;
};
// The extension forms add a bit rate range to the base forms.
struct tt__JpegOptions2 {
    // The JPEG base members repeat in their base order, and the added BitrateRange is written
    // after them.
    std::vector<struct tt__VideoResolution *> ResolutionsAvailable 1;
    struct tt__IntRange *FrameRateRange 1;
    struct tt__IntRange *EncodingIntervalRange 1;
    struct tt__IntRange *BitrateRange 1;
};
struct tt__Mpeg4Options2 {
    // For the MPEG4 form, BitrateRange follows Mpeg4ProfilesSupported, which is the last member of
    // the base form.
    std::vector<struct tt__VideoResolution *> ResolutionsAvailable 1;
    struct tt__IntRange *GovLengthRange 1;
    struct tt__IntRange *FrameRateRange 1;
    struct tt__IntRange *EncodingIntervalRange 1;
    std::vector<enum tt__Mpeg4Profile> Mpeg4ProfilesSupported 1;
    struct tt__IntRange *BitrateRange 1;
};
struct tt__H264Options2 {
    // For the H264 form, BitrateRange follows H264ProfilesSupported. A bit rate range exists only
    // in these extension forms, never in the base ones.
    std::vector<struct tt__VideoResolution *> ResolutionsAvailable 1;
    struct tt__IntRange *GovLengthRange 1;
    struct tt__IntRange *FrameRateRange 1;
    struct tt__IntRange *EncodingIntervalRange 1;
    std::vector<enum tt__H264Profile> H264ProfilesSupported 1;
    struct tt__IntRange *BitrateRange 1;
};
struct tt__VideoEncoderOptionsExtension {
    // Each extension form is optional. It is expected to describe the same encoding as the base
    // block of the same name.
    struct tt__JpegOptions2 *JPEG 0;
    struct tt__Mpeg4Options2 *MPEG4 0;
    struct tt__H264Options2 *H264 0;
};
struct tt__VideoEncoderConfigurationOptions {
    // QualityRange is required. The three encoding blocks and Extension are optional, so a device
    // lists only the encodings it offers, and a bit rate range can only be found through
    // Extension.
    struct tt__IntRange *QualityRange 1;
    struct tt__JpegOptions *JPEG 0;
    struct tt__Mpeg4Options *MPEG4 0;
    struct tt__H264Options *H264 0;
    struct tt__VideoEncoderOptionsExtension *Extension 0;
};
struct tt__AudioEncoderConfigurationOption {
    // One entry covers one encoding. Both lists are required wrappers, for example an AAC entry
    // whose BitrateList holds two Items values and whose SampleRateList holds one.
    enum tt__AudioEncoding Encoding 1;
    struct tt__IntItems *BitrateList 1;
    struct tt__IntItems *SampleRateList 1;
};
struct tt__AudioEncoderConfigurationOptions {
    // The list may be empty, which means the device offers no audio encoding.
    std::vector<struct tt__AudioEncoderConfigurationOption *> Options 0;
};
// The schema's optional Tunnel is never sent.
struct tt__Transport {
    // Only Protocol is written, so this element always has exactly one child.
    enum tt__TransportProtocol Protocol 1;
};
struct tt__StreamSetup {
    // Stream comes before Transport. For example, RTP unicast over RTSP sends Stream 0
    // (RTP-Unicast) and Transport->Protocol 2 (RTSP).
    enum tt__StreamType Stream 1;
    struct tt__Transport *Transport 1;
};
struct tt__MediaUri {
    // All four members are required. GetStreamUri and GetSnapshotUri both answer with this type,
    // and the two flags and Timeout tell how long Uri stays usable.
    std::string Uri 1;
    bool InvalidAfterConnect 1;
    bool InvalidAfterReboot 1;
    xsd__duration Timeout 1;
};

////////////////////////////////////////////////////////////////////////////////
// DeviceBinding: the device management service
////////////////////////////////////////////////////////////////////////////////

//gsoap tds service name: DeviceBinding
//gsoap tds service type: Device
//gsoap tds service namespace: http://www.onvif.org/ver10/device/wsdl
//gsoap tds service style: document
//gsoap tds service encoding: literal
//gsoap tds schema namespace: http://www.onvif.org/ver10/device/wsdl
//gsoap tds schema elementForm: qualified
//gsoap tds schema attributeForm: unqualified

struct _tds__GetCapabilities {
    // The leading underscore makes this a top-level element, not a type. The double-underscore
    // function below becomes a client call that sends this element as the body with the action
    // string given above it and fills the response passed by reference. An empty Category vector
    // sends no Category element. Each entry becomes its own element, so {Media, PTZ} sends "Media"
    // and then "PTZ".
    std::vector<enum tt__CapabilityCategory> Category 0;
};
struct _tds__GetCapabilitiesResponse {
    // The reply holds a single required tt__Capabilities. A reply without it leaves the pointer
    // null.
    struct tt__Capabilities *Capabilities 1;
};
//gsoap tds service method-action: GetCapabilities http://www.onvif.org/ver10/device/wsdl/GetCapabilities
int __tds__GetCapabilities(struct _tds__GetCapabilities *tds__GetCapabilities, struct _tds__GetCapabilitiesResponse &tds__GetCapabilitiesResponse);

// An empty request struct is written as an empty body element with no children.
struct _tds__GetDeviceInformation { };
struct _tds__GetDeviceInformationResponse {
    // These five fields are plain strings rather than pointers, so an absent element reads as an
    // empty string and cannot be told apart from an empty value.
    std::string Manufacturer 1;
    std::string Model 1;
    std::string FirmwareVersion 1;
    std::string SerialNumber 1;
    std::string HardwareId 1;
};
//gsoap tds service method-action: GetDeviceInformation http://www.onvif.org/ver10/device/wsdl/GetDeviceInformation
int __tds__GetDeviceInformation(struct _tds__GetDeviceInformation *tds__GetDeviceInformation, struct _tds__GetDeviceInformationResponse &tds__GetDeviceInformationResponse);

// The request has no parameters; the device answers with its clock settings.
struct _tds__GetSystemDateAndTime { };
struct _tds__GetSystemDateAndTimeResponse {
    // The answer is a single required pointer. Its own time and zone members are optional, as
    // noted at tt__SystemDateTime.
    struct tt__SystemDateTime *SystemDateAndTime 1;
};
//gsoap tds service method-action: GetSystemDateAndTime http://www.onvif.org/ver10/device/wsdl/GetSystemDateAndTime
int __tds__GetSystemDateAndTime(struct _tds__GetSystemDateAndTime *tds__GetSystemDateAndTime, struct _tds__GetSystemDateAndTimeResponse &tds__GetSystemDateAndTimeResponse);

// The request has no parameters; it asks for the device's WSDL location.
struct _tds__GetWsdlUrl { };
struct _tds__GetWsdlUrlResponse {
    // The URL is a required plain string and reads as empty if the element is absent.
    std::string WsdlUrl 1;
};
//gsoap tds service method-action: GetWsdlUrl http://www.onvif.org/ver10/device/wsdl/GetWsdlUrl
int __tds__GetWsdlUrl(struct _tds__GetWsdlUrl *tds__GetWsdlUrl, struct _tds__GetWsdlUrlResponse &tds__GetWsdlUrlResponse);

////////////////////////////////////////////////////////////////////////////////
// MediaBinding: the media service
////////////////////////////////////////////////////////////////////////////////

//gsoap trt service name: MediaBinding
//gsoap trt service type: Media
//gsoap trt service namespace: http://www.onvif.org/ver10/media/wsdl
//gsoap trt service style: document
//gsoap trt service encoding: literal
//gsoap trt schema namespace: http://www.onvif.org/ver10/media/wsdl
//gsoap trt schema elementForm: qualified
//gsoap trt schema attributeForm: unqualified

struct _trt__GetProfiles { };
struct _trt__GetProfilesResponse {
    // The list may be empty. Each entry is a separately allocated tt__Profile whose token
    // identifies it in every other media request.
    std::vector<struct tt__Profile*> Profiles 0;
};
//gsoap trt service method-action: GetProfiles http://www.onvif.org/ver10/media/wsdl/GetProfiles
int __trt__GetProfiles(struct _trt__GetProfiles *trt__GetProfiles, struct _trt__GetProfilesResponse &trt__GetProfilesResponse);

struct _trt__GetProfile {
    // The value is the token attribute of a tt__Profile, for example one taken from GetProfiles.
    std::string ProfileToken 1;
};
struct _trt__GetProfileResponse {
    // The answer is a single required profile pointer, null if the reply lacks it.
    struct tt__Profile *Profile 1;
};
//gsoap trt service method-action: GetProfile http://www.onvif.org/ver10/media/wsdlGetProfile/
int __trt__GetProfile(struct _trt__GetProfile *trt__GetProfile, struct _trt__GetProfileResponse &trt__GetProfileResponse);

struct _trt__CreateProfile {
    // Name is required, and Token is optional. Leaving Token null lets the device pick one, which
    // is then read from Profile->token in the reply.
    std::string Name 1;
    std::string *Token 0;
};
struct _trt__CreateProfileResponse {
    struct tt__Profile *Profile 1;
};
//gsoap trt service method-action: CreateProfile http://www.onvif.org/ver10/media/wsdl/CreateProfile
int __trt__CreateProfile(struct _trt__CreateProfile *trt__CreateProfile, struct _trt__CreateProfileResponse &trt__CreateProfileResponse);

struct _trt__DeleteProfile {
    // The value is the token of the profile to delete. The reply is empty, so only the call's
    // status shows the result.
    std::string ProfileToken 1;
};
struct _trt__DeleteProfileResponse { };
//gsoap trt service method-action: DeleteProfile http://www.onvif.org/ver10/media/wsdl/DeleteProfile
int __trt__DeleteProfile(struct _trt__DeleteProfile *trt__DeleteProfile, struct _trt__DeleteProfileResponse &trt__DeleteProfileResponse);

struct _trt__AddVideoSourceConfiguration {
    // The profile token comes first and the configuration token second, in schema order. A
    // suitable configuration token comes from GetCompatibleVideoSourceConfigurations for the same
    // profile.
    std::string ProfileToken 1;
    std::string ConfigurationToken 1;
};
// The Add... and Remove... replies are empty elements, so success can only be seen from the call's
// return status.
struct _trt__AddVideoSourceConfigurationResponse { };
//gsoap trt service method-action: AddVideoSourceConfiguration http://www.onvif.org/ver10/media/wsdl/AddVideoSourceConfiguration
int __trt__AddVideoSourceConfiguration(struct _trt__AddVideoSourceConfiguration *trt__AddVideoSourceConfiguration, struct _trt__AddVideoSourceConfigurationResponse &trt__AddVideoSourceConfigurationResponse);

struct _trt__AddVideoEncoderConfiguration {
    // This has the same pair layout as the other Add... requests. Suitable tokens come from
    // GetCompatibleVideoEncoderConfigurations.
    std::string ProfileToken 1;
    std::string ConfigurationToken 1;
};
struct _trt__AddVideoEncoderConfigurationResponse { };
//gsoap trt service method-action: AddVideoEncoderConfiguration http://www.onvif.org/ver10/media/wsdl/AddVideoEncoderConfiguration
int __trt__AddVideoEncoderConfiguration(struct _trt__AddVideoEncoderConfiguration *trt__AddVideoEncoderConfiguration, struct _trt__AddVideoEncoderConfigurationResponse &trt__AddVideoEncoderConfigurationResponse);

struct _trt__AddAudioSourceConfiguration {
    // This has the same pair layout. Suitable tokens come from
    // GetCompatibleAudioSourceConfigurations.
    std::string ProfileToken 1;
    std::string ConfigurationToken 1;
};
struct _trt__AddAudioSourceConfigurationResponse { };
//gsoap trt service method-action: AddAudioSourceConfiguration http://www.onvif.org/ver10/media/wsdl/AddAudioSourceConfiguration
int __trt__AddAudioSourceConfiguration(struct _trt__AddAudioSourceConfiguration *trt__AddAudioSourceConfiguration, struct _trt__AddAudioSourceConfigurationResponse &trt__AddAudioSourceConfigurationResponse);

struct _trt__AddAudioEncoderConfiguration {
    // This has the same pair layout. Suitable tokens come from
    // GetCompatibleAudioEncoderConfigurations.
    std::string ProfileToken 1;
    std::string ConfigurationToken 1;
};
struct _trt__AddAudioEncoderConfigurationResponse { };
//gsoap trt service method-action: AddAudioEncoderConfiguration http://www.onvif.org/ver10/media/wsdl/AddAudioEncoderConfiguration
int __trt__AddAudioEncoderConfiguration(struct _trt__AddAudioEncoderConfiguration *trt__AddAudioEncoderConfiguration, struct _trt__AddAudioEncoderConfigurationResponse &trt__AddAudioEncoderConfigurationResponse);

struct _trt__AddPTZConfiguration {
    // The configuration token is the token attribute of a tt__PTZConfiguration, for example one
    // from the PTZ GetConfigurations.
    std::string ProfileToken 1;
    std::string ConfigurationToken 1;
};
struct _trt__AddPTZConfigurationResponse { };
//gsoap trt service method-action: AddPTZConfiguration http://www.onvif.org/ver10/media/wsdl/AddPTZConfiguration
int __trt__AddPTZConfiguration(struct _trt__AddPTZConfiguration *trt__AddPTZConfiguration, struct _trt__AddPTZConfigurationResponse &trt__AddPTZConfigurationResponse);

struct _trt__RemoveVideoSourceConfiguration {
    // Only the profile token is needed, because tt__Profile holds at most one configuration of
    // each kind, so the profile alone names what to detach.
    std::string ProfileToken 1;
};
struct _trt__RemoveVideoSourceConfigurationResponse { };
//gsoap trt service method-action: RemoveVideoSourceConfiguration http://www.onvif.org/ver10/media/wsdl/RemoveVideoSourceConfiguration
int __trt__RemoveVideoSourceConfiguration(struct _trt__RemoveVideoSourceConfiguration *trt__RemoveVideoSourceConfiguration, struct _trt__RemoveVideoSourceConfigurationResponse &trt__RemoveVideoSourceConfigurationResponse);

struct _trt__RemoveVideoEncoderConfiguration {
    // This detaches the single video encoder configuration held by the given profile.
    std::string ProfileToken 1;
};
struct _trt__RemoveVideoEncoderConfigurationResponse { };
//gsoap trt service method-action: RemoveVideoEncoderConfiguration http://www.onvif.org/ver10/media/wsdl/RemoveVideoEncoderConfiguration
int __trt__RemoveVideoEncoderConfiguration(struct _trt__RemoveVideoEncoderConfiguration *trt__RemoveVideoEncoderConfiguration, struct _trt__RemoveVideoEncoderConfigurationResponse &trt__RemoveVideoEncoderConfigurationResponse);

struct _trt__RemoveAudioSourceConfiguration {
    // This detaches the single audio source configuration held by the given profile.
    std::string ProfileToken 1;
};
struct _trt__RemoveAudioSourceConfigurationResponse { };
//gsoap trt service method-action: RemoveAudioSourceConfiguration http://www.onvif.org/ver10/media/wsdl/RemoveAudioSourceConfiguration
int __trt__RemoveAudioSourceConfiguration(struct _trt__RemoveAudioSourceConfiguration *trt__RemoveAudioSourceConfiguration, struct _trt__RemoveAudioSourceConfigurationResponse &trt__RemoveAudioSourceConfigurationResponse);

struct _trt__RemoveAudioEncoderConfiguration {
    // This detaches the single audio encoder configuration held by the given profile.
    std::string ProfileToken 1;
};
struct _trt__RemoveAudioEncoderConfigurationResponse { };
//gsoap trt service method-action: RemoveAudioEncoderConfiguration http://www.onvif.org/ver10/media/wsdl/RemoveAudioEncoderConfiguration
int __trt__RemoveAudioEncoderConfiguration(struct _trt__RemoveAudioEncoderConfiguration *trt__RemoveAudioEncoderConfiguration, struct _trt__RemoveAudioEncoderConfigurationResponse &trt__RemoveAudioEncoderConfigurationResponse);

struct _trt__RemovePTZConfiguration {
    // This detaches the single PTZ configuration held by the given profile.
    std::string ProfileToken 1;
};
struct _trt__RemovePTZConfigurationResponse { };
//gsoap trt service method-action: RemovePTZConfiguration http://www.onvif.org/ver10/media/wsdl/RemovePTZConfiguration
int __trt__RemovePTZConfiguration(struct _trt__RemovePTZConfiguration *trt__RemovePTZConfiguration, struct _trt__RemovePTZConfigurationResponse &trt__RemovePTZConfigurationResponse);

struct _trt__GetVideoSourceConfiguration {
    // The Get...Configuration requests look a configuration up by its token attribute and answer
    // with one required pointer.
    std::string ConfigurationToken 1;
};
struct _trt__GetVideoSourceConfigurationResponse {
    struct tt__VideoSourceConfiguration *Configuration 1;
};
//gsoap trt service method-action: GetVideoSourceConfiguration http://www.onvif.org/ver10/media/wsdl/GetVideoSourceConfiguration
int __trt__GetVideoSourceConfiguration(struct _trt__GetVideoSourceConfiguration *trt__GetVideoSourceConfiguration, struct _trt__GetVideoSourceConfigurationResponse &trt__GetVideoSourceConfigurationResponse);

struct _trt__GetVideoEncoderConfiguration {
    // This looks up one video encoder configuration by its token.
    std::string ConfigurationToken 1;
};
struct _trt__GetVideoEncoderConfigurationResponse {
    struct tt__VideoEncoderConfiguration *Configuration 1;
};
//gsoap trt service method-action: GetVideoEncoderConfiguration http://www.onvif.org/ver10/media/wsdl/GetVideoEncoderConfiguration
int __trt__GetVideoEncoderConfiguration(struct _trt__GetVideoEncoderConfiguration *trt__GetVideoEncoderConfiguration, struct _trt__GetVideoEncoderConfigurationResponse &trt__GetVideoEncoderConfigurationResponse);

struct _trt__GetAudioSourceConfiguration {
    // This looks up one audio source configuration by its token.
    std::string ConfigurationToken 1;
};
struct _trt__GetAudioSourceConfigurationResponse {
    struct tt__AudioSourceConfiguration *Configuration 1;
};
//gsoap trt service method-action: GetAudioSourceConfiguration http://www.onvif.org/ver10/media/wsdl/GetAudioSourceConfiguration
int __trt__GetAudioSourceConfiguration(struct _trt__GetAudioSourceConfiguration *trt__GetAudioSourceConfiguration, struct _trt__GetAudioSourceConfigurationResponse &trt__GetAudioSourceConfigurationResponse);

struct _trt__GetAudioEncoderConfiguration {
    // This looks up one audio encoder configuration by its token.
    std::string ConfigurationToken 1;
};
struct _trt__GetAudioEncoderConfigurationResponse {
    struct tt__AudioEncoderConfiguration *Configuration 1;
};
//gsoap trt service method-action: GetAudioEncoderConfiguration http://www.onvif.org/ver10/media/wsdl/GetAudioEncoderConfiguration
int __trt__GetAudioEncoderConfiguration(struct _trt__GetAudioEncoderConfiguration *trt__GetAudioEncoderConfiguration, struct _trt__GetAudioEncoderConfigurationResponse &trt__GetAudioEncoderConfigurationResponse);

struct _trt__SetVideoSourceConfiguration {
    // The configuration is a required pointer whose token attribute selects the configuration to
    // change. ForcePersistence is a required bool, so it is always sent, as false unless set.
    struct tt__VideoSourceConfiguration *Configuration 1;
    bool ForcePersistence 1;
};
struct _trt__SetVideoSourceConfigurationResponse { };
//gsoap trt service method-action: SetVideoSourceConfiguration http://www.onvif.org/ver10/media/wsdl/SetVideoSourceConfiguration
int __trt__SetVideoSourceConfiguration(struct _trt__SetVideoSourceConfiguration *trt__SetVideoSourceConfiguration, struct _trt__SetVideoSourceConfigurationResponse &trt__SetVideoSourceConfigurationResponse);

struct _trt__SetVideoEncoderConfiguration {
    // This has the same layout. A configuration read through GetVideoEncoderConfiguration and
    // changed in place keeps the required Multicast and SessionTimeout that the request needs.
    struct tt__VideoEncoderConfiguration *Configuration 1;
    bool ForcePersistence 1;
};
struct _trt__SetVideoEncoderConfigurationResponse { };
//gsoap trt service method-action: SetVideoEncoderConfiguration http://www.onvif.org/ver10/media/wsdl/SetVideoEncoderConfiguration
int __trt__SetVideoEncoderConfiguration(struct _trt__SetVideoEncoderConfiguration *trt__SetVideoEncoderConfiguration, struct _trt__SetVideoEncoderConfigurationResponse &trt__SetVideoEncoderConfigurationResponse);

struct _trt__SetAudioEncoderConfiguration {
    // This has the same layout for audio encoders. Bitrate and SampleRate should come from the
    // device's audio encoder options.
    struct tt__AudioEncoderConfiguration *Configuration 1;
    bool ForcePersistence 1;
};
struct _trt__SetAudioEncoderConfigurationResponse { };
//gsoap trt service method-action: SetAudioEncoderConfiguration http://www.onvif.org/ver10/media/wsdl/SetAudioEncoderConfiguration
int __trt__SetAudioEncoderConfiguration(struct _trt__SetAudioEncoderConfiguration *trt__SetAudioEncoderConfiguration, struct _trt__SetAudioEncoderConfigurationResponse &trt__SetAudioEncoderConfigurationResponse);

struct _trt__GetVideoSourceConfigurations { };
struct _trt__GetVideoSourceConfigurationsResponse {
    // These list replies may be empty. Each entry is a separate pointer.
    std::vector<struct tt__VideoSourceConfiguration*> Configurations 0;
};
//gsoap trt service method-action: GetVideoSourceConfigurations http://www.onvif.org/ver10/media/wsdl/GetVideoSourceConfigurations
int __trt__GetVideoSourceConfigurations(struct _trt__GetVideoSourceConfigurations *trt__GetVideoSourceConfigurations, struct _trt__GetVideoSourceConfigurationsResponse &trt__GetVideoSourceConfigurationsResponse);

struct _trt__GetVideoEncoderConfigurations { };
struct _trt__GetVideoEncoderConfigurationsResponse {
    // This lists every video encoder configuration on the device, whichever profile holds it.
    std::vector<struct tt__VideoEncoderConfiguration*> Configurations 0;
};
//gsoap trt service method-action: GetVideoEncoderConfigurations http://www.onvif.org/ver10/media/wsdl/GetVideoEncoderConfigurations
int __trt__GetVideoEncoderConfigurations(struct _trt__GetVideoEncoderConfigurations *trt__GetVideoEncoderConfigurations, struct _trt__GetVideoEncoderConfigurationsResponse &trt__GetVideoEncoderConfigurationsResponse);

struct _trt__GetAudioSourceConfigurations { };
struct _trt__GetAudioSourceConfigurationsResponse {
    // This lists every audio source configuration on the device.
    std::vector<struct tt__AudioSourceConfiguration*> Configurations 0;
};
//gsoap trt service method-action: GetAudioSourceConfigurations http://www.onvif.org/ver10/media/wsdlGetAudioSourceConfigurations/
int __trt__GetAudioSourceConfigurations(struct _trt__GetAudioSourceConfigurations *trt__GetAudioSourceConfigurations, struct _trt__GetAudioSourceConfigurationsResponse &trt__GetAudioSourceConfigurationsResponse);

struct _trt__GetAudioEncoderConfigurations { };
struct _trt__GetAudioEncoderConfigurationsResponse {
    // This lists every audio encoder configuration on the device.
    std::vector<struct tt__AudioEncoderConfiguration*> Configurations 0;
};
//gsoap trt service method-action: GetAudioEncoderConfigurations http://www.onvif.org/ver10/media/wsdl/GetAudioEncoderConfigurations
int __trt__GetAudioEncoderConfigurations(struct _trt__GetAudioEncoderConfigurations *trt__GetAudioEncoderConfigurations, struct _trt__GetAudioEncoderConfigurationsResponse &trt__GetAudioEncoderConfigurationsResponse);

struct _trt__GetCompatibleVideoSourceConfigurations {
    // The device answers with only those configurations that can be added to the given profile.
    // Their tokens feed the matching Add... request.
    std::string ProfileToken 1;
};
struct _trt__GetCompatibleVideoSourceConfigurationsResponse {
    std::vector<struct tt__VideoSourceConfiguration*> Configurations 0;
};
//gsoap trt service method-action: GetCompatibleVideoSourceConfigurations http://www.onvif.org/ver10/media/wsdl/GetCompatibleVideoSourceConfigurations
int __trt__GetCompatibleVideoSourceConfigurations(struct _trt__GetCompatibleVideoSourceConfigurations *trt__GetCompatibleVideoSourceConfigurations, struct _trt__GetCompatibleVideoSourceConfigurationsResponse &trt__GetCompatibleVideoSourceConfigurationsResponse);

struct _trt__GetCompatibleVideoEncoderConfigurations {
    // This lists the video encoder configurations that the given profile can take.
    std::string ProfileToken 1;
};
struct _trt__GetCompatibleVideoEncoderConfigurationsResponse {
    std::vector<struct tt__VideoEncoderConfiguration*> Configurations 0;
};
//gsoap trt service method-action: GetCompatibleVideoEncoderConfigurations http://www.onvif.org/ver10/media/wsdl/GetCompatibleVideoEncoderConfigurations
int __trt__GetCompatibleVideoEncoderConfigurations(struct _trt__GetCompatibleVideoEncoderConfigurations *trt__GetCompatibleVideoEncoderConfigurations, struct _trt__GetCompatibleVideoEncoderConfigurationsResponse &trt__GetCompatibleVideoEncoderConfigurationsResponse);

struct _trt__GetCompatibleAudioSourceConfigurations {
    // This lists the audio source configurations that the given profile can take.
    std::string ProfileToken 1;
};
struct _trt__GetCompatibleAudioSourceConfigurationsResponse {
    std::vector<struct tt__AudioSourceConfiguration*> Configurations 0;
};
//gsoap trt service method-action: GetCompatibleAudioSourceConfigurations http://www.onvif.org/ver10/media/wsdl/GetCompatibleAudioSourceConfigurations
int __trt__GetCompatibleAudioSourceConfigurations(struct _trt__GetCompatibleAudioSourceConfigurations *trt__GetCompatibleAudioSourceConfigurations, struct _trt__GetCompatibleAudioSourceConfigurationsResponse &trt__GetCompatibleAudioSourceConfigurationsResponse);

struct _trt__GetCompatibleAudioEncoderConfigurations {
    // This lists the audio encoder configurations that the given profile can take.
    std::string ProfileToken 1;
};
struct _trt__GetCompatibleAudioEncoderConfigurationsResponse {
    std::vector<struct tt__AudioEncoderConfiguration*> Configurations 0;
};
//gsoap trt service method-action: GetCompatibleAudioEncoderConfigurations http://www.onvif.org/ver10/media/wsdl/GetCompatibleAudioEncoderConfigurations
int __trt__GetCompatibleAudioEncoderConfigurations(struct _trt__GetCompatibleAudioEncoderConfigurations *trt__GetCompatibleAudioEncoderConfigurations, struct _trt__GetCompatibleAudioEncoderConfigurationsResponse &trt__GetCompatibleAudioEncoderConfigurationsResponse);

struct _trt__GetVideoSourceConfigurationOptions {
    // Both tokens are optional and are left out when null. Sending neither asks for options that
    // are not tied to one configuration or profile.
    std::string *ConfigurationToken 0;
    std::string *ProfileToken 0;
};
struct _trt__GetVideoSourceConfigurationOptionsResponse {
    struct tt__VideoSourceConfigurationOptions *Options 1;
};
//gsoap trt service method-action: GetVideoSourceConfigurationOptions http://www.onvif.org/ver10/media/wsdlGetVideoSourceConfigurationOptions/
int __trt__GetVideoSourceConfigurationOptions(struct _trt__GetVideoSourceConfigurationOptions *trt__GetVideoSourceConfigurationOptions, struct _trt__GetVideoSourceConfigurationOptionsResponse &trt__GetVideoSourceConfigurationOptionsResponse);

struct _trt__GetVideoEncoderConfigurationOptions {
    // Both tokens are optional in the same way. The answer's Options pointer is required but may
    // still arrive null.
    std::string *ConfigurationToken 0;
    std::string *ProfileToken 0;
};
struct _trt__GetVideoEncoderConfigurationOptionsResponse {
    struct tt__VideoEncoderConfigurationOptions *Options 1;
};
//gsoap trt service method-action: GetVideoEncoderConfigurationOptions http://www.onvif.org/ver10/media/wsdl/GetVideoEncoderConfigurationOptions
int __trt__GetVideoEncoderConfigurationOptions(struct _trt__GetVideoEncoderConfigurationOptions *trt__GetVideoEncoderConfigurationOptions, struct _trt__GetVideoEncoderConfigurationOptionsResponse &trt__GetVideoEncoderConfigurationOptionsResponse);

struct _trt__GetAudioSourceConfigurationOptions {
    // Both tokens are optional in the same way.
    std::string *ConfigurationToken 0;
    std::string *ProfileToken 0;
};
struct _trt__GetAudioSourceConfigurationOptionsResponse {
    struct tt__AudioSourceConfigurationOptions *Options 1;
};
//gsoap trt service method-action: GetAudioSourceConfigurationOptions http://www.onvif.org/ver10/media/wsdl/GetAudioSourceConfigurationOptions
int __trt__GetAudioSourceConfigurationOptions(struct _trt__GetAudioSourceConfigurationOptions *trt__GetAudioSourceConfigurationOptions, struct _trt__GetAudioSourceConfigurationOptionsResponse &trt__GetAudioSourceConfigurationOptionsResponse);

struct _trt__GetAudioEncoderConfigurationOptions {
    // Both tokens are optional in the same way.
    std::string *ConfigurationToken 0;
    std::string *ProfileToken 0;
};
struct _trt__GetAudioEncoderConfigurationOptionsResponse {
    struct tt__AudioEncoderConfigurationOptions *Options 1;
};
//gsoap trt service method-action: GetAudioEncoderConfigurationOptions http://www.onvif.org/ver10/media/wsdl/GetAudioEncoderConfigurationOptions
int __trt__GetAudioEncoderConfigurationOptions(struct _trt__GetAudioEncoderConfigurationOptions *trt__GetAudioEncoderConfigurationOptions, struct _trt__GetAudioEncoderConfigurationOptionsResponse &trt__GetAudioEncoderConfigurationOptionsResponse);

struct _trt__GetVideoSources { };
struct _trt__GetVideoSourcesResponse {
    // The list may be empty. Each source's token is what VideoSourceConfiguration.SourceToken and
    // the imaging requests refer to.
    std::vector<struct tt__VideoSource*> VideoSources 0;
};
//gsoap trt service method-action: GetVideoSources http://www.onvif.org/ver10/media/wsdlGetVideoSources/
int __trt__GetVideoSources(struct _trt__GetVideoSources *trt__GetVideoSources, struct _trt__GetVideoSourcesResponse &trt__GetVideoSourcesResponse);

struct _trt__GetAudioSources { };
struct _trt__GetAudioSourcesResponse {
    // The list may be empty. Each source's token is what AudioSourceConfiguration.SourceToken
    // refers to.
    std::vector<struct tt__AudioSource*> AudioSources 0;
};
//gsoap trt service method-action: GetAudioSources http://www.onvif.org/ver10/media/wsdl/GetAudioSources
int __trt__GetAudioSources(struct _trt__GetAudioSources *trt__GetAudioSources, struct _trt__GetAudioSourcesResponse &trt__GetAudioSourcesResponse);

struct _trt__GetStreamUri {
    // StreamSetup is written before ProfileToken, following the schema order, and both are
    // required.
    struct tt__StreamSetup *StreamSetup 1;
    std::string ProfileToken 1;
};
struct _trt__GetStreamUriResponse {
    struct tt__MediaUri *MediaUri 1;
};
//gsoap trt service method-action: GetStreamUri http://www.onvif.org/ver10/media/wsdl/GetStreamUri
int __trt__GetStreamUri(struct _trt__GetStreamUri *trt__GetStreamUri, struct _trt__GetStreamUriResponse &trt__GetStreamUriResponse);

struct _trt__GetSnapshotUri {
    // Only the profile token is needed. The answer uses the same tt__MediaUri as GetStreamUri.
    std::string ProfileToken 1;
};
struct _trt__GetSnapshotUriResponse {
    struct tt__MediaUri *MediaUri 1;
};
//gsoap trt service method-action: GetSnapshotUri http://www.onvif.org/ver10/media/wsdl/GetSnapshotUri
int __trt__GetSnapshotUri(struct _trt__GetSnapshotUri *trt__GetSnapshotUri, struct _trt__GetSnapshotUriResponse &trt__GetSnapshotUriResponse);

struct _trt__SetSynchronizationPoint {
    // This takes only the profile token, and the reply is empty.
    std::string ProfileToken 1;
};
struct _trt__SetSynchronizationPointResponse { };
//gsoap trt service method-action: SetSynchronizationPoint http://www.onvif.org/ver10/media/wsdl/SetSynchronizationPoint
int __trt__SetSynchronizationPoint(struct _trt__SetSynchronizationPoint *trt__SetSynchronizationPoint, struct _trt__SetSynchronizationPointResponse &trt__SetSynchronizationPointResponse);

////////////////////////////////////////////////////////////////////////////////
// PTZBinding: the PTZ service, version 2.0 messages
////////////////////////////////////////////////////////////////////////////////

//gsoap tptz service name: PTZBinding
//gsoap tptz service type: PTZ
//gsoap tptz service namespace: http://www.onvif.org/ver20/ptz/wsdl
//gsoap tptz service style: document
//gsoap tptz service encoding: literal
//gsoap tptz schema namespace: http://www.onvif.org/ver20/ptz/wsdl
//gsoap tptz schema elementForm: qualified
//gsoap tptz schema attributeForm: unqualified

struct _tptz__AbsoluteMove {
    // Version 2.0 calls the target Position. The 1.0 request below carries the same vector as
    // Destination, so the two request types are not interchangeable.
    std::string ProfileToken 1;
    struct tt__PTZVector *Position 1;
    // Speed is optional and is left out when null.
    struct tt__PTZSpeed *Speed 0;
};
struct _tptz__AbsoluteMoveResponse { };
//gsoap tptz service method-action: AbsoluteMove http://www.onvif.org/ver20/ptz/wsdl/AbsoluteMove
int __tptz__AbsoluteMove(struct _tptz__AbsoluteMove *tptz__AbsoluteMove, struct _tptz__AbsoluteMoveResponse &tptz__AbsoluteMoveResponse);

struct _tptz__RelativeMove {
    std::string ProfileToken 1;
    // Translation is a required vector of offsets and is read in the relative translation space.
    struct tt__PTZVector *Translation 1;
    struct tt__PTZSpeed *Speed 0;
};
struct _tptz__RelativeMoveResponse { };
//gsoap tptz service method-action: RelativeMove http://www.onvif.org/ver20/ptz/wsdl/RelativeMove
int __tptz__RelativeMove(struct _tptz__RelativeMove *tptz__RelativeMove, struct _tptz__RelativeMoveResponse &tptz__RelativeMoveResponse);

struct _tptz__ContinuousMove {
    std::string ProfileToken 1;
    // Velocity is required, and Timeout is an optional duration that is left out when null.
    struct tt__PTZSpeed *Velocity 1;
    xsd__duration *Timeout 0;
};
struct _tptz__ContinuousMoveResponse { };
//gsoap tptz service method-action: ContinuousMove http://www.onvif.org/ver20/ptz/wsdl/ContinuousMove
int __tptz__ContinuousMove(struct _tptz__ContinuousMove *tptz__ContinuousMove, struct _tptz__ContinuousMoveResponse &tptz__ContinuousMoveResponse);

struct _tptz__Stop {
    // Both flags are optional and are left out when null.
    std::string ProfileToken 1;
    bool *PanTilt 0;
    bool *Zoom 0;
};
struct _tptz__StopResponse { };
//gsoap tptz service method-action: Stop http://www.onvif.org/ver20/ptz/wsdl/Stop
int __tptz__Stop(struct _tptz__Stop *tptz__Stop, struct _tptz__StopResponse &tptz__StopResponse);

struct _tptz__SetPreset {
    // Both name and token are optional. The token of the new or updated preset comes back in the
    // reply's required PresetToken.
    std::string ProfileToken 1;
    std::string *PresetName 0;
    std::string *PresetToken 0;
};
struct _tptz__SetPresetResponse {
    std::string PresetToken 1;
};
//gsoap tptz service method-action: SetPreset http://www.onvif.org/ver20/ptz/wsdl/SetPreset
int __tptz__SetPreset(struct _tptz__SetPreset *tptz__SetPreset, struct _tptz__SetPresetResponse &tptz__SetPresetResponse);

struct _tptz__GotoPreset {
    // The preset token is a required string, so only presets that carry a token can be used here.
    std::string ProfileToken 1;
    std::string PresetToken 1;
    struct tt__PTZSpeed *Speed 0;
};
struct _tptz__GotoPresetResponse { };
//gsoap tptz service method-action: GotoPreset http://www.onvif.org/ver20/ptz/wsdl/GotoPreset
int __tptz__GotoPreset(struct _tptz__GotoPreset *tptz__GotoPreset, struct _tptz__GotoPresetResponse &tptz__GotoPresetResponse);

struct _tptz__RemovePreset {
    // The preset token is a required string, as in GotoPreset.
    std::string ProfileToken 1;
    std::string PresetToken 1;
};
struct _tptz__RemovePresetResponse { };
//gsoap tptz service method-action: RemovePreset http://www.onvif.org/ver20/ptz/wsdl/RemovePreset
int __tptz__RemovePreset(struct _tptz__RemovePreset *tptz__RemovePreset, struct _tptz__RemovePresetResponse &tptz__RemovePresetResponse);

struct _tptz__GotoHomePosition {
    // Speed is optional and is left out when null.
    std::string ProfileToken 1;
    struct tt__PTZSpeed *Speed 0;
};
struct _tptz__GotoHomePositionResponse { };
//gsoap tptz service method-action: GotoHomePosition http://www.onvif.org/ver20/ptz/wsdl/GotoHomePosition
int __tptz__GotoHomePosition(struct _tptz__GotoHomePosition *tptz__GotoHomePosition, struct _tptz__GotoHomePositionResponse &tptz__GotoHomePositionResponse);

struct _tptz__SetHomePosition {
    // This takes only the profile token, and the reply is empty.
    std::string ProfileToken 1;
};
struct _tptz__SetHomePositionResponse { };
//gsoap tptz service method-action: SetHomePosition http://www.onvif.org/ver20/ptz/wsdl/SetHomePosition
int __tptz__SetHomePosition(struct _tptz__SetHomePosition *tptz__SetHomePosition, struct _tptz__SetHomePositionResponse &tptz__SetHomePositionResponse);

struct _tptz__SendAuxiliaryCommand {
    // The data is sent as one required string, and the device's reply comes back as one required
    // string.
    std::string ProfileToken 1;
    std::string AuxiliaryData 1;
};
struct _tptz__SendAuxiliaryCommandResponse {
    std::string AuxiliaryResponse 1;
};
//gsoap tptz service method-action: SendAuxiliaryCommand http://www.onvif.org/ver20/ptz/wsdl/SendAuxiliaryCommand
int __tptz__SendAuxiliaryCommand(struct _tptz__SendAuxiliaryCommand *tptz__SendAuxiliaryCommand, struct _tptz__SendAuxiliaryCommandResponse &tptz__SendAuxiliaryCommandResponse);

struct _tptz__GetStatus {
    // The answer's PTZStatus is a required pointer whose parts are all optional, as noted at
    // tt__PTZStatus.
    std::string ProfileToken 1;
};
struct _tptz__GetStatusResponse {
    struct tt__PTZStatus *PTZStatus 1;
};
//gsoap tptz service method-action: GetStatus http://www.onvif.org/ver20/ptz/wsdl/GetStatus
int __tptz__GetStatus(struct _tptz__GetStatus *tptz__GetStatus, struct _tptz__GetStatusResponse &tptz__GetStatusResponse);

struct _tptz__GetConfiguration {
    // In version 2.0 this element is named PTZConfigurationToken, while the 1.0 request uses
    // ConfigurationToken.
    std::string PTZConfigurationToken 1;
};
struct _tptz__GetConfigurationResponse {
    struct tt__PTZConfiguration *PTZConfiguration 1;
};
//gsoap tptz service method-action: GetConfiguration http://www.onvif.org/ver20/ptz/wsdl/GetConfiguration
int __tptz__GetConfiguration(struct _tptz__GetConfiguration *tptz__GetConfiguration, struct _tptz__GetConfigurationResponse &tptz__GetConfigurationResponse);

struct _tptz__SetConfiguration {
    // The configuration's token attribute selects the configuration to change. ForcePersistence is
    // required and always sent.
    struct tt__PTZConfiguration *PTZConfiguration 1;
    bool ForcePersistence 1;
};
struct _tptz__SetConfigurationResponse { };
//gsoap tptz service method-action: SetConfiguration http://www.onvif.org/ver20/ptz/wsdl/SetConfiguration
int __tptz__SetConfiguration(struct _tptz__SetConfiguration *tptz__SetConfiguration, struct _tptz__SetConfigurationResponse &tptz__SetConfigurationResponse);

struct _tptz__GetConfigurationOptions {
    // The value is the token of the PTZ configuration whose options are wanted.
    std::string ConfigurationToken 1;
};
struct _tptz__GetConfigurationOptionsResponse {
    struct tt__PTZConfigurationOptions *PTZConfigurationOptions 1;
};
//gsoap tptz service method-action: GetConfigurationOptions http://www.onvif.org/ver20/ptz/wsdl/GetConfigurationOptions
int __tptz__GetConfigurationOptions(struct _tptz__GetConfigurationOptions *tptz__GetConfigurationOptions, struct _tptz__GetConfigurationOptionsResponse &tptz__GetConfigurationOptionsResponse);

struct _tptz__GetNode {
    // The value is the token attribute of a tt__PTZNode, which is the same value as NodeToken in a
    // PTZ configuration.
    std::string NodeToken 1;
};
struct _tptz__GetNodeResponse {
    struct tt__PTZNode *PTZNode 1;
};
//gsoap tptz service method-action: GetNode http://www.onvif.org/ver20/ptz/wsdl/GetNode
int __tptz__GetNode(struct _tptz__GetNode *tptz__GetNode, struct _tptz__GetNodeResponse &tptz__GetNodeResponse);

struct _tptz__GetConfigurations { };
struct _tptz__GetConfigurationsResponse {
    // The vector is named PTZConfiguration, so each entry is read and written as a repeated
    // PTZConfiguration element. The list may be empty.
    std::vector<struct tt__PTZConfiguration*> PTZConfiguration 0;
};
//gsoap tptz service method-action: GetConfigurations http://www.onvif.org/ver20/ptz/wsdl/GetConfigurations
int __tptz__GetConfigurations(struct _tptz__GetConfigurations *tptz__GetConfigurations, struct _tptz__GetConfigurationsResponse &tptz__GetConfigurationsResponse);

struct _tptz__GetPresets {
    // The presets are listed for a profile, not for a node.
    std::string ProfileToken 1;
};
struct _tptz__GetPresetsResponse {
    // Each entry is a repeated Preset element, and the list may be empty.
    std::vector<struct tt__PTZPreset*> Preset 0;
};
//gsoap tptz service method-action: GetPresets http://www.onvif.org/ver20/ptz/wsdl/GetPresets
int __tptz__GetPresets(struct _tptz__GetPresets *tptz__GetPresets, struct _tptz__GetPresetsResponse &tptz__GetPresetsResponse);

struct _tptz__GetNodes { };
struct _tptz__GetNodesResponse {
    // Each entry is a repeated PTZNode element, and the list may be empty.
    std::vector<struct tt__PTZNode*> PTZNode 0;
};
//gsoap tptz service method-action: GetNodes http://www.onvif.org/ver20/ptz/wsdl/GetNodes
int __tptz__GetNodes(struct _tptz__GetNodes *tptz__GetNodes, struct _tptz__GetNodesResponse &tptz__GetNodesResponse);

////////////////////////////////////////////////////////////////////////////////
// PTZ10Binding: the PTZ service, version 1.0 messages
////////////////////////////////////////////////////////////////////////////////

//gsoap tptz10 service name: PTZ10Binding
//gsoap tptz10 service type: PTZ
//gsoap tptz10 service namespace: http://www.onvif.org/ver10/ptz/wsdl
//gsoap tptz10 service style: document
//gsoap tptz10 service encoding: literal
//gsoap tptz10 schema namespace: http://www.onvif.org/ver10/ptz/wsdl
//gsoap tptz10 schema elementForm: qualified
//gsoap tptz10 schema attributeForm: unqualified

struct _tptz10__AbsoluteMove {
    std::string ProfileToken 1;
    // Version 1.0 names the target Destination, where the 2.0 request above says Position.
    struct tt__PTZVector *Destination 1;
    struct tt__PTZSpeed *Speed 0;
};
struct _tptz10__AbsoluteMoveResponse { };
//gsoap tptz10 service method-action: AbsoluteMove http://www.onvif.org/ver10/ptz/wsdl/AbsoluteMove
int __tptz10__AbsoluteMove(struct _tptz10__AbsoluteMove *tptz10__AbsoluteMove, struct _tptz10__AbsoluteMoveResponse &tptz10__AbsoluteMoveResponse);

struct _tptz10__RelativeMove {
    std::string ProfileToken 1;
    // This has the same members and order as the 2.0 RelativeMove, in the 1.0 namespace.
    struct tt__PTZVector *Translation 1;
    struct tt__PTZSpeed *Speed 0;
};
struct _tptz10__RelativeMoveResponse { };
//gsoap tptz10 service method-action: RelativeMove http://www.onvif.org/ver10/ptz/wsdl/RelativeMove
int __tptz10__RelativeMove(struct _tptz10__RelativeMove *tptz10__RelativeMove, struct _tptz10__RelativeMoveResponse &tptz10__RelativeMoveResponse);

struct _tptz10__ContinuousMove {
    std::string ProfileToken 1;
    // This has the same members and order as the 2.0 ContinuousMove.
    struct tt__PTZSpeed *Velocity 1;
    xsd__duration *Timeout 0;
};
struct _tptz10__ContinuousMoveResponse { };
//gsoap tptz10 service method-action: ContinuousMove http://www.onvif.org/ver10/ptz/wsdl/ContinuousMove
int __tptz10__ContinuousMove(struct _tptz10__ContinuousMove *tptz10__ContinuousMove, struct _tptz10__ContinuousMoveResponse &tptz10__ContinuousMoveResponse);

struct _tptz10__StopRequest {
    // The struct's name sets the element name, so this request is sent as tptz10:StopRequest,
    // while the 2.0 form is sent as tptz:Stop.
    std::string ProfileToken 1;
    bool *PanTilt 0;
    bool *Zoom 0;
};
struct _tptz10__StopResponse { };
//gsoap tptz10 service method-action: Stop http://www.onvif.org/ver10/ptz/wsdl/Stop
int __tptz10__Stop(struct _tptz10__StopRequest *tptz10__StopRequest, struct _tptz10__StopResponse &tptz10__StopResponse);

struct _tptz10__SetPreset {
    // This has the same members as the 2.0 SetPreset, in the 1.0 namespace.
    std::string ProfileToken 1;
    std::string *PresetName 0;
    std::string *PresetToken 0;
};
struct _tptz10__SetPresetResponse {
    std::string PresetToken 1;
};
//gsoap tptz10 service method-action: SetPreset http://www.onvif.org/ver10/ptz/wsdl/SetPreset
int __tptz10__SetPreset(struct _tptz10__SetPreset *tptz10__SetPreset, struct _tptz10__SetPresetResponse &tptz10__SetPresetResponse);

struct _tptz10__GotoPreset {
    // Unlike the 2.0 form, this request has an optional PresetName after the required token.
    std::string ProfileToken 1;
    std::string PresetToken 1;
    std::string *PresetName 0;
    struct tt__PTZSpeed *Speed 0;
};
struct _tptz10__GotoPresetResponse { };
//gsoap tptz10 service method-action: GotoPreset http://www.onvif.org/ver10/ptz/wsdl/GotoPreset
int __tptz10__GotoPreset(struct _tptz10__GotoPreset *tptz10__GotoPreset, struct _tptz10__GotoPresetResponse &tptz10__GotoPresetResponse);

struct _tptz10__RemovePreset {
    // Like GotoPreset here, this adds an optional PresetName after the required token.
    std::string ProfileToken 1;
    std::string PresetToken 1;
    std::string *PresetName 0;
};
struct _tptz10__RemovePresetResponse { };
//gsoap tptz10 service method-action: RemovePreset http://www.onvif.org/ver10/ptz/wsdl/RemovePreset
int __tptz10__RemovePreset(struct _tptz10__RemovePreset *tptz10__RemovePreset, struct _tptz10__RemovePresetResponse &tptz10__RemovePresetResponse);

struct _tptz10__GotoHomePosition {
    // Speed is optional and is left out when null.
    std::string ProfileToken 1;
    struct tt__PTZSpeed *Speed 0;
};
struct _tptz10__GotoHomePositionResponse { };
//gsoap tptz10 service method-action: GotoHomePosition http://www.onvif.org/ver10/ptz/wsdl/GotoHomePosition
int __tptz10__GotoHomePosition(struct _tptz10__GotoHomePosition *tptz10__GotoHomePosition, struct _tptz10__GotoHomePositionResponse &tptz10__GotoHomePositionResponse);

struct _tptz10__SetHomePosition {
    // This takes only the profile token.
    std::string ProfileToken 1;
};
struct _tptz10__SetHomePositionResponse { };
//gsoap tptz10 service method-action: SetHomePosition http://www.onvif.org/ver10/ptz/wsdl/SetHomePosition
int __tptz10__SetHomePosition(struct _tptz10__SetHomePosition *tptz10__SetHomePosition, struct _tptz10__SetHomePositionResponse &tptz10__SetHomePositionResponse);

struct _tptz10__SendAuxiliaryCommand {
    // This has the same string exchange as the 2.0 SendAuxiliaryCommand.
    std::string ProfileToken 1;
    std::string AuxiliaryData 1;
};
struct _tptz10__SendAuxiliaryCommandResponse {
    std::string AuxiliaryResponse 1;
};
//gsoap tptz10 service method-action: SendAuxiliaryCommand http://www.onvif.org/ver10/ptz/wsdl/SendAuxiliaryCommand
int __tptz10__SendAuxiliaryCommand(struct _tptz10__SendAuxiliaryCommand *tptz10__SendAuxiliaryCommand, struct _tptz10__SendAuxiliaryCommandResponse &tptz10__SendAuxiliaryCommandResponse);

struct _tptz10__GetStatus {
    // The answer shares tt__PTZStatus with version 2.0.
    std::string ProfileToken 1;
};
struct _tptz10__GetStatusResponse {
    struct tt__PTZStatus *PTZStatus 1;
};
//gsoap tptz10 service method-action: GetStatus http://www.onvif.org/ver10/ptz/wsdl/GetStatus
int __tptz10__GetStatus(struct _tptz10__GetStatus *tptz10__GetStatus, struct _tptz10__GetStatusResponse &tptz10__GetStatusResponse);

struct _tptz10__GetConfiguration {
    // Version 1.0 names the token ConfigurationToken and adds an optional ConfigurationName.
    std::string ConfigurationToken 1;
    std::string *ConfigurationName 0;
};
struct _tptz10__GetConfigurationResponse {
    struct tt__PTZConfiguration *PTZConfiguration 1;
};
//gsoap tptz10 service method-action: GetConfiguration http://www.onvif.org/ver10/ptz/wsdl/GetConfiguration
int __tptz10__GetConfiguration(struct _tptz10__GetConfiguration *tptz10__GetConfiguration, struct _tptz10__GetConfigurationResponse &tptz10__GetConfigurationResponse);

struct _tptz10__SetConfiguration {
    // This has the same members and order as the 2.0 SetConfiguration.
    struct tt__PTZConfiguration *PTZConfiguration 1;
    bool ForcePersistence 1;
};
struct _tptz10__SetConfigurationResponse { };
//gsoap tptz10 service method-action: SetConfiguration http://www.onvif.org/ver10/ptz/wsdl/SetConfiguration
int __tptz10__SetConfiguration(struct _tptz10__SetConfiguration *tptz10__SetConfiguration, struct _tptz10__SetConfigurationResponse &tptz10__SetConfigurationResponse);

struct _tptz10__GetConfigurationOptions {
    // This has the same member as the 2.0 request.
    std::string ConfigurationToken 1;
};
struct _tptz10__GetConfigurationOptionsResponse {
    struct tt__PTZConfigurationOptions *PTZConfigurationOptions 1;
};
//gsoap tptz10 service method-action: GetConfigurationOptions http://www.onvif.org/ver10/ptz/wsdl/GetConfigurationOptions
int __tptz10__GetConfigurationOptions(struct _tptz10__GetConfigurationOptions *tptz10__GetConfigurationOptions, struct _tptz10__GetConfigurationOptionsResponse &tptz10__GetConfigurationOptionsResponse);

struct _tptz10__GetNode {
    // Version 1.0 adds an optional NodeName after the required token.
    std::string NodeToken 1;
    std::string *NodeName 0;
};
struct _tptz10__GetNodeResponse {
    struct tt__PTZNode *PTZNode 1;
};
//gsoap tptz10 service method-action: GetNode http://www.onvif.org/ver10/ptz/wsdl/GetNode
int __tptz10__GetNode(struct _tptz10__GetNode *tptz10__GetNode, struct _tptz10__GetNodeResponse &tptz10__GetNodeResponse);

struct _tptz10__GetConfigurations { };
struct _tptz10__GetConfigurationsResponse {
    // The list has the same repeated PTZConfiguration element as in version 2.0.
    std::vector<struct tt__PTZConfiguration*> PTZConfiguration 0;
};
//gsoap tptz10 service method-action: GetConfigurations http://www.onvif.org/ver10/ptz/wsdl/GetConfigurations
int __tptz10__GetConfigurations(struct _tptz10__GetConfigurations *tptz10__GetConfigurations, struct _tptz10__GetConfigurationsResponse &tptz10__GetConfigurationsResponse);

struct _tptz10__GetPresets {
    // The presets are listed per profile, as in version 2.0.
    std::string ProfileToken 1;
};
struct _tptz10__GetPresetsResponse {
    std::vector<struct tt__PTZPreset*> Preset 0;
};
//gsoap tptz10 service method-action: GetPresets http://www.onvif.org/ver10/ptz/wsdl/GetPresets
int __tptz10__GetPresets(struct _tptz10__GetPresets *tptz10__GetPresets, struct _tptz10__GetPresetsResponse &tptz10__GetPresetsResponse);

struct _tptz10__GetNodes { };
struct _tptz10__GetNodesResponse {
    // The list has the same repeated PTZNode element as in version 2.0.
    std::vector<struct tt__PTZNode*> PTZNode 0;
};
//gsoap tptz10 service method-action: GetNodes http://www.onvif.org/ver10/ptz/wsdl/GetNodes
int __tptz10__GetNodes(struct _tptz10__GetNodes *tptz10__GetNodes, struct _tptz10__GetNodesResponse &tptz10__GetNodesResponse);

////////////////////////////////////////////////////////////////////////////////
// ImagingBinding: the imaging service, version 2.0 messages
////////////////////////////////////////////////////////////////////////////////

//gsoap timg service name: ImagingBinding
//gsoap timg service type: Imaging
//gsoap timg service namespace: http://www.onvif.org/ver20/imaging/wsdl
//gsoap timg service style: document
//gsoap timg service encoding: literal
//gsoap timg schema namespace: http://www.onvif.org/ver20/imaging/wsdl
//gsoap timg schema elementForm: qualified
//gsoap timg schema attributeForm: unqualified

struct _timg__GetImagingSettings {
    // The token is the token attribute of a tt__VideoSource.
    std::string VideoSourceToken 1;
};
struct _timg__GetImagingSettingsResponse {
    // The answer uses the 2.0 settings form, in which every setting is optional.
    struct tt__ImagingSettings20 *ImagingSettings 1;
};
//gsoap timg service method-action: GetImagingSettings http://www.onvif.org/ver20/imaging/wsdl/GetImagingSettings
int __timg__GetImagingSettings(struct _timg__GetImagingSettings *timg__GetImagingSettings, struct _timg__GetImagingSettingsResponse &timg__GetImagingSettingsResponse);

struct _timg__SetImagingSettings {
    std::string VideoSourceToken 1;
    // Unlike the media Set... requests, ForcePersistence here is an optional pointer, so leaving
    // it null sends no such element.
    struct tt__ImagingSettings20 *ImagingSettings 1;
    bool *ForcePersistence 0;
};
struct _timg__SetImagingSettingsResponse { };
//gsoap timg service method-action: SetImagingSettings http://www.onvif.org/ver20/imaging/wsdl/SetImagingSettings
int __timg__SetImagingSettings(struct _timg__SetImagingSettings *timg__SetImagingSettings, struct _timg__SetImagingSettingsResponse &timg__SetImagingSettingsResponse);

struct _timg__GetOptions {
    // The value is the video source token whose 2.0 options are wanted.
    std::string VideoSourceToken 1;
};
struct _timg__GetOptionsResponse {
    // The answer uses tt__ImagingOptions20, whose members may all be absent.
    struct tt__ImagingOptions20 *ImagingOptions 1;
};
//gsoap timg service method-action: GetOptions http://www.onvif.org/ver20/imaging/wsdl/GetOptions
int __timg__GetOptions(struct _timg__GetOptions *timg__GetOptions, struct _timg__GetOptionsResponse &timg__GetOptionsResponse);

////////////////////////////////////////////////////////////////////////////////
// Imaging10Binding: the imaging service, version 1.0 messages
////////////////////////////////////////////////////////////////////////////////

//gsoap timg10 service name: Imaging10Binding
//gsoap timg10 service type: Imaging
//gsoap timg10 service namespace: http://www.onvif.org/ver10/imaging/wsdl
//gsoap timg10 service style: document
//gsoap timg10 service encoding: literal
//gsoap timg10 schema namespace: http://www.onvif.org/ver10/imaging/wsdl
//gsoap timg10 schema elementForm: qualified
//gsoap timg10 schema attributeForm: unqualified

struct _timg10__GetImagingSettings {
    // This has the same request as the 2.0 form, in the 1.0 namespace.
    std::string VideoSourceToken 1;
};
struct _timg10__GetImagingSettingsResponse {
    // Version 1.0 answers with tt__ImagingSettings, the same type that tt__VideoSource.Imaging
    // holds.
    struct tt__ImagingSettings *ImagingSettings 1;
};
//gsoap timg10 service method-action: GetImagingSettings http://www.onvif.org/ver10/imaging/wsdl/GetImagingSettings
int __timg10__GetImagingSettings(struct _timg10__GetImagingSettings *timg10__GetImagingSettings, struct _timg10__GetImagingSettingsResponse &timg10__GetImagingSettingsResponse);

struct _timg10__SetImagingSettings {
    std::string VideoSourceToken 1;
    // This takes the 1.0 settings form, and ForcePersistence is again an optional pointer.
    struct tt__ImagingSettings *ImagingSettings 1;
    bool *ForcePersistence 0;
};
struct _timg10__SetImagingSettingsResponse { };
//gsoap timg10 service method-action: SetImagingSettings http://www.onvif.org/ver10/imaging/wsdl/SetImagingSettings
int __timg10__SetImagingSettings(struct _timg10__SetImagingSettings *timg10__SetImagingSettings, struct _timg10__SetImagingSettingsResponse &timg10__SetImagingSettingsResponse);

struct _timg10__GetOptions {
    // The value is the video source token whose 1.0 options are wanted.
    std::string VideoSourceToken 1;
};
struct _timg10__GetOptionsResponse {
    // Version 1.0 answers with tt__ImagingOptions, in which every range and at least one IR cut
    // filter mode are required.
    struct tt__ImagingOptions *ImagingOptions 1;
};
//gsoap timg10 service method-action: GetOptions http://www.onvif.org/ver10/imaging/wsdl/GetOptions
int __timg10__GetOptions(struct _timg10__GetOptions *timg10__GetOptions, struct _timg10__GetOptionsResponse &timg10__GetOptionsResponse);

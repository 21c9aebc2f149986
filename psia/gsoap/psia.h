/*
    Interface header of the PSIA XML bindings, input of soapcpp2 (in the same
    run as the ONVIF header).

    The PSIA client reads and writes plain XML documents with these
    bindings; no SOAP envelope is involved. Only the elements that the client
    converts are declared: the non-strict parser skips every other child.
    Conventions, which the conversions in this folder rely on:
    - elements are namespace-qualified, attributes are not;
    - members follow the schema's element order;
    - every value element and every optional part is a pointer, so that a
      document lacking a required element is detected instead of being read
      as a default value;
    - the value elements of the schema types IdCap, StringCap, IntegerCap,
      PercentageCap, VectorCap, UUIDCap and MACCap, and the elements whose
      text is an enumeration, share one shape (psia__StringCap): the text
      and the capability attributes. Integers are kept as text, because
      cameras write "50%" or "0x20" where the schema says integer; the
      conversions parse them;
    - AudioCodec enumerators are numbered from 0 in schema order; gSOAP
      writes "_x002e" in a name as '.'.
*/

#import "stlvector.h"

//gsoap psia schema namespace: urn:psialliance-org
//gsoap psia schema elementForm: qualified
//gsoap psia schema attributeForm: unqualified

////////////////////////////////////////////////////////////////////////////////
// Value elements with capability attributes
////////////////////////////////////////////////////////////////////////////////

struct psia__StringCap {
    std::string __item;
    @std::string *min 0;
    @std::string *max 0;
    @std::string *range 0;
    @std::string *opt 0;
    @std::string *def 0;
    @bool *reqReboot 0;
    @bool *dynamic 0;
    @std::string *size 0;
};

struct psia__BooleanCap {
    bool __item;
    @std::string *min 0;
    @std::string *max 0;
    @std::string *range 0;
    @std::string *opt 0;
    @std::string *def 0;
    @bool *reqReboot 0;
    @bool *dynamic 0;
    @std::string *size 0;
};

struct psia__FloatCap {
    float __item;
    @std::string *min 0;
    @std::string *max 0;
    @std::string *range 0;
    @std::string *opt 0;
    @std::string *def 0;
    @bool *reqReboot 0;
    @bool *dynamic 0;
    @std::string *size 0;
};

enum psia__AudioCodec {
    psia__AudioCodec__G_x002e711alaw,
    psia__AudioCodec__G_x002e711ulaw,
    psia__AudioCodec__G_x002e726,
    psia__AudioCodec__G_x002e729,
    psia__AudioCodec__G_x002e729a,
    psia__AudioCodec__G_x002e729b,
    psia__AudioCodec__PCM,
    psia__AudioCodec__MP3,
    psia__AudioCodec__AC3,
    psia__AudioCodec__AAC,
    psia__AudioCodec__ADPCM
};

////////////////////////////////////////////////////////////////////////////////
// System
////////////////////////////////////////////////////////////////////////////////

struct _psia__DeviceInfo {
    @std::string *version 0;
    struct psia__StringCap *deviceName 1;
    struct psia__StringCap *deviceID 1;
    struct psia__StringCap *deviceDescription 0;
    struct psia__StringCap *deviceLocation 0;
    struct psia__StringCap *systemContact 0;
    struct psia__StringCap *model 1;
    struct psia__StringCap *serialNumber 1;
    struct psia__StringCap *macAddress 1;
    struct psia__StringCap *firmwareVersion 1;
    struct psia__StringCap *firmwareReleasedDate 0;
    struct psia__StringCap *logicVersion 0;
    struct psia__StringCap *logicReleasedDate 0;
    struct psia__StringCap *bootVersion 0;
    struct psia__StringCap *bootReleasedDate 0;
    struct psia__StringCap *rescueVersion 0;
    struct psia__StringCap *rescueReleasedDate 0;
    struct psia__StringCap *hardwareVersion 0;
    struct psia__StringCap *systemObjectID 0;
};

// The answer of a camera to a write; a status code other than success
// reports that the write was refused.
struct _psia__ResponseStatus {
    @std::string *version 0;
    std::string *requestURL 0;
    std::string *statusCode 1;
    std::string *statusString 0;
};

////////////////////////////////////////////////////////////////////////////////
// Video inputs
////////////////////////////////////////////////////////////////////////////////

struct _psia__VideoInputChannel {
    @std::string *version 0;
    struct psia__StringCap *id 1;
    struct psia__StringCap *inputPort 1;
    struct psia__StringCap *brightnessLevel 0;
    struct psia__StringCap *contrastLevel 0;
    struct psia__StringCap *sharpnessLevel 0;
    struct psia__StringCap *saturationLevel 0;
    struct psia__StringCap *hueLevel 0;
    struct psia__BooleanCap *gammaCorrectionEnabled 0;
    struct psia__StringCap *gammaCorrectionLevel 0;
    struct psia__BooleanCap *WDREnabled 0;
    struct psia__StringCap *WDRLevel 0;
};

struct _psia__VideoInputChannelList {
    @std::string *version 0;
    std::vector<struct _psia__VideoInputChannel *> VideoInputChannel 0;
};

////////////////////////////////////////////////////////////////////////////////
// Audio channels
////////////////////////////////////////////////////////////////////////////////

struct _psia__AudioChannel {
    @std::string *version 0;
    struct psia__StringCap *id 1;
    struct psia__BooleanCap *enabled 1;
    struct psia__StringCap *audioMode 1;
    struct psia__BooleanCap *microphoneEnabled 0;
    struct psia__StringCap *microphoneSource 0;
    struct psia__StringCap *microphoneVolume 0;
    struct psia__BooleanCap *speakerEnabled 0;
    struct psia__StringCap *speakerVolume 0;
};

struct _psia__AudioChannelList {
    @std::string *version 0;
    std::vector<struct _psia__AudioChannel *> AudioChannel 0;
};

////////////////////////////////////////////////////////////////////////////////
// PTZ
////////////////////////////////////////////////////////////////////////////////

struct _psia__PTZChannel {
    @std::string *version 0;
    struct psia__StringCap *id 1;
    struct psia__BooleanCap *enabled 1;
    struct psia__StringCap *videoInputID 1;
    struct psia__StringCap *panMaxSpeed 0;
    struct psia__StringCap *tiltMaxSpeed 0;
    struct psia__StringCap *autoPatrolSpeed 0;
    struct psia__StringCap *controlProtocol 0;
    struct psia__StringCap *defaultPresetID 0;
};

struct _psia__PTZChannelList {
    @std::string *version 0;
    std::vector<struct _psia__PTZChannel *> PTZChannel 0;
};

struct _psia__PTZPreset {
    @std::string *version 0;
    struct psia__StringCap *id 1;
    struct psia__StringCap *presetName 1;
};

struct _psia__PTZPresetList {
    @std::string *version 0;
    std::vector<struct _psia__PTZPreset *> PTZPreset 0;
};

struct _psia__PTZData_Momentary {
    struct psia__StringCap *duration 1;
};

struct _psia__PTZData_Relative {
    struct psia__StringCap *positionX 0;
    struct psia__StringCap *positionY 0;
    struct psia__StringCap *relativeZoom 0;
};

struct _psia__PTZData_Absolute {
    struct psia__StringCap *elevation 0;
    struct psia__StringCap *azimuth 0;
    struct psia__StringCap *absoluteZoom 0;
};

struct _psia__PTZData {
    @std::string *version 0;
    struct psia__StringCap *pan 0;
    struct psia__StringCap *tilt 0;
    struct psia__StringCap *zoom 0;
    struct _psia__PTZData_Momentary *Momentary 0;
    struct _psia__PTZData_Relative *Relative 0;
    struct _psia__PTZData_Absolute *Absolute 0;
};

////////////////////////////////////////////////////////////////////////////////
// Streaming channels
////////////////////////////////////////////////////////////////////////////////

struct _psia__StreamingChannel_Transport_ControlProtocolList_ControlProtocol {
    struct psia__StringCap *streamingTransport 1;
};

struct _psia__StreamingChannel_Transport_ControlProtocolList {
    std::vector<struct _psia__StreamingChannel_Transport_ControlProtocolList_ControlProtocol *>
        ControlProtocol 0;
};

struct _psia__StreamingChannel_Transport_Unicast {
    struct psia__BooleanCap *enabled 1;
    struct psia__StringCap *interfaceID 0;
    struct psia__StringCap *rtpTransportType 0;
};

struct _psia__StreamingChannel_Transport {
    struct psia__StringCap *rtspPortNo 0;
    struct psia__StringCap *maxPacketSize 0;
    struct psia__StringCap *audioPacketLength 0;
    struct psia__StringCap *audioInboundPacketLength 0;
    struct psia__StringCap *audioInboundPortNo 0;
    struct psia__StringCap *videoSourcePortNo 0;
    struct psia__StringCap *audioSourcePortNo 0;
    struct _psia__StreamingChannel_Transport_ControlProtocolList *ControlProtocolList 1;
    struct _psia__StreamingChannel_Transport_Unicast *Unicast 0;
};

struct _psia__StreamingChannel_Video {
    struct psia__BooleanCap *enabled 1;
    struct psia__StringCap *videoInputChannelID 1;
    struct psia__StringCap *videoCodecType 1;
    struct psia__StringCap *videoScanType 0;
    struct psia__StringCap *videoResolutionWidth 1;
    struct psia__StringCap *videoResolutionHeight 1;
    struct psia__StringCap *videoPositionX 0;
    struct psia__StringCap *videoPositionY 0;
    struct psia__StringCap *videoQualityControlType 0;
    struct psia__StringCap *constantBitRate 0;
    struct psia__StringCap *fixedQuality 0;
    struct psia__StringCap *vbrUpperCap 0;
    struct psia__StringCap *vbrLowerCap 0;
    struct psia__StringCap *maxFrameRate 1;
    struct psia__StringCap *keyFrameInterval 0;
    struct psia__BooleanCap *mirrorEnabled 0;
};

struct _psia__StreamingChannel_Audio {
    struct psia__BooleanCap *enabled 1;
    struct psia__StringCap *audioInputChannelID 1;
    enum psia__AudioCodec *audioCompressionType 1;
    enum psia__AudioCodec *audioInboundCompressionType 0;
    struct psia__StringCap *audioBitRate 0;
    struct psia__FloatCap *audioSamplingRate 0;
    struct psia__StringCap *audioResolution 0;
};

struct _psia__StreamingChannel {
    @std::string *version 0;
    struct psia__StringCap *id 1;
    struct psia__StringCap *channelName 1;
    struct psia__BooleanCap *enabled 1;
    struct _psia__StreamingChannel_Transport *Transport 1;
    struct _psia__StreamingChannel_Video *Video 0;
    struct _psia__StreamingChannel_Audio *Audio 0;
};

struct _psia__StreamingChannelList {
    @std::string *version 0;
    std::vector<struct _psia__StreamingChannel *> StreamingChannel 0;
};

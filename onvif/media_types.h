/*
 * Plain data records for the media service, each member given a default so that a default-built
 * record is complete. An optional part is held through a shared_ptr and stays null when it is
 * absent. A Profile bundles its configurations through such pointers. A configuration names its
 * source only by a token string, so the two are matched by comparing text. The options records
 * give the ranges and lists a device accepts. A StreamSetup and the MediaUri it yields describe
 * one stream request and its answer.
 */
#ifndef ONVIF_MEDIA_TYPES_H
#define ONVIF_MEDIA_TYPES_H

// Records of the media service: sources, source and encoder configurations, profiles, configuration options,
// stream set-up and media URIs.

#include "onvif/common_types.h"
#include "onvif/imaging_types.h"
#include "onvif/ptz_types.h"

namespace ONVIF {

struct AudioSource : DeviceEntity {
    // Stays 0 until filled from a device answer.
    int Channels = 0;
};

struct VideoSource : DeviceEntity {
    float Framerate = 0;
    VideoResolution Resolution;
    // Null when the source comes without imaging settings.
    std::shared_ptr<ImagingSettings> Imaging;
};

struct AudioSourceConfiguration : ConfigurationEntity {
    // A token held as text, not a link to the source record.
    std::string SourceToken;
};

struct VideoSourceConfiguration : ConfigurationEntity {
    std::string SourceToken;
    // Placed in the source's own pixel space; the schema's bounds ranges are in
    // VideoSourceConfigurationOptions::BoundsRange.
    IntRectangle Bounds;
};

struct VideoRateControl {
    int FrameRateLimit = 0;
    int EncodingInterval = 0;
    int BitrateLimit = 0;
};

struct Mpeg4Configuration {
    int GovLength = 0;
    ONVIF::Mpeg4Profile Mpeg4Profile = ONVIF::Mpeg4Profile::SP;
};

struct H264Configuration {
    int GovLength = 0;
    ONVIF::H264Profile H264Profile = ONVIF::H264Profile::Baseline;
};

struct IPAddress {
    IPType Type = IPType::IPv4;
    // Type is kept beside the two address pointers, and either pointer may be null.
    std::shared_ptr<std::string> IPv4Address;
    std::shared_ptr<std::string> IPv6Address;
};

struct MulticastConfiguration {
    IPAddress Address;
    int Port = 0;
    int TTL = 0;
    bool AutoStart = false;
};

struct VideoEncoderConfiguration : ConfigurationEntity {
    VideoEncoding Encoding = VideoEncoding::JPEG;
    VideoResolution Resolution;
    float Quality = 0;
    // RateControl, MPEG4 and H264 are each null when the device sent none; nothing here ties them
    // to Encoding.
    std::shared_ptr<VideoRateControl> RateControl;
    std::shared_ptr<Mpeg4Configuration> MPEG4;
    std::shared_ptr<H264Configuration> H264;
    // Held by value, so an encoder record always carries a multicast part, zeroed when none was
    // given.
    MulticastConfiguration Multicast;
    Duration SessionTimeout = 0;
};

struct AudioEncoderConfiguration : ConfigurationEntity {
    AudioEncoding Encoding = AudioEncoding::G711;
    int Bitrate = 0;
    int SampleRate = 0;
    MulticastConfiguration Multicast;
    Duration SessionTimeout = 0;
};

// The schema's analytics, metadata and extension parts of a profile are not represented.
struct Profile {
    std::string Name;
    // Each configuration pointer is null when the profile lacks that part, so check it before use.
    std::shared_ptr<ONVIF::VideoSourceConfiguration> VideoSourceConfiguration;
    std::shared_ptr<ONVIF::AudioSourceConfiguration> AudioSourceConfiguration;
    std::shared_ptr<ONVIF::VideoEncoderConfiguration> VideoEncoderConfiguration;
    std::shared_ptr<ONVIF::AudioEncoderConfiguration> AudioEncoderConfiguration;
    std::shared_ptr<ONVIF::PTZConfiguration> PTZConfiguration;
    std::string token;
    // A pointer so that "not sent" (null) stays apart from false.
    std::shared_ptr<bool> fixed;
};

struct VideoSourceConfigurationOptions {
    IntRectangleRange BoundsRange;
    // Empty when the device offers no source tokens.
    std::vector<std::string> VideoSourceTokensAvailable;
};

struct AudioSourceConfigurationOptions {
    std::vector<std::string> InputTokensAvailable;
};

// BitrateRange is present only when the device sent the options in the schema's extension form.
struct JpegOptions {
    std::vector<VideoResolution> ResolutionsAvailable;
    IntRange FrameRateRange;
    IntRange EncodingIntervalRange;
    // The same optional BitrateRange appears in all three codec records.
    std::shared_ptr<IntRange> BitrateRange;
};

struct Mpeg4Options {
    std::vector<VideoResolution> ResolutionsAvailable;
    IntRange GovLengthRange;
    IntRange FrameRateRange;
    IntRange EncodingIntervalRange;
    std::vector<Mpeg4Profile> Mpeg4ProfilesSupported;
    std::shared_ptr<IntRange> BitrateRange;
};

struct H264Options {
    std::vector<VideoResolution> ResolutionsAvailable;
    IntRange GovLengthRange;
    IntRange FrameRateRange;
    IntRange EncodingIntervalRange;
    std::vector<H264Profile> H264ProfilesSupported;
    std::shared_ptr<IntRange> BitrateRange;
};

struct VideoEncoderConfigurationOptions {
    IntRange QualityRange;
    std::shared_ptr<JpegOptions> JPEG;
    std::shared_ptr<Mpeg4Options> MPEG4;
    // Each codec part is null when the device does not offer that encoding.
    std::shared_ptr<H264Options> H264;
};

// One entry of the device's answer to the audio encoder options request.
struct AudioEncoderConfigurationOption {
    AudioEncoding Encoding = AudioEncoding::G711;
    std::vector<int> BitrateList;
    std::vector<int> SampleRateList;
};

struct Transport {
    TransportProtocol Protocol = TransportProtocol::UDP;
    // A transport nested in this one.
    std::shared_ptr<Transport> Tunnel;
};

struct StreamSetup {
    StreamType Stream = StreamType::RTP_Unicast;
    ONVIF::Transport Transport;
};

struct MediaUri {
    std::string Uri;
    // Both flags default to false, and Timeout defaults to 0.
    bool InvalidAfterConnect = false;
    bool InvalidAfterReboot = false;
    Duration Timeout = 0;
};

} // namespace ONVIF

#endif

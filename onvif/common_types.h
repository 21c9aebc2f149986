#ifndef ONVIF_COMMON_TYPES_H
#define ONVIF_COMMON_TYPES_H

// Records shared by the ONVIF services: enumerations, ranges, geometry and the entity bases. Records mirror
// the ONVIF schema types and keep their element and attribute names; an optional element is a shared pointer
// (empty when absent), and a copy of a record shares its optional members with the original.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ONVIF {

// Milliseconds; the SOAP layer reads and writes it as xsd:duration.
typedef std::int64_t Duration;

// The enumerations are numbered as the ONVIF schema orders their values, not as the core's encodings.
enum class AudioEncoding : std::int32_t { G711 = 0, G726 = 1, AAC = 2 };
enum class VideoEncoding : std::int32_t { JPEG = 0, MPEG4 = 1, H264 = 2 };
// "RTP-Unicast" and "RTP-Multicast".
enum class StreamType : std::int32_t { RTP_Unicast = 0, RTP_Multicast = 1 };
enum class TransportProtocol : std::int32_t { UDP = 0, TCP = 1, RTSP = 2, HTTP = 3 };
enum class CapabilityCategory : std::int32_t {
    All = 0,
    Analytics = 1,
    Device = 2,
    Events = 3,
    Imaging = 4,
    Media = 5,
    PTZ = 6
};
enum class IPType : std::int32_t { IPv4 = 0, IPv6 = 1 };
enum class SetDateTimeType : std::int32_t { Manual = 0, NTP = 1 };
enum class Mpeg4Profile : std::int32_t { SP = 0, ASP = 1 };
enum class H264Profile : std::int32_t { Baseline = 0, Main = 1, Extended = 2, High = 3 };

struct IntRange {
    int Min = 0;
    int Max = 0;
};

struct FloatRange {
    float Min = 0;
    float Max = 0;
};

struct DurationRange {
    Duration Min = 0;
    Duration Max = 0;
};

struct VideoResolution {
    int Width = 0;
    int Height = 0;
};

struct IntRectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct IntRectangleRange {
    IntRange XRange;
    IntRange YRange;
    IntRange WidthRange;
    IntRange HeightRange;
};

// Polymorphic so that derived records can be held and destroyed through the base.
struct DeviceEntity {
    virtual ~DeviceEntity() = default;
    DeviceEntity() = default;
    DeviceEntity(const DeviceEntity&) = default;
    DeviceEntity& operator=(const DeviceEntity&) = default;

    std::string token;
};

struct ConfigurationEntity {
    virtual ~ConfigurationEntity() = default;
    ConfigurationEntity() = default;
    ConfigurationEntity(const ConfigurationEntity&) = default;
    ConfigurationEntity& operator=(const ConfigurationEntity&) = default;

    std::string Name;
    int UseCount = 0;
    std::string token;
};

} // namespace ONVIF

#endif

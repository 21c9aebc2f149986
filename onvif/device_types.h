/*
 * Plain records of the device management service. A shared_ptr member stands for an optional
 * element and is null when the camera did not send it. Plain members start at zero, false, empty,
 * or Manual for DateTimeType, until a conversion fills them.
 */
#ifndef ONVIF_DEVICE_TYPES_H
#define ONVIF_DEVICE_TYPES_H

// Records of the device management service: capabilities, supported versions, device information and the
// device's clock.

#include "onvif/common_types.h"

namespace ONVIF {

// The record of a supported ONVIF version as major and minor numbers.
struct OnvifVersion {
    int Major = 0;
    int Minor = 0;
};

struct SystemCapabilities {
    bool DiscoveryResolve = false;
    bool DiscoveryBye = false;
    bool RemoteDiscovery = false;
    bool SystemBackup = false;
    bool SystemLogging = false;
    bool FirmwareUpgrade = false;
    std::vector<OnvifVersion> SupportedVersions;
};

// XAddr is the service's address as the device reports it.
struct DeviceCapabilities {
    std::string XAddr;
    std::shared_ptr<SystemCapabilities> System;
};

struct RealTimeStreamingCapabilities {
    // Each flag stays null when the camera did not report it, which differs from a reported false.
    std::shared_ptr<bool> RTPMulticast;
    std::shared_ptr<bool> RTP_TCP;
    std::shared_ptr<bool> RTP_RTSP_TCP;
};

struct MediaCapabilities {
    std::string XAddr;
    RealTimeStreamingCapabilities StreamingCapabilities;
};

struct ImagingCapabilities {
    std::string XAddr;
};

struct PTZCapabilities {
    std::string XAddr;
};

// GetCapabilities fills only the parts the answer holds; the others stay null.
struct Capabilities {
    std::shared_ptr<DeviceCapabilities> Device;
    std::shared_ptr<ImagingCapabilities> Imaging;
    std::shared_ptr<MediaCapabilities> Media;
    std::shared_ptr<PTZCapabilities> PTZ;
};

struct DeviceInformation {
    std::string Manufacturer;
    std::string Model;
    std::string FirmwareVersion;
    std::string SerialNumber;
    std::string HardwareId;
};

struct TimeZone {
    // The time-zone text as the device sends it.
    std::string TZ;
};

struct Time {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

struct Date {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

struct DateTime {
    ONVIF::Time Time;
    ONVIF::Date Date;
};

struct SystemDateTime {
    // Stays Manual until a conversion sets it.
    SetDateTimeType DateTimeType = SetDateTimeType::Manual;
    bool DaylightSavings = false;
    std::shared_ptr<ONVIF::TimeZone> TimeZone;
    std::shared_ptr<DateTime> UTCDateTime;
    std::shared_ptr<DateTime> LocalDateTime;
};

} // namespace ONVIF

#endif

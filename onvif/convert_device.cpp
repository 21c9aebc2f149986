/*
 * Fills the device-service records from SOAP answers: version, system capabilities, and the system
 * date and time with its time zone. It also tells whether a version list reaches a wanted version.
 * Nested optional parts go through ConvertOptional, so they stay empty when the answer omits them.
 */
#include "onvif/convert_support.h"

namespace ONVIF {

void Convert(OnvifVersion& output, const tt__OnvifVersion* input)
{
    RequireInput(input);
    output.Major = input->Major;
    output.Minor = input->Minor;
}

void Convert(SystemCapabilities& output, const tt__SystemCapabilities* input)
{
    RequireInput(input);
    output.DiscoveryResolve = input->DiscoveryResolve;
    output.DiscoveryBye = input->DiscoveryBye;
    output.RemoteDiscovery = input->RemoteDiscovery;
    output.SystemBackup = input->SystemBackup;
    output.SystemLogging = input->SystemLogging;
    output.FirmwareUpgrade = input->FirmwareUpgrade;
    ConvertList(output.SupportedVersions, input->SupportedVersions);
}

void Convert(SystemDateTime& output, const tt__SystemDateTime* input)
{
    RequireInput(input);
    // The cast keeps the number, so Manual 0 and NTP 1 must match the order of the SOAP
    // enumeration.
    output.DateTimeType = static_cast<SetDateTimeType>(input->DateTimeType);
    output.DaylightSavings = input->DaylightSavings;
    ConvertOptional(output.TimeZone, input->TimeZone);
    ConvertOptional(output.UTCDateTime, input->UTCDateTime);
    ConvertOptional(output.LocalDateTime, input->LocalDateTime);
}

// A part that the answer lacks stays at 0.
void Convert(DateTime& output, const tt__DateTime* input)
{
    RequireInput(input);
    // Time and date are checked on their own, so an answer that carries only a date still fills
    // the date and leaves the time members as they were.
    if (input->Time) {
        output.Time.Hour = input->Time->Hour;
        output.Time.Minute = input->Time->Minute;
        output.Time.Second = input->Time->Second;
    }
    if (input->Date) {
        output.Date.Year = input->Date->Year;
        output.Date.Month = input->Date->Month;
        output.Date.Day = input->Date->Day;
    }
}

void Convert(TimeZone& output, const tt__TimeZone* input)
{
    RequireInput(input);
    output.TZ = input->TZ;
}

bool HasVersion(const std::vector<OnvifVersion>& versions, const OnvifVersion& wanted)
{
    for (const OnvifVersion& version : versions) {
        // Major must match exactly; a higher major does not count. Example: with 2.0 and 2.40
        // listed, a wanted 2.20 gives true through 2.40, while a wanted 3.0 or 1.0 gives false.
        if (version.Major == wanted.Major && version.Minor >= wanted.Minor) {
            return true;
        }
    }
    return false;
}

} // namespace ONVIF

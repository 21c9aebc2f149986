// The forms of the device and imaging services.
#include "scripting/onvif/table_fields.h"

namespace Orbisk {
namespace Scripting {

void push_onvif_value(lua_State* state, const ONVIF::TimeZone& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "tz", value.TZ);
}

void push_onvif_value(lua_State* state, const ONVIF::Time& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "hour", value.Hour);
    set_field(state, "minute", value.Minute);
    set_field(state, "second", value.Second);
}

void push_onvif_value(lua_State* state, const ONVIF::Date& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "year", value.Year);
    set_field(state, "month", value.Month);
    set_field(state, "day", value.Day);
}

// Each member becomes a nested table. set_field pushes the key, the member's pusher leaves exactly
// one new table above it, and only then is the pair stored at -3 into this table.
void push_onvif_value(lua_State* state, const ONVIF::DateTime& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "time", value.Time);
    set_field(state, "date", value.Date);
}

void push_onvif_value(lua_State* state, const ONVIF::DeviceInformation& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "manufacturer", value.Manufacturer);
    set_field(state, "model", value.Model);
    set_field(state, "firmware_version", value.FirmwareVersion);
    set_field(state, "serial_number", value.SerialNumber);
    set_field(state, "hardware_id", value.HardwareId);
}

void push_onvif_value(lua_State* state, const ONVIF::SystemDateTime& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "date_time_type", value.DateTimeType);
    set_field(state, "daylight_savings", value.DaylightSavings);
    set_field(state, "time_zone", value.TimeZone);
    set_field(state, "utc_date_time", value.UTCDateTime);
    set_field(state, "local_date_time", value.LocalDateTime);
}

void push_onvif_value(lua_State* state, const ONVIF::SystemCapabilities& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "discovery_resolve", value.DiscoveryResolve);
    set_field(state, "discovery_bye", value.DiscoveryBye);
    set_field(state, "remote_discovery", value.RemoteDiscovery);
    set_field(state, "system_backup", value.SystemBackup);
    set_field(state, "system_logging", value.SystemLogging);
    set_field(state, "firmware_upgrade", value.FirmwareUpgrade);
    set_field(state, "supported_versions", value.SupportedVersions);
}

void push_onvif_value(lua_State* state, const ONVIF::DeviceCapabilities& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "x_addr", value.XAddr);
    set_field(state, "system", value.System);
}

void push_onvif_value(lua_State* state, const ONVIF::ImagingCapabilities& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "x_addr", value.XAddr);
}

void push_onvif_value(lua_State* state, const ONVIF::MediaCapabilities& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "x_addr", value.XAddr);
}

void push_onvif_value(lua_State* state, const ONVIF::PTZCapabilities& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "x_addr", value.XAddr);
}

// Holds four nested capability tables, each built by its own pusher. The imaging, media and ptz
// forms each hold only x_addr.
void push_onvif_value(lua_State* state, const ONVIF::Capabilities& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "device", value.Device);
    set_field(state, "imaging", value.Imaging);
    set_field(state, "media", value.Media);
    set_field(state, "ptz", value.PTZ);
}

// Only the four levels cross; the rest of the settings stays absent.
void read_onvif_value(lua_State* state, int index, ONVIF::ImagingSettings& value)
{
    // Each level is taken only when its value has the right kind. A missing key or a value of
    // another kind leaves that member unset rather than raising, so {brightness = "x"} reads
    // without error and yields no brightness.
    const int table = check_table(state, index);
    read_optional_field(state, table, "brightness", value.Brightness);
    read_optional_field(state, table, "color_saturation", value.ColorSaturation);
    read_optional_field(state, table, "contrast", value.Contrast);
    read_optional_field(state, table, "sharpness", value.Sharpness);
}

// Each level is an optional member, so an absent one is pushed as nil, and storing nil creates no
// key. A table read by the reader above and pushed back therefore has a key for each level that
// was taken, and only those.
void push_onvif_value(lua_State* state, const ONVIF::ImagingSettings& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "brightness", value.Brightness);
    set_field(state, "color_saturation", value.ColorSaturation);
    set_field(state, "contrast", value.Contrast);
    set_field(state, "sharpness", value.Sharpness);
}

// Uses the same four keys as the settings form, so a script can look up the option for each level
// by the key it sets.
void push_onvif_value(lua_State* state, const ONVIF::ImagingOptions& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "brightness", value.Brightness);
    set_field(state, "color_saturation", value.ColorSaturation);
    set_field(state, "contrast", value.Contrast);
    set_field(state, "sharpness", value.Sharpness);
}

} // namespace Scripting
} // namespace Orbisk

// The forms of the PTZ service.
#include "scripting/onvif/table_fields.h"

namespace Orbisk {
namespace Scripting {

void read_onvif_value(lua_State* state, int index, ONVIF::Vector2D& value)
{
    // check_table's result, not the raw index, is the position every following field read uses.
    const int table = check_table(state, index);
    // x and y go through the required reader and space through the optional one; the keys match
    // those the Vector2D push below writes.
    read_field(state, table, "x", value.x);
    read_field(state, table, "y", value.y);
    read_optional_field(state, table, "space", value.space);
}

void read_onvif_value(lua_State* state, int index, ONVIF::Vector1D& value)
{
    const int table = check_table(state, index);
    read_field(state, table, "x", value.x);
    read_optional_field(state, table, "space", value.space);
}

// Both parts go through the optional record reader as nested tables, so neither key is read with
// the required reader.
void read_onvif_value(lua_State* state, int index, ONVIF::PTZVector& value)
{
    const int table = check_table(state, index);
    read_optional_record_field(state, table, "pan_tilt", value.PanTilt);
    read_optional_record_field(state, table, "zoom", value.Zoom);
}

// The uri and both ranges all go through required readers; the ranges are nested tables read as
// records.
void read_onvif_value(lua_State* state, int index, ONVIF::Space2DDescription& value)
{
    const int table = check_table(state, index);
    read_field(state, table, "uri", value.URI);
    read_record_field(state, table, "x_range", value.XRange);
    read_record_field(state, table, "y_range", value.YRange);
}

// The same as the 2D form without y_range, and with the same keys.
void read_onvif_value(lua_State* state, int index, ONVIF::Space1DDescription& value)
{
    const int table = check_table(state, index);
    read_field(state, table, "uri", value.URI);
    read_record_field(state, table, "x_range", value.XRange);
}

// A limits table carries only a nested range table, read with the required record reader, here and
// for zoom below.
void read_onvif_value(lua_State* state, int index, ONVIF::PanTiltLimits& value)
{
    const int table = check_table(state, index);
    read_record_field(state, table, "range", value.Range);
}

void read_onvif_value(lua_State* state, int index, ONVIF::ZoomLimits& value)
{
    const int table = check_table(state, index);
    read_record_field(state, table, "range", value.Range);
}

// Only node_token and the entity fields go through required readers; every default space, the
// speed, the timeout and both limits are optional.
void read_onvif_value(lua_State* state, int index, ONVIF::PTZConfiguration& value)
{
    const int table = check_table(state, index);
    // The entity part is read first from the same table through the ConfigurationEntity overload,
    // so a configuration table carries the entity keys beside the PTZ ones.
    read_onvif_value(state, table, static_cast<ONVIF::ConfigurationEntity&>(value));
    read_field(state, table, "node_token", value.NodeToken);
    read_optional_field(state, table, "default_absolute_pan_tilt_position_space",
                        value.DefaultAbsolutePantTiltPositionSpace);
    read_optional_field(state, table, "default_absolute_zoom_position_space",
                        value.DefaultAbsoluteZoomPositionSpace);
    read_optional_field(state, table, "default_relative_pan_tilt_translation_space",
                        value.DefaultRelativePanTiltTranslationSpace);
    read_optional_field(state, table, "default_relative_zoom_translation_space",
                        value.DefaultRelativeZoomTranslationSpace);
    read_optional_field(state, table, "default_continuous_pan_tilt_velocity_space",
                        value.DefaultContinuousPanTiltVelocitySpace);
    read_optional_field(state, table, "default_continuous_zoom_velocity_space",
                        value.DefaultContinuousZoomVelocitySpace);
    // Speed and both limits are nested tables read with the record reader; the timeout is a plain
    // field.
    read_optional_record_field(state, table, "default_ptz_speed", value.DefaultPTZSpeed);
    read_optional_field(state, table, "default_ptz_timeout", value.DefaultPTZTimeout);
    read_optional_record_field(state, table, "pan_tilt_limits", value.PanTiltLimits);
    read_optional_record_field(state, table, "zoom_limits", value.ZoomLimits);
}

void push_onvif_value(lua_State* state, const ONVIF::Vector2D& value)
{
    // lua_createtable pushes a new empty table with no preallocated slots; the set_field calls
    // that follow, which name no table, fill it.
    lua_createtable(state, 0, 0);
    set_field(state, "x", value.x);
    set_field(state, "y", value.y);
    // space is written whatever it holds, although the reader above treats it as optional.
    set_field(state, "space", value.space);
}

void push_onvif_value(lua_State* state, const ONVIF::Vector1D& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "x", value.x);
    set_field(state, "space", value.space);
}

// Both parts are written whatever they hold, under the keys the PTZVector reader takes.
void push_onvif_value(lua_State* state, const ONVIF::PTZVector& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "pan_tilt", value.PanTilt);
    set_field(state, "zoom", value.Zoom);
}

// Only pushed, like the status, preset, spaces, node and options forms below: none of these has a
// matching read_onvif_value among these forms.
void push_onvif_value(lua_State* state, const ONVIF::PTZMoveStatus& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "pan_tilt", value.PanTilt);
    set_field(state, "zoom", value.Zoom);
}

// Position, move status, error and time of one status report, each under its own key.
void push_onvif_value(lua_State* state, const ONVIF::PTZStatus& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "position", value.Position);
    set_field(state, "move_status", value.MoveStatus);
    set_field(state, "error", value.Error);
    set_field(state, "utc_time", value.UtcTime);
}

void push_onvif_value(lua_State* state, const ONVIF::PTZPreset& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "name", value.Name);
    set_field(state, "ptz_position", value.PTZPosition);
    // The key is lowercase "token", matching the member's own lowercase name.
    set_field(state, "token", value.token);
}

void push_onvif_value(lua_State* state, const ONVIF::Space2DDescription& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "uri", value.URI);
    set_field(state, "x_range", value.XRange);
    set_field(state, "y_range", value.YRange);
}

void push_onvif_value(lua_State* state, const ONVIF::Space1DDescription& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "uri", value.URI);
    set_field(state, "x_range", value.XRange);
}

// Eight space entries, each written under its own snake_case key whatever it holds.
void push_onvif_value(lua_State* state, const ONVIF::PTZSpaces& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "absolute_pan_tilt_position_space", value.AbsolutePanTiltPositionSpace);
    set_field(state, "relative_pan_tilt_translation_space", value.RelativePanTiltTranslationSpace);
    set_field(state, "continuous_pan_tilt_velocity_space", value.ContinuousPanTiltVelocitySpace);
    set_field(state, "absolute_zoom_position_space", value.AbsoluteZoomPositionSpace);
    set_field(state, "relative_zoom_translation_space", value.RelativeZoomTranslationSpace);
    set_field(state, "continuous_zoom_velocity_space", value.ContinuousZoomVelocitySpace);
    set_field(state, "pan_tilt_speed_space", value.PanTiltSpeedSpace);
    set_field(state, "zoom_speed_space", value.ZoomSpeedSpace);
}

void push_onvif_value(lua_State* state, const ONVIF::PTZNode& value)
{
    lua_createtable(state, 0, 0);
    // The entity part is written first onto the same table, as the configuration reader expects
    // it.
    set_entity_fields(state, value);
    set_field(state, "name", value.Name);
    set_field(state, "maximum_number_of_presets", value.MaximumNumberOfPresets);
    set_field(state, "home_supported", value.HomeSupported);
    set_field(state, "auxiliary_commands", value.AuxiliaryCommands);
    set_field(state, "supported_ptz_spaces", value.SupportedPTZSpaces);
}

void push_onvif_value(lua_State* state, const ONVIF::PanTiltLimits& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "range", value.Range);
}

void push_onvif_value(lua_State* state, const ONVIF::ZoomLimits& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "range", value.Range);
}

// Writes the same keys, in the same order, that the configuration reader takes, the entity part
// included.
void push_onvif_value(lua_State* state, const ONVIF::PTZConfiguration& value)
{
    lua_createtable(state, 0, 0);
    set_entity_fields(state, value);
    set_field(state, "node_token", value.NodeToken);
    set_field(state, "default_absolute_pan_tilt_position_space", value.DefaultAbsolutePantTiltPositionSpace);
    set_field(state, "default_absolute_zoom_position_space", value.DefaultAbsoluteZoomPositionSpace);
    set_field(state, "default_relative_pan_tilt_translation_space",
              value.DefaultRelativePanTiltTranslationSpace);
    set_field(state, "default_relative_zoom_translation_space", value.DefaultRelativeZoomTranslationSpace);
    set_field(state, "default_continuous_pan_tilt_velocity_space",
              value.DefaultContinuousPanTiltVelocitySpace);
    set_field(state, "default_continuous_zoom_velocity_space", value.DefaultContinuousZoomVelocitySpace);
    set_field(state, "default_ptz_speed", value.DefaultPTZSpeed);
    set_field(state, "default_ptz_timeout", value.DefaultPTZTimeout);
    set_field(state, "pan_tilt_limits", value.PanTiltLimits);
    set_field(state, "zoom_limits", value.ZoomLimits);
}

// Options expose only the spaces and the timeout.
void push_onvif_value(lua_State* state, const ONVIF::PTZConfigurationOptions& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "spaces", value.Spaces);
    set_field(state, "ptz_timeout", value.PTZTimeout);
}

} // namespace Scripting
} // namespace Orbisk

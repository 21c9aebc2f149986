// The small records and the configuration entity that the other forms share.
#include "scripting/onvif/table_fields.h"

namespace Orbisk {
namespace Scripting {

// check_table turns a negative index into an absolute one, so the table stays addressable while
// each read_field pushes and pops its value. Both members are required, and reading stops at the
// first one that is missing or of the wrong kind.
void read_onvif_value(lua_State* state, int index, ONVIF::FloatRange& value)
{
    const int table = check_table(state, index);
    read_field(state, table, "min", value.Min);
    read_field(state, table, "max", value.Max);
}

void read_onvif_value(lua_State* state, int index, ONVIF::VideoResolution& value)
{
    const int table = check_table(state, index);
    read_field(state, table, "width", value.Width);
    read_field(state, table, "height", value.Height);
}

void read_onvif_value(lua_State* state, int index, ONVIF::IntRectangle& value)
{
    const int table = check_table(state, index);
    read_field(state, table, "x", value.x);
    read_field(state, table, "y", value.y);
    read_field(state, table, "width", value.width);
    read_field(state, table, "height", value.height);
}

void read_onvif_value(lua_State* state, int index, ONVIF::OnvifVersion& value)
{
    const int table = check_table(state, index);
    read_field(state, table, "major", value.Major);
    read_field(state, table, "minor", value.Minor);
}

// Each derived configuration reader calls this first with the table's absolute index, so
// check_table passes it through unchanged. All three members are required, and the read_field
// overload for each is picked by the member's type.
void read_onvif_value(lua_State* state, int index, ONVIF::ConfigurationEntity& value)
{
    const int table = check_table(state, index);
    read_field(state, table, "name", value.Name);
    read_field(state, table, "use_count", value.UseCount);
    read_field(state, table, "token", value.token);
}

// set_field pushes the key and then the value, and stores the pair into the table at -3. That slot
// is this new table only when the table is on top before each set_field, as it is right after
// lua_createtable.
void push_onvif_value(lua_State* state, const ONVIF::IntRange& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "min", value.Min);
    set_field(state, "max", value.Max);
}

void push_onvif_value(lua_State* state, const ONVIF::FloatRange& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "min", value.Min);
    set_field(state, "max", value.Max);
}

void push_onvif_value(lua_State* state, const ONVIF::DurationRange& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "min", value.Min);
    set_field(state, "max", value.Max);
}

void push_onvif_value(lua_State* state, const ONVIF::VideoResolution& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "width", value.Width);
    set_field(state, "height", value.Height);
}

void push_onvif_value(lua_State* state, const ONVIF::IntRectangle& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "x", value.x);
    set_field(state, "y", value.y);
    set_field(state, "width", value.width);
    set_field(state, "height", value.height);
}

// Each of the four members becomes a nested table built by the pusher for its type, so a script
// reads each bound one level down, under x_range, y_range, width_range or height_range.
void push_onvif_value(lua_State* state, const ONVIF::IntRectangleRange& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "x_range", value.XRange);
    set_field(state, "y_range", value.YRange);
    set_field(state, "width_range", value.WidthRange);
    set_field(state, "height_range", value.HeightRange);
}

void push_onvif_value(lua_State* state, const ONVIF::OnvifVersion& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "major", value.Major);
    set_field(state, "minor", value.Minor);
}

} // namespace Scripting
} // namespace Orbisk

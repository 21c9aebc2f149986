/*
 * Converts between Lua values and the scalar fields of ONVIF records. Required fields are read
 * with Lua's check functions and raise a Lua error when the value is missing or of the wrong type.
 * Optional fields fill their shared_ptr only when the value fits, and otherwise leave it as it
 * was. Every reader pops what it fetched, and the pushers give each scalar kind its Lua value.
 */
#include "scripting/onvif/table_fields.h"

#include "scripting/single_precision.h"

namespace Orbisk {
namespace Scripting {

int check_table(lua_State* state, int index)
{
    luaL_checktype(state, index, LUA_TTABLE);
    // Turns a relative index into an absolute one, so the fields the readers push later do not
    // shift it; with a top of 5, index -1 becomes 5.
    return index > 0 ? index : lua_gettop(state) + index + 1;
}

std::int64_t check_duration(lua_State* state, int index)
{
    // Both bounds are exact doubles. The lowest 64-bit integer is refused as
    // well: the SOAP layer negates a negative duration, and it has no negation.
    const lua_Number number = luaL_checknumber(state, index);
    if (!(number > -9223372036854775808.0 && number < 9223372036854775808.0))
        luaL_argerror(state, index, "duration out of range");
    // Inside the bounds the cast cuts a fraction toward zero, so 1500.9 becomes 1500. Not-a-number
    // fails both comparisons and is refused.
    return static_cast<std::int64_t>(number);
}

int check_code(lua_State* state, int index, int last)
{
    // Compared before any conversion, which not-a-number and the numbers no
    // integer holds would make undefined; inside the range a fraction is cut
    // off as Lua's own integer check does.
    const lua_Number number = luaL_checknumber(state, index);
    if (!(number > -1 && number < last + 1))
        luaL_argerror(state, index, "no such enumeration value");
    // With last 2 the accepted numbers run from above -1 to below 3: 2.9 gives 2 and -0.5 gives 0,
    // while 3 and -1 are refused.
    return static_cast<int>(number);
}

void read_field(lua_State* state, int table, const char* key, std::string& text)
{
    lua_getfield(state, table, key);
    std::size_t length = 0;
    const char* data = luaL_checklstring(state, -1, &length);
    text.assign(data, length);
    lua_pop(state, 1);
}

void read_field(lua_State* state, int table, const char* key, int& integer)
{
    lua_getfield(state, table, key);
    integer = static_cast<int>(luaL_checkinteger(state, -1));
    lua_pop(state, 1);
}

void read_field(lua_State* state, int table, const char* key, float& number)
{
    lua_getfield(state, table, key);
    number = to_float(luaL_checknumber(state, -1));
    lua_pop(state, 1);
}

void read_field(lua_State* state, int table, const char* key, std::int64_t& duration)
{
    lua_getfield(state, table, key);
    duration = check_duration(state, -1);
    lua_pop(state, 1);
}

void read_field(lua_State* state, int table, const char* key, bool& flag)
{
    lua_getfield(state, table, key);
    // A missing field reads as false rather than raising an error.
    flag = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
}

void read_optional_field(lua_State* state, int table, const char* key, std::shared_ptr<std::string>& text)
{
    lua_getfield(state, table, key);
    // A number counts as a string here and is converted. Any other value, nil included, leaves the
    // pointer as the caller set it.
    if (lua_isstring(state, -1)) {
        std::size_t length = 0;
        const char* data = lua_tolstring(state, -1, &length);
        text = std::make_shared<std::string>(data, length);
    }
    lua_pop(state, 1);
}

void read_optional_field(lua_State* state, int table, const char* key, std::shared_ptr<float>& number)
{
    lua_getfield(state, table, key);
    if (lua_isnumber(state, -1))
        number = std::make_shared<float>(to_float(lua_tonumber(state, -1)));
    lua_pop(state, 1);
}

void read_optional_field(lua_State* state, int table, const char* key,
                         std::shared_ptr<std::int64_t>& duration)
{
    lua_getfield(state, table, key);
    if (lua_isnumber(state, -1)) {
        // A number outside the duration range still raises an error here, unlike a value that is
        // not a number.
        const std::int64_t milliseconds = check_duration(state, -1);
        duration = std::make_shared<std::int64_t>(milliseconds);
    }
    lua_pop(state, 1);
}

void push_onvif_value(lua_State* state, const std::string& text)
{
    lua_pushlstring(state, text.data(), text.size());
}

void push_onvif_value(lua_State* state, int integer)
{
    lua_pushinteger(state, integer);
}

void push_onvif_value(lua_State* state, float number)
{
    lua_pushnumber(state, number);
}

void push_onvif_value(lua_State* state, bool flag)
{
    lua_pushboolean(state, flag);
}

void push_onvif_value(lua_State* state, std::int64_t duration)
{
    // A double holds every whole number of milliseconds up to 285,000 years.
    lua_pushnumber(state, static_cast<lua_Number>(duration));
}

void set_entity_fields(lua_State* state, const ONVIF::DeviceEntity& entity)
{
    set_field(state, "token", entity.token);
}

void set_entity_fields(lua_State* state, const ONVIF::ConfigurationEntity& entity)
{
    set_field(state, "name", entity.Name);
    set_field(state, "use_count", entity.UseCount);
    set_field(state, "token", entity.token);
}

} // namespace Scripting
} // namespace Orbisk

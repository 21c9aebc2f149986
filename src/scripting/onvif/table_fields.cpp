#include "scripting/onvif/table_fields.h"

namespace Orbisk {
namespace Scripting {

int check_table(lua_State* state, int index)
{
    luaL_checktype(state, index, LUA_TTABLE);
    return index > 0 ? index : lua_gettop(state) + index + 1;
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
    number = static_cast<float>(luaL_checknumber(state, -1));
    lua_pop(state, 1);
}

void read_field(lua_State* state, int table, const char* key, std::int64_t& duration)
{
    lua_getfield(state, table, key);
    duration = static_cast<std::int64_t>(luaL_checkinteger(state, -1));
    lua_pop(state, 1);
}

void read_field(lua_State* state, int table, const char* key, bool& flag)
{
    lua_getfield(state, table, key);
    flag = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
}

void read_optional_field(lua_State* state, int table, const char* key, std::shared_ptr<std::string>& text)
{
    lua_getfield(state, table, key);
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
        number = std::make_shared<float>(static_cast<float>(lua_tonumber(state, -1)));
    lua_pop(state, 1);
}

void read_optional_field(lua_State* state, int table, const char* key,
                         std::shared_ptr<std::int64_t>& duration)
{
    lua_getfield(state, table, key);
    if (lua_isnumber(state, -1))
        duration = std::make_shared<std::int64_t>(static_cast<std::int64_t>(lua_tointeger(state, -1)));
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

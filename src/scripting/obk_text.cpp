// The text helpers of "obk": booleans from text, query strings, URIs and
// log lines.
#include "scripting/obk_module.h"

#include "orbisk/logging.h"
#include "orbisk/text.h"
#include "scripting/lua_box.h"

#include <Poco/Exception.h>
#include <Poco/URI.h>

#include <cstring>
#include <sstream>
#include <string_view>

namespace Orbisk {
namespace Scripting {

namespace {

// The whole text is compared: one that only begins with a word, up to a NUL
// byte, is not that word.
bool is_false_text(const char* text, std::size_t length)
{
    for (const char* word : {"0", "disable", "disabled", "false", "no", "off"}) {
        if (length == std::strlen(word) && iequals(text, word))
            return true;
    }
    return false;
}

bool has_text_form(lua_State* state, int index)
{
    const int type = lua_type(state, index);
    return type == LUA_TSTRING || type == LUA_TNUMBER;
}

// Appends the pairs of the table at the top to the query text.
void append_pairs(lua_State* state, std::string& query, std::string_view& separator)
{
    lua_pushnil(state);
    while (lua_next(state, -2)) {
        if (!has_text_form(state, -2)) {
            lua_pop(state, 1);
            continue;
        }
        lua_pushvalue(state, -2);
        std::size_t key_length = 0;
        const char* key = lua_tolstring(state, -1, &key_length);
        query.append(separator.data(), separator.size()).append(key, key_length);
        if (has_text_form(state, -2)) {
            std::size_t value_length = 0;
            const char* value = lua_tolstring(state, -2, &value_length);
            if (value_length > 0)
                query.append("=").append(value, value_length);
        }
        separator = "&";
        lua_pop(state, 2);
    }
}

struct Parsed_URI {
    Poco::URI uri;
    std::string path_etc;
};

void set_text_field(lua_State* state, const char* name, const std::string& text)
{
    lua_pushlstring(state, text.data(), text.size());
    lua_setfield(state, -2, name);
}

std::string escaped(const char* text, std::size_t length)
{
    std::ostringstream out;
    out << Escaped{std::string(text, length)};
    return out.str();
}

} // namespace

namespace Obk {

int toboolean(lua_State* state)
{
    luaL_checkany(state, 1);
    if (!has_text_form(state, -1)) {
        lua_pushvalue(state, -1);
        return 1;
    }
    std::size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    lua_pushboolean(state, !is_false_text(text, length));
    return 1;
}

int format_qs(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count < 1 || count > 2)
        return luaL_error(state, "invalid number of arguments");
    // The prefix is the whole text, NUL bytes included; it stays on the stack
    // while the separator refers to it.
    std::string_view separator;
    if (count == 2 && has_text_form(state, 2)) {
        std::size_t length = 0;
        const char* prefix = lua_tolstring(state, 2, &length);
        separator = std::string_view(prefix, length);
    }
    if (!lua_istable(state, 1)) {
        lua_pushliteral(state, "");
        return 1;
    }
    lua_settop(state, 2);
    std::string& query = push_box<std::string>(state);
    // Inherited defaults follow the table's own pairs, up the "__index"
    // chain; a table met twice ends the chain.
    lua_newtable(state);
    const int visited = lua_gettop(state);
    lua_pushvalue(state, 1);
    while (lua_istable(state, -1)) {
        lua_pushvalue(state, -1);
        lua_rawget(state, visited);
        const bool seen = lua_toboolean(state, -1);
        lua_pop(state, 1);
        if (seen)
            break;
        lua_pushvalue(state, -1);
        lua_pushboolean(state, 1);
        lua_rawset(state, visited);
        append_pairs(state, query, separator);
        if (!lua_getmetatable(state, -1))
            break;
        lua_pushliteral(state, "__index");
        lua_rawget(state, -2);
        lua_remove(state, -2);
        lua_remove(state, -2);
    }
    lua_pushlstring(state, query.data(), query.size());
    return 1;
}

int parse_uri(lua_State* state)
{
    const char* text = luaL_checkstring(state, 1);
    Parsed_URI& parsed = push_box<Parsed_URI>(state);
    try {
        parsed.uri = Poco::URI(text);
        parsed.path_etc = parsed.uri.getPathEtc();
    } catch (const Poco::SyntaxException&) {
        lua_pushnil(state);
        return 1;
    }
    lua_createtable(state, 0, 5);
    set_text_field(state, "scheme", parsed.uri.getScheme());
    set_text_field(state, "userinfo", parsed.uri.getUserInfo());
    set_text_field(state, "host", parsed.uri.getHost());
    lua_pushinteger(state, parsed.uri.getPort());
    lua_setfield(state, -2, "port");
    set_text_field(state, "path", parsed.path_etc);
    return 1;
}

int log(lua_State* state)
{
    luaL_checkany(state, 1);
    const int table = lua_gettop(state);
    const char* source = "";
    const char* text = "";
    std::size_t source_length = 0;
    std::size_t text_length = 0;
    if (lua_istable(state, table)) {
        lua_getfield(state, table, "source");
        if (has_text_form(state, -1))
            source = lua_tolstring(state, -1, &source_length);
        lua_getfield(state, table, "text");
        if (has_text_form(state, -1))
            text = lua_tolstring(state, -1, &text_length);
    }
    // Scripts log what cameras answer: control characters are escaped so a
    // line cannot forge another.
    dispatch_log_message(
        Log_Message(Log_Level::debug, escaped(source, source_length), escaped(text, text_length)));
    return 0;
}

} // namespace Obk
} // namespace Scripting
} // namespace Orbisk

// JSON text to and from Lua values.
#include "scripting/obk_module.h"

#include "scripting/json_reader.h"
#include "scripting/json_writer.h"
#include "scripting/lua_box.h"
#include "scripting/lua_json.h"

#include <Poco/MemoryStream.h>

#include <sstream>
#include <utility>

namespace Orbisk {
namespace Scripting {

namespace {

struct Json_Text {
    json::UnknownElement element;
    std::string text;
};

} // namespace

namespace Obk {

int format_json(lua_State* state)
{
    luaL_checkany(state, 1);
    const int value = lua_gettop(state);
    Json_Text& json_text = push_box<Json_Text>(state);
    lua_pushvalue(state, value);
    lua_to_json(state, json_text.element);
    {
        std::ostringstream out;
        json::Writer::Write(json_text.element, out);
        json_text.text = out.str();
    }
    lua_pushlstring(state, json_text.text.data(), json_text.text.size());
    return 1;
}

int parse_json(lua_State* state)
{
    std::size_t length = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    if (length == 0)
        return luaL_error(state, "Empty string");
    Json_Text& json_text = push_box<Json_Text>(state);
    {
        // A stream over the script's string itself: the reader keeps the
        // one copy of the text it needs.
        Poco::MemoryInputStream in(text, length);
        json::Reader::Read(json_text.element, in);
    }
    json_to_lua(state, std::move(json_text.element));
    return 1;
}

} // namespace Obk
} // namespace Scripting
} // namespace Orbisk

#ifndef OBK_TESTS_SCRIPTING_LUA_EVALUATION_H
#define OBK_TESTS_SCRIPTING_LUA_EVALUATION_H

#include "scripting/interpreter.h"

#include <Poco/Exception.h>

#include <cstddef>
#include <string>

namespace test_support {

// The value of a Lua expression as tostring writes it.
inline std::string evaluate(Orbisk::Scripting::Interpreter& interpreter, const std::string& expression)
{
    interpreter.load_text("evaluated = tostring(" + expression + ")");
    lua_State* state = interpreter.state();
    lua_getglobal(state, "evaluated");
    const char* text = lua_tostring(state, -1);
    const std::string value = text ? text : "(not a string)";
    lua_pop(state, 1);
    return value;
}

// The value of a Lua expression with tables written out whole, keys sorted:
// {a=1,b={1=x}}.
inline std::string evaluate_whole(Orbisk::Scripting::Interpreter& interpreter, const std::string& expression)
{
    interpreter.load_text(
        "local function whole(v)\n"
        "  if type(v) ~= 'table' then return tostring(v) end\n"
        "  local keys = {}\n"
        "  for k in pairs(v) do keys[#keys + 1] = k end\n"
        "  table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)\n"
        "  local parts = {}\n"
        "  for _, k in ipairs(keys) do parts[#parts + 1] = tostring(k) .. '=' .. whole(v[k]) end\n"
        "  return '{' .. table.concat(parts, ',') .. '}'\n"
        "end\n"
        "evaluated = whole(" +
        expression + ")");
    return evaluate(interpreter, "evaluated");
}

// The message of the failure that running the text ends with.
inline std::string failure_of(Orbisk::Scripting::Interpreter& interpreter, const std::string& text)
{
    try {
        interpreter.load_text(text);
    } catch (const Poco::Exception& e) {
        return e.message();
    }
    return "(no failure)";
}

// The precompiled chunk of a Lua function that returns 'compiled', as a script could leave it in a file.
inline std::string precompiled_chunk()
{
    Orbisk::Scripting::Interpreter compiler;
    compiler.load_text("binary = string.dump(function() return 'compiled' end)");
    lua_State* state = compiler.state();
    lua_getglobal(state, "binary");
    std::size_t length = 0;
    const char* bytes = lua_tolstring(state, -1, &length);
    std::string chunk(bytes, length);
    lua_pop(state, 1);
    return chunk;
}

} // namespace test_support

#endif

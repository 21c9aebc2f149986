#ifndef OBK_TESTS_SCRIPTING_LUA_EVALUATION_H
#define OBK_TESTS_SCRIPTING_LUA_EVALUATION_H

#include "scripting/interpreter.h"

#include <Poco/Exception.h>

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

} // namespace test_support

#endif

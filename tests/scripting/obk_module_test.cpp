/*
 * Checks the obk Lua module one function at a time. Each parameterized value case evaluates one
 * Lua expression in a fresh Interpreter and compares the resulting text. Each error case runs a
 * chunk and looks for a given message in its failure. Results come back as text, so numbers appear
 * as Lua prints them and an absent value as nil. The remaining tests cover a repeated long name in
 * format_json, the contents of the obk table, logging, sleeping, and the binary readers, which
 * accept a light userdata only while offer_block has offered that block.
 */
#include "scripting/interpreter.h"
#include "scripting/obk_module.h"

#include "log_capture.h"
#include "lua_evaluation.h"

#include <gmock/gmock.h>

#include <chrono>

using Orbisk::Scripting::Interpreter;
using test_support::evaluate;
using test_support::failure_of;
using testing::HasSubstr;

namespace {

// One expression and the text that evaluate must return for it.
struct Expression_Case {
    const char* expression;
    const char* value;
};

// A new interpreter for each case keeps globals and module state from carrying over between cases.
class Obk_Function : public testing::TestWithParam<Expression_Case> {
protected:
    Interpreter interpreter;
};

TEST_P(Obk_Function, evaluates)
{
    EXPECT_EQ(evaluate(interpreter, GetParam().expression), GetParam().value) << GetParam().expression;
}

// Results are signed 32-bit values: bsl(1, 31) is -2147483648, and a shift of 32 leaves 1
// unchanged; bsr shifts in zeros, so -1 shifted right by 28 leaves 15; numeric strings such as
// '12' are accepted.
INSTANTIATE_TEST_SUITE_P(
    Bits, Obk_Function,
    testing::Values(Expression_Case{"obk.band(-1, 255)", "255"}, Expression_Case{"obk.bnot(0)", "-1"},
                    Expression_Case{"obk.bsl(1, 31)", "-2147483648"}, Expression_Case{"obk.bsl(1, 32)", "1"},
                    Expression_Case{"obk.bsr(-1, 28)", "15"}, Expression_Case{"obk.bsr(-8, 0)", "-8"},
                    Expression_Case{"obk.bxor(5, 3)", "6"}, Expression_Case{"obk.bor(12, 3)", "15"},
                    // Integers round half to even, and wrap to 32 bits.
                    Expression_Case{"obk.band(2.5, 7)", "2"}, Expression_Case{"obk.band(3.5, 7)", "4"},
                    Expression_Case{"obk.band(-2.5, -1)", "-2"},
                    Expression_Case{"obk.band(0xFFFFFFFF, -1)", "-1"},
                    Expression_Case{"obk.band(0x100000001, -1)", "1"},
                    Expression_Case{"obk.band('12', 15)", "12"}));

// round moves halves upward, 2.5 to 3 and -2.5 to -2. lerp clamps its factor to 0..1 and returns
// the halfway value 127.5 as 128. rlerp measures from the top, so 0.25 of 0..100 is 75. ilerp of
// an empty range is 0.5. With reversed bounds, bounded returns the first bound, 10. A NaN has sign
// 0.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Obk_Function,
    testing::Values(
        Expression_Case{"obk.round(2.5)", "3"}, Expression_Case{"obk.round(-2.5)", "-2"},
        Expression_Case{"obk.lerp(0.5, 0, 255)", "128"}, Expression_Case{"obk.rlerp(0.25, 0, 100)", "75"},
        Expression_Case{"obk.lerp(-1, 10, 20)", "10"}, Expression_Case{"obk.lerp(2, 10, 20)", "20"},
        Expression_Case{"obk.ilerp(5, 5, 5)", "0.5"}, Expression_Case{"obk.ilerp(3, 5, 10)", "0"},
        Expression_Case{"obk.ilerp(7.5, 5, 10)", "0.5"}, Expression_Case{"obk.ilerp(11, 5, 10)", "1"},
        Expression_Case{"obk.bounded(5, 10, 0)", "10"}, Expression_Case{"obk.bounded(50, 0, 10)", "10"},
        Expression_Case{"obk.bounded(5, 0, 10)", "5"}, Expression_Case{"obk.sign(-3)", "-1"},
        Expression_Case{"obk.sign(0)", "0"}, Expression_Case{"obk.sign(0/0)", "0"},
        Expression_Case{"obk.sign(2)", "1"}));

// Beyond the float range a number stands for the largest float of its sign,
// so the range helpers keep their ends finite; infinities stay infinite.
INSTANTIATE_TEST_SUITE_P(BeyondSinglePrecision, Obk_Function,
                         testing::Values(Expression_Case{"obk.lerp(0, -1e39, 1e39)", "-3.4028234663853e+38"},
                                         Expression_Case{"obk.lerp(1, -1e300, 1e300)", "3.4028234663853e+38"},
                                         Expression_Case{"obk.rlerp(1, -1e39, 1e39)", "-3.4028234663853e+38"},
                                         Expression_Case{"obk.lerp(0.5, 0, 1e300)", "1.7014117331926e+38"},
                                         Expression_Case{"obk.lerp(1e39, 10, 20)", "20"},
                                         Expression_Case{"obk.ilerp(1e39, 0, 1e39)", "1"},
                                         Expression_Case{"obk.ilerp(-1e39, 0, 10)", "0"},
                                         Expression_Case{"obk.lerp(0.5, 0, math.huge)", "inf"},
                                         Expression_Case{"obk.sleep(-1e39) == nil", "true"}));

// OFF, Disabled, no and the number 0 read as false whatever their case, and nil stays nil.
// align_limit takes a descending list and returns the first entry not above the limit, so 20 gives
// 15 and 40 gives 30. A limit of 3 finds no such entry and gets the last, 5. A limit of 0, nil or
// none gets the first, 30.
INSTANTIATE_TEST_SUITE_P(Choices, Obk_Function,
                         testing::Values(Expression_Case{"obk.toboolean('OFF')", "false"},
                                         Expression_Case{"obk.toboolean('Disabled')", "false"},
                                         Expression_Case{"obk.toboolean(0)", "false"},
                                         Expression_Case{"obk.toboolean('no')", "false"},
                                         Expression_Case{"obk.toboolean('yes')", "true"},
                                         Expression_Case{"obk.toboolean(1)", "true"},
                                         Expression_Case{"obk.toboolean(nil)", "nil"},
                                         Expression_Case{"obk.toboolean(false)", "false"},
                                         Expression_Case{"obk.toboolean('x', 'off')", "false"},
                                         // The whole text is compared, NUL bytes included.
                                         Expression_Case{"obk.toboolean('off\\0x')", "true"},
                                         Expression_Case{"obk.toboolean('No\\0')", "true"},
                                         Expression_Case{"obk.align_limit({30, 25, 15, 10, 5}, 20)", "15"},
                                         Expression_Case{"obk.align_limit({30, 25, 15, 10, 5}, 3)", "5"},
                                         Expression_Case{"obk.align_limit({30, 25, 15, 10, 5}, 0)", "30"},
                                         Expression_Case{"obk.align_limit({30, 25, 15, 10, 5})", "30"},
                                         Expression_Case{"obk.align_limit({30, 25, 15, 10, 5}, nil)", "30"},
                                         Expression_Case{"obk.align_limit({30, 25, 15, 10, 5}, 40)", "30"},
                                         Expression_Case{"obk.align_limit(nil)", "nil"}));

// Lua's decimal escapes here are the bytes 0x12 and 0x34, so the big-endian read gives 4660 and
// the little-endian read 13330. Bytes 255 255 255 254 read as -2 because 32-bit reads are signed.
// Positions count from 1, and chars takes a start and a count. A number such as 42 is read as its
// text, whose second byte, '2', is 50.
INSTANTIATE_TEST_SUITE_P(Binary, Obk_Function,
                         testing::Values(Expression_Case{"obk.uint16be('\\18\\52', 1)", "4660"},
                                         Expression_Case{"obk.uint16le('\\18\\52', 1)", "13330"},
                                         Expression_Case{"obk.uint32be('\\255\\255\\255\\254', 1)", "-2"},
                                         Expression_Case{"obk.uint32le('\\254\\255\\255\\255', 1)", "-2"},
                                         Expression_Case{"obk.uint32be('x\\1\\2\\3\\4', 2)", "16909060"},
                                         Expression_Case{"obk.uint8('A', 1)", "65"},
                                         Expression_Case{"obk.chars('abcdef', 2, 3)", "bcd"},
                                         Expression_Case{"obk.chars('abcdef', 7, 0)", ""},
                                         Expression_Case{"obk.uint8(42, 2)", "50"}));

// format_qs writes name=value pairs, a bare name for an empty string or true, and the prefix only
// when some pair is written. It skips keys that are neither strings nor numbers, writes a list
// entry under its index, and follows inherited fields through __index. parse_uri keeps the query
// in path, lowercases the scheme, and gives port 554 for rtsp, 0 for an unknown scheme with no
// port, and nil for port 99999.
INSTANTIATE_TEST_SUITE_P(
    Text, Obk_Function,
    testing::Values(
        Expression_Case{"obk.format_qs({a = 1})", "a=1"}, Expression_Case{"obk.format_qs({a = ''})", "a"},
        Expression_Case{"obk.format_qs({flag = true}, '?')", "?flag"},
        Expression_Case{"obk.format_qs({}, '?')", ""},
        Expression_Case{"obk.format_qs({a = 1}, '?\\0x') == '?\\0xa=1'", "true"},
        Expression_Case{"obk.format_qs({[true] = 1, x = 2})", "x=2"}, Expression_Case{"obk.format_qs(5)", ""},
        Expression_Case{"obk.format_qs({'v'})", "1=v"},
        Expression_Case{"obk.format_qs(setmetatable({x = 1}, {__index = {y = 2}}))", "x=1&y=2"},
        // A table met again along the "__index" chain ends it.
        Expression_Case{
            "(function() local t = {x = 1}; return obk.format_qs(setmetatable(t, {__index = t})) end)()",
            "x=1"},
        Expression_Case{"obk.parse_uri('rtsp://user:pw@cam:8554/live?x=1').path", "/live?x=1"},
        Expression_Case{"obk.parse_uri('rtsp://user:pw@cam:8554/live?x=1').port", "8554"},
        Expression_Case{"obk.parse_uri('rtsp://user:pw@cam:8554/live?x=1').userinfo", "user:pw"},
        Expression_Case{"obk.parse_uri('RTSP://cam/live').scheme", "rtsp"},
        Expression_Case{"obk.parse_uri('rtsp://cam/live').port", "554"},
        Expression_Case{"obk.parse_uri('http://cam').host", "cam"},
        Expression_Case{"obk.parse_uri('x://cam/').port", "0"},
        Expression_Case{"obk.parse_uri('http://cam:99999/')", "nil"}));

// format_json turns tables into objects and drops functions inside them, though a bare function or
// nil becomes null. Strings that read as numbers, even ' 0x10 ', become numbers. Number keys
// become names, other keys are dropped, and a string is cut at its first NUL. parse_json returns
// lists as sequences and null as nil, so a null member is absent. It keeps NUL bytes in strings,
// passes a number through, and clamps 1e999 to the largest double.
INSTANTIATE_TEST_SUITE_P(
    Json, Obk_Function,
    testing::Values(
        Expression_Case{"obk.format_json({a = 1})", "{\n\t\"a\" : 1\n}"},
        Expression_Case{"obk.format_json({})", "{}"}, Expression_Case{"obk.format_json({a = print})", "{}"},
        Expression_Case{"obk.format_json(nil)", "null"}, Expression_Case{"obk.format_json(print)", "null"},
        Expression_Case{"obk.format_json('12')", "12"}, Expression_Case{"obk.format_json('12x')", "\"12x\""},
        Expression_Case{"obk.format_json(' 0x10 ')", "16"},
        Expression_Case{"obk.format_json({[2.5] = true})", "{\n\t\"2.5\" : true\n}"},
        Expression_Case{"obk.format_json({[{}] = 1, [true] = 2})", "{}"},
        Expression_Case{"obk.format_json('a\\0b')", "\"a\""},
        Expression_Case{"(function() local t = obk.parse_json('[7, 8, 9]') return #t .. t[1] .. t[3] end)()",
                        "379"},
        Expression_Case{
            "(function() local t = obk.parse_json('[1, null, 3]') return tostring(t[2]) .. t[3] end)()",
            "nil3"},
        Expression_Case{"(function() local t = obk.parse_json('{\"a\": null, \"b\": \"x\"}') "
                        "return tostring(next(t)) end)()",
                        "b"},
        Expression_Case{"obk.parse_json('\"nul\\0in\"') == 'nul\\0in'", "true"},
        Expression_Case{"obk.parse_json(12)", "12"},
        Expression_Case{"string.format('%.17g', obk.parse_json('[1e999]')[1])", "1.7976931348623157e+308"},
        // A camera's long text in a failure is quoted short and printable.
        Expression_Case{
            "select(2, pcall(obk.parse_json, '{\"a\" \"' .. string.rep('x\\n', 100000) .. '\"}')) "
            "== 'Unexpected token: ' .. string.rep('x\\\\x0a', 50)",
            "true"}));

// timestamp counts seconds from the Unix epoch with no time-zone offset, so the day after the
// epoch gives 86400; sleep with a negative time returns nil.
INSTANTIATE_TEST_SUITE_P(
    Time, Obk_Function,
    testing::Values(Expression_Case{"obk.timestamp({date = {year = 1970, month = 1, day = 2}, "
                                    "time = {hour = 0, minute = 0, second = 0}})",
                                    "86400"},
                    Expression_Case{"obk.timestamp({date = {year = 2001, month = 9, day = 9}, "
                                    "time = {hour = 1, minute = 46, second = 40}})",
                                    "1000000000"},
                    Expression_Case{"obk.timestamp() > 1600000000", "true"},
                    Expression_Case{"obk.sleep(-1) == nil", "true"}));

// Each constant is a small number, so concatenation shows them as digits: 2 + 6 + 5 constants
// here, and there is no g_721 or g_723.
INSTANTIATE_TEST_SUITE_P(
    Constants, Obk_Function,
    testing::Values(Expression_Case{"obk.tcp .. obk.udp", "12"},
                    Expression_Case{
                        "obk.g_711_mu .. obk.g_711_a .. obk.g_726 .. obk.aac .. obk.pcm .. obk.amr",
                        "125678"},
                    Expression_Case{"obk.h_264 .. obk.m_jpeg .. obk.mpeg_4 .. obk.cbr .. obk.vbr", "12412"},
                    Expression_Case{"tostring(obk.g_721) .. tostring(obk.g_723)", "nilnil"}));

// A chunk, and a part of the message that its failure must contain.
struct Error_Case {
    const char* text;
    const char* message;
};

class Obk_Error : public testing::TestWithParam<Error_Case> {
protected:
    Interpreter interpreter;
};

TEST_P(Obk_Error, is_a_lua_error_with_the_message)
{
    EXPECT_THAT(failure_of(interpreter, GetParam().text), HasSubstr(GetParam().message)) << GetParam().text;
}

// Where it applies, a message follows the Lua auxiliary library's "bad argument #n to 'name'"
// form. An empty list makes align_limit fail on reading entry 1 as nil. The keys [1] and ['1']
// both become the name 1. 300 opening brackets exceed the parser's nesting depth. Position 0 and
// any position past the string fail as out of range.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Obk_Error,
    testing::Values(
        Error_Case{"obk.band('x', 1)", "bad argument #1 to 'band' (number expected, got string)"},
        Error_Case{"obk.toboolean()", "bad argument #1 to 'toboolean' (value expected)"},
        Error_Case{"obk.log()", "(value expected)"}, Error_Case{"obk.format_json()", "(value expected)"},
        Error_Case{"obk.format_qs()", "invalid number of arguments"},
        Error_Case{"obk.format_qs({}, '?', 1)", "invalid number of arguments"},
        Error_Case{"obk.align_limit()", "invalid number of arguments"},
        Error_Case{"obk.align_limit({1}, 'x')", "argument is of invalid type"},
        Error_Case{"obk.align_limit({}, 1)", "bad argument #2 to 'align_limit' (number expected, got nil)"},
        Error_Case{"obk.align_limit({1, 'x'}, 0.5)", "(number expected, got string)"},
        Error_Case{"obk.align_limit(5)", "bad argument #1 to 'align_limit' (table expected, got number)"},
        Error_Case{"obk.timestamp(1, 2)", "invalid number of arguments"},
        // The date and the time are read as plain fields.
        Error_Case{"obk.timestamp(5)", "attempt to index a number value"},
        Error_Case{"obk.timestamp({date = 1, time = {hour = 0, minute = 0, second = 0}})",
                   "attempt to index a number value"},
        Error_Case{"obk.timestamp({date = {year = 1970, month = 1, day = 2}})",
                   "attempt to index a nil value"},
        Error_Case{
            "obk.timestamp({date = {year = 1970, month = 1}, time = {hour = 0, minute = 0, second = 0}})",
            "(number expected, got nil)"},
        Error_Case{"obk.timestamp({date = {year = 1970, month = 13, day = 1}, "
                   "time = {hour = 0, minute = 0, second = 0}})",
                   "invalid date or time"},
        Error_Case{"obk.parse_json('')", "Empty string"},
        Error_Case{"obk.parse_json('[1,]')", "Unexpected token: ]"},
        Error_Case{"obk.parse_json('{\"a\":1,\"a\":2}')", "Duplicate object member token: a"},
        Error_Case{"obk.format_json({[1] = 1, ['1'] = 2})", "Object member already exists: 1"},
        Error_Case{"local t = {} t.t = t obk.format_json(t)", "Nesting too deep"},
        // A value is converted before its name is found repeated.
        Error_Case{"local t = {} t.t = t obk.format_json({[1] = 1, ['1'] = t})", "Nesting too deep"},
        Error_Case{"obk.parse_json(string.rep('[', 300))", "Nesting too deep: ["},
        // The readers stay inside their data.
        Error_Case{"obk.uint8('', 1)", "bad argument #2 to 'uint8' (position out of range)"},
        Error_Case{"obk.uint32be('abc', 1)", "(position out of range)"},
        Error_Case{"obk.uint16le('abc', 0)", "(position out of range)"},
        Error_Case{"obk.uint16le('abc', 3)", "(position out of range)"},
        Error_Case{"obk.chars('abc', 2, 3)", "(position out of range)"},
        Error_Case{"obk.chars('abc', 1, -1)", "bad argument #3 to 'chars' (negative length)"},
        Error_Case{"obk.uint8(nil, 1)", "bad argument #1 to 'uint8' (string expected, got nil)"},
        // A full userdata holds the host's memory, never data of a script's.
        Error_Case{"obk.uint8(newproxy(), 1)",
                   "bad argument #1 to 'uint8' (string expected, got userdata)"}));

// Names are cut at a NUL, so two long names that differ only after one are
// the same member: the failure quotes the start of the name, printable, not
// the whole of it.
TEST(Obk_Format_Json, a_repeated_long_name_is_quoted_in_part_and_printable)
{
    Interpreter interpreter;
    // The name repeats four bytes 262144 times, 1048576 bytes in all, so the two keys, once cut at
    // the NUL, are the same name.
    const std::string message =
        failure_of(interpreter, "local name = string.rep('ab\\r\\n', 262144) "
                                "obk.format_json({[name .. '\\0one'] = 1, [name .. '\\0two'] = 2})");
    // Twenty-five escaped copies of the four-byte unit cover the name's first 100 bytes, with CR
    // and LF shown as \x0d and \x0a.
    std::string excerpt;
    for (int i = 0; i < 25; ++i)
        excerpt += "ab\\x0d\\x0a";
    EXPECT_THAT(message, HasSubstr("Object member already exists: " + excerpt));
    // The message stays under 1024 bytes and contains no raw CR or LF.
    EXPECT_LT(message.size(), 1024u);
    EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos);
}

TEST(Obk_Module, holds_the_twenty_seven_functions_and_thirteen_constants)
{
    Interpreter interpreter;
    EXPECT_EQ(evaluate(interpreter, "(function() local n = 0 for _, v in pairs(obk) do "
                                    "if type(v) == 'function' then n = n + 1 end end return n end)()"),
              "27");
    // The 13 numbers match the 2 + 6 + 5 constants concatenated in the Constants cases.
    EXPECT_EQ(evaluate(interpreter, "(function() local n = 0 for _, v in pairs(obk) do "
                                    "if type(v) == 'number' then n = n + 1 end end return n end)()"),
              "13");
}

TEST(Obk_Log, writes_one_message_as_given_with_control_characters_escaped)
{
    Interpreter interpreter;
    test_support::Log_Capture capture;
    // The newline is logged as the two characters backslash and n, the number 42 is logged as its
    // text, and a non-table argument still logs one message with an empty source and text.
    interpreter.load_text("obk.log({source = 'cam', text = 'reply\\nforged line'})"
                          "obk.log({text = 42}) obk.log('not a table')");
    std::vector<Orbisk::Log_Message> scripted;
    for (const Orbisk::Log_Message& message : capture.messages()) {
        // Messages with source Scripting are left out, so only the three obk.log calls are
        // counted.
        if (message.source != "Scripting")
            scripted.push_back(message);
    }
    ASSERT_EQ(scripted.size(), 3u);
    EXPECT_EQ(scripted[0], Orbisk::Log_Message(5, "cam", "reply\\nforged line"));
    EXPECT_EQ(scripted[1], Orbisk::Log_Message(5, "", "42"));
    EXPECT_EQ(scripted[2], Orbisk::Log_Message(5, "", ""));
}

TEST(Obk_Sleep, blocks_for_the_truncated_milliseconds)
{
    Interpreter interpreter;
    const auto start = std::chrono::steady_clock::now();
    // 0.0505 s is 50.5 ms, truncated to 50, so at least 50 ms must pass.
    interpreter.load_text("obk.sleep(0.0505)");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

TEST(Obk_Binary_Readers, accept_a_light_userdata_only_for_the_block_being_offered)
{
    Interpreter interpreter;
    lua_State* state = interpreter.state();
    const unsigned char block[] = {0x12, 0x34, 0x56};
    interpreter.load_text("function read(data, size) return obk.uint16be(data, size - 1) end "
                          "function read_past(data, size) return obk.uint16be(data, size) end");

    // Pushes the block's address as a light userdata along with its size, 3, and returns the call
    // status with the result or error text.
    auto call = [&](const char* function) {
        lua_getglobal(state, function);
        lua_pushlightuserdata(state, const_cast<unsigned char*>(block));
        lua_pushinteger(state, sizeof block);
        const int status = interpreter.protected_call(2, 1);
        // The text is copied before the pop because the pointer from lua_tostring stays valid only
        // while its value is on the stack.
        const std::string result = lua_tostring(state, -1);
        lua_pop(state, 1);
        return std::make_pair(status, result);
    };

    // Before offer_block, the pointer is refused.
    EXPECT_THAT(call("read").second, HasSubstr("not the data block being offered"));
    Orbisk::Scripting::offer_block(state, block, sizeof block);
    // read asks for position 2, the bytes 0x34 and 0x56, which give 13398; read_past asks for
    // position 3, which would need a fourth byte.
    EXPECT_EQ(call("read"), std::make_pair(0, std::string("13398")));
    EXPECT_THAT(call("read_past").second, HasSubstr("position out of range"));
    Orbisk::Scripting::withdraw_block(state);
    // After withdraw_block, the same pointer is refused again.
    EXPECT_THAT(call("read").second, HasSubstr("not the data block being offered"));
}

} // namespace

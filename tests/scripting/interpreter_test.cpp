/*
 * Checks the Lua interpreter wrapper end to end: how it reports and logs load errors, which
 * standard libraries it opens, how it refuses precompiled chunks, how print goes to the log, and
 * how the panic handler turns unprotected errors into Poco exceptions. The remaining tests cover
 * the module path and how require, dofile and loadfile are confined to the scripts folder. The
 * Scripts_Folder fixture sets the process-wide scripts directory to a temporary folder for each
 * test and clears it afterwards. Tests that depend on LUA_PATH set or unset it before constructing
 * the Interpreter, because the path is fixed at construction.
 */
#include "scripting/interpreter.h"
#include "scripting/lua_sandbox.h"

#include "orbisk/scripts_directory.h"

#include "log_capture.h"
#include "lua_evaluation.h"
#include "temp_dir.h"

#include <gmock/gmock.h>

#include <Poco/Exception.h>

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <functional>

using Orbisk::Scripting::Interpreter;
using test_support::evaluate;
using test_support::failure_of;
using test_support::Log_Capture;
using test_support::Temp_Dir;
using test_support::write_file;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// Points the scripts directory at a fresh temporary folder for each test, with a second folder
// that scripts must not reach.
class Scripts_Folder : public testing::Test {
protected:
    // The members are constructed before this body runs, so folder.path() already names an
    // existing directory.
    Scripts_Folder() { Orbisk::Scripting::set_scripts_directory(folder.path()); }
    // Resetting to the empty path matters because tests without the fixture, such as the
    // bare-templates one, expect no scripts folder to be set.
    ~Scripts_Folder() override { Orbisk::Scripting::set_scripts_directory(""); }

    Temp_Dir folder;
    // Holds files outside the scripts folder, which every loading route must refuse.
    Temp_Dir elsewhere;
};

TEST(Interpreter, a_syntax_error_is_thrown_and_logged_with_luas_message)
{
    Interpreter interpreter;
    Log_Capture capture;
    try {
        // The assignment has no right-hand side, so Lua stops at end of input; the empty chunk
        // name produces the [string ""] prefix.
        interpreter.load_text("x = ");
        FAIL();
    } catch (const Poco::RuntimeException& e) {
        EXPECT_EQ(e.message(), "[string \"\"]:1: unexpected symbol near '<eof>'");
        // The error is expected to be the most recent log message, tagged with the interpreter's
        // identity and the qualified method name, followed by the same text the exception carries.
        const Orbisk::Log_Message last = capture.messages().back();
        EXPECT_EQ(last.level, Orbisk::Log_Level::error);
        EXPECT_EQ(last.source, "Scripting");
        EXPECT_THAT(last.text, StartsWith("Interpreter["));
        EXPECT_THAT(last.text, HasSubstr("] Orbisk::Scripting::Interpreter::load_text: " + e.message()));
    }
    // The state stays usable.
    EXPECT_EQ(evaluate(interpreter, "1 + 1"), "2");
}

// ElementsAre requires exactly one log message, so loading empty text logs only its size and
// nothing else.
TEST(Interpreter, loads_an_empty_text_and_logs_its_size)
{
    Interpreter interpreter;
    Log_Capture capture;
    interpreter.load_text("");
    EXPECT_THAT(capture.texts(), testing::ElementsAre(testing::EndsWith(
                                     "Orbisk::Scripting::Interpreter::load_text: Loading 0 bytes of text")));
}

// The first two evaluations prove that string, math, table, base and package functions exist; the
// loop proves that io, os and debug are nil globals.
TEST(Interpreter, opens_base_package_string_table_and_math_only)
{
    Interpreter interpreter;
    EXPECT_EQ(evaluate(interpreter, "string.format('%d', math.floor(2.5)) .. table.concat({'a', 'b'})"),
              "2ab");
    EXPECT_EQ(evaluate(interpreter, "type(require) .. type(pcall) .. type(setmetatable)"),
              "functionfunctionfunction");
    for (const char* absent : {"io", "os", "debug"})
        EXPECT_THAT(failure_of(interpreter, std::string(absent) + ".x()"),
                    HasSubstr("attempt to index global '" + std::string(absent) + "' (a nil value)"));
}

TEST(Interpreter, precompiled_chunks_are_refused_from_text)
{
    Interpreter interpreter;
    // The dump is stored twice because the reader function below consumes piece: it clears the
    // global and returns the chunk once, and its next call returns nil, which ends the read.
    interpreter.load_text("binary = string.dump(function() return 1 end) piece = binary");
    // loadstring returns nil and a message; select(2, ...) keeps only the message.
    EXPECT_EQ(evaluate(interpreter, "select(2, loadstring(binary))"), "precompiled chunks are not accepted");
    EXPECT_EQ(evaluate(interpreter, "select(2, load(function() local b = piece piece = nil return b end))"),
              "precompiled chunks are not accepted");
    // The dump is copied out through the C API with its explicit length, because binary chunks can
    // hold zero bytes that a C string would cut short.
    lua_State* state = interpreter.state();
    lua_getglobal(state, "binary");
    std::size_t length = 0;
    const char* bytes = lua_tolstring(state, -1, &length);
    const std::string binary(bytes, length);
    lua_pop(state, 1);
    EXPECT_THROW(interpreter.load_text(binary), Poco::RuntimeException);
    // Text still loads through both.
    EXPECT_EQ(evaluate(interpreter, "loadstring('return 6 * 7')()"), "42");
    // A reader that hands out text in three pieces, then nil from the empty table, shows that the
    // precompiled check does not break chunks assembled from several reads.
    EXPECT_EQ(evaluate(interpreter, "(function() local parts = {'return ', '4', '2'} "
                                    "return load(function() return table.remove(parts, 1) end)() end)()"),
              "42");
    // An error raised inside the reader comes back as load's second result instead of propagating.
    EXPECT_THAT(evaluate(interpreter, "select(2, load(function() error('cut') end))"), HasSubstr("cut"));
}

TEST(Interpreter, print_writes_to_the_log_never_to_standard_output)
{
    Interpreter interpreter;
    Log_Capture capture;
    testing::internal::CaptureStdout();
    // Arguments are joined with tabs, nil is printed as nil, and the newline inside the last
    // string appears in the log as a backslash followed by n, at debug level.
    interpreter.load_text("print('camera', 7, nil, 'says\\nhi')");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const Orbisk::Log_Message last = capture.messages().back();
    EXPECT_EQ(last, Orbisk::Log_Message(Orbisk::Log_Level::debug, "Scripting", "camera\t7\tnil\tsays\\nhi"));
}

TEST(Interpreter, a_lua_error_outside_any_protected_call_reaches_the_panic_handler)
{
    // The error value's text form; the empty text where it has none.
    const std::vector<std::pair<std::function<void(lua_State*)>, std::string>> cases{
        {[](lua_State* state) { lua_pushstring(state, "unprotected"); }, "unprotected"},
        {[](lua_State* state) { lua_pushinteger(state, 42); }, "42"},
        {[](lua_State* state) { lua_pushnil(state); }, ""},
        {[](lua_State* state) { lua_pushboolean(state, 1); }, ""},
        {[](lua_State* state) { lua_newtable(state); }, ""},
    };
    // Each case gets a new interpreter. Calling lua_error outside any pcall must reach the panic
    // handler, which throws a Poco::Exception. Strings and numbers give their text, so 42 becomes
    // "42", while nil, booleans and tables give the empty message.
    for (const auto& c : cases) {
        Interpreter interpreter;
        lua_State* state = interpreter.state();
        c.first(state);
        try {
            lua_error(state);
            FAIL() << c.second;
        } catch (const Poco::Exception& e) {
            EXPECT_EQ(e.message(), c.second);
        }
    }
}

TEST_F(Scripts_Folder, the_module_path_ends_with_the_scripts_folder_templates)
{
    ::unsetenv("LUA_PATH");
    // With LUA_PATH unset, the path starts with Lua's compiled-in default, and the folder's ?.dat
    // and ?.lua templates follow it in that order.
    Interpreter interpreter;
    EXPECT_EQ(evaluate(interpreter, "package.path"),
              std::string(LUA_PATH_DEFAULT) + ";" + folder / "?.dat" + ";" + folder / "?.lua");
}

TEST(Interpreter, without_a_scripts_folder_the_templates_are_bare_and_find_nothing)
{
    ::unsetenv("LUA_PATH");
    // No fixture is used here, so no scripts folder is set. helpers.lua sits in the working
    // directory, where the bare templates would match for stock Lua, yet require still fails.
    Temp_Dir current;
    write_file(current / "helpers.lua", "return 'found'");
    const boost::filesystem::path before = boost::filesystem::current_path();
    boost::filesystem::current_path(current.path());
    Interpreter interpreter;
    const std::string path = evaluate(interpreter, "package.path");
    const std::string failure = failure_of(interpreter, "require('helpers')");
    // The working directory is restored right after both evaluations and before any expectation is
    // checked.
    boost::filesystem::current_path(before);
    EXPECT_EQ(path, std::string(LUA_PATH_DEFAULT) + ";?.dat;?.lua");
    EXPECT_THAT(failure, HasSubstr("module 'helpers' not found"));
}

TEST(Interpreter, a_template_extends_the_module_path_when_it_is_a_string)
{
    Interpreter interpreter;
    lua_State* state = interpreter.state();
    const std::vector<std::pair<std::string, std::string>> cases{
        {"'a/?.lua'", "a/?.lua;b/?.dat"},
        {"''", ";b/?.dat"},
        {"nil", "b/?.dat"},
        {"7", "b/?.dat"},
    };
    // One state serves every case because each case first reassigns package.path. A string value
    // is joined with a semicolon, so '' yields ";b/?.dat". nil and the number 7 are both replaced
    // outright, so a number does not count as a string here.
    for (const auto& c : cases) {
        interpreter.load_text("package.path = " + c.first);
        Orbisk::Scripting::append_package_path(state, "b/?.dat");
        EXPECT_EQ(evaluate(interpreter, "package.path"), c.second) << c.first;
    }
}

TEST_F(Scripts_Folder, require_searches_only_the_scripts_folder_whatever_the_module_path_says)
{
    ::setenv("LUA_PATH", (elsewhere.path() + "/?.lua").c_str(), 1);
    ::setenv("LUA_CPATH", (elsewhere.path() + "/?.so").c_str(), 1);
    // The environment is set only around construction, and package.path still starts with the
    // elsewhere template afterwards, which shows the variables are read while the interpreter is
    // built.
    Interpreter interpreter;
    ::unsetenv("LUA_PATH");
    ::unsetenv("LUA_CPATH");
    EXPECT_EQ(evaluate(interpreter, "package.path"),
              elsewhere / "?.lua" + ";" + folder / "?.dat" + ";" + folder / "?.lua");
    // The C module path is emptied, loadlib is removed, and package.loaders keeps only two
    // entries.
    EXPECT_EQ(evaluate(interpreter, "package.cpath"), "");
    EXPECT_EQ(evaluate(interpreter, "package.loadlib"), "nil");
    EXPECT_EQ(evaluate(interpreter, "#package.loaders"), "2");

    write_file(folder / "helpers.lua", "return {answer = 42}");
    write_file(folder / "data.dat", "return 'dat'");
    write_file(elsewhere / "outside.lua", "return 'outside'");
    EXPECT_EQ(evaluate(interpreter, "require('helpers').answer"), "42");
    EXPECT_EQ(evaluate(interpreter, "require('data')"), "dat");
    // outside.lua is listed in package.path through the elsewhere template, yet it is not found,
    // so require ignores package.path.
    EXPECT_THAT(failure_of(interpreter, "require('outside')"), HasSubstr("module 'outside' not found"));
    // A '?' in the name is the name's own, not a place for it: the search ends.
    EXPECT_THAT(failure_of(interpreter, "require('a?')"), HasSubstr("no file '" + folder / "a?.lua'"));
    EXPECT_THAT(failure_of(interpreter, "require('?')"), HasSubstr("module '?' not found"));
}

TEST_F(Scripts_Folder, dofile_and_loadfile_read_only_inside_the_scripts_folder)
{
    write_file(folder / "part.lua", "return 'part'");
    boost::filesystem::create_directory(folder / "sub");
    write_file(folder / "sub/deeper.lua", "return 'deeper'");
    write_file(elsewhere / "secret.lua", "return 'secret'");
    // A symlink inside the folder that points outside it; it must be refused even though its own
    // path lies in the folder.
    boost::filesystem::create_symlink(elsewhere / "secret.lua", folder / "link.lua");
    Interpreter interpreter;

    // Relative names resolve against the scripts folder, an absolute path into the folder is
    // accepted, and a '..' that stays inside is accepted too.
    EXPECT_EQ(evaluate(interpreter, "dofile('part.lua')"), "part");
    EXPECT_EQ(evaluate(interpreter, "dofile('" + folder / "sub/deeper.lua" + "')"), "deeper");
    EXPECT_EQ(evaluate(interpreter, "loadfile('sub/../part.lua')()"), "part");
    // The refused names are an absolute path outside, a relative path climbing out through '..',
    // the outward symlink, a missing file, a directory and the empty name. Each gets the same
    // message, with the name quoted as given.
    for (const std::string& refused :
         {elsewhere / "secret.lua",
          std::string("../") + boost::filesystem::path(elsewhere.path()).filename().string() + "/secret.lua",
          std::string("link.lua"), std::string("missing.lua"), std::string("sub"), std::string("")}) {
        EXPECT_EQ(evaluate(interpreter, "select(2, loadfile('" + refused + "'))"),
                  "cannot open " + refused + ": not a file in the scripts folder");
        EXPECT_THAT(failure_of(interpreter, "dofile('" + refused + "')"),
                    HasSubstr("not a file in the scripts folder"));
    }
    // A missing argument is an argument error, so dofile never falls back to reading standard
    // input the way stock Lua does.
    EXPECT_THAT(failure_of(interpreter, "dofile()"), HasSubstr("bad argument #1 to 'dofile'"));
    // Code after a successful dofile still runs, and its error still propagates.
    EXPECT_THAT(failure_of(interpreter, "dofile('part.lua') error('after')"), HasSubstr("after"));
}

TEST_F(Scripts_Folder, precompiled_chunks_are_refused_from_files_too)
{
    const std::string compiled = test_support::precompiled_chunk();
    write_file(folder / "compiled.lua", compiled);
    // A binary chunk behind a '#' first line is still refused, so the check looks past that line.
    write_file(folder / "marked.lua", "#!/usr/bin/lua\n" + compiled);
    // What Lua's own loader does with a first line starting with '#' holds.
    write_file(folder / "text.lua", "#!/usr/bin/lua\nreturn 'text'");
    write_file(folder / "lines.lua", "#!/usr/bin/lua\n\nerror('third')");
    Interpreter interpreter;

    for (const std::string name : {"compiled", "marked"}) {
        const std::string file = name + ".lua";
        EXPECT_EQ(evaluate(interpreter, "select(2, loadfile('" + file + "'))"),
                  "precompiled chunks are not accepted");
        EXPECT_THAT(failure_of(interpreter, "dofile('" + file + "')"),
                    HasSubstr("precompiled chunks are not accepted"));
        // require wraps the loader's refusal with the module name and the full file path.
        EXPECT_THAT(failure_of(interpreter, "require('" + name + "')"),
                    HasSubstr("error loading module '" + name + "' from file '" + folder / file +
                              "':\n\tprecompiled chunks are not accepted"));
    }
    EXPECT_EQ(evaluate(interpreter, "dofile('text.lua') .. require('text')"), "texttext");
    // dofile uses the name as given for the chunk name, whereas load_file below uses the empty
    // one.
    EXPECT_EQ(failure_of(interpreter, "dofile('lines.lua')"), "lines.lua:3: third");
}

TEST_F(Scripts_Folder, a_script_file_is_compiled_as_text_under_the_empty_chunk_name)
{
    write_file(folder / "2-camera.lua", "x = 1\nerror('refused')");
    Interpreter interpreter;
    try {
        interpreter.load_file(folder / "2-camera.lua");
        FAIL();
    } catch (const Poco::RuntimeException& e) {
        EXPECT_EQ(e.message(), "[string \"\"]:2: refused");
    }
    // A missing file raises Poco::FileException rather than the RuntimeException used for Lua
    // errors.
    EXPECT_THROW(interpreter.load_file(folder / "missing.lua"), Poco::FileException);
}

} // namespace

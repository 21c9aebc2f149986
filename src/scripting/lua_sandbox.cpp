#include "scripting/lua_sandbox.h"

#include "orbisk/scripts_directory.h"
#include "scripting/lua_boundary.h"
#include "scripting/lua_box.h"

#include <Poco/Exception.h>
#include <Poco/File.h>
#include <Poco/FileStream.h>
#include <Poco/Path.h>
#include <Poco/StreamCopier.h>

#include <algorithm>
#include <cstdlib>

namespace Orbisk {
namespace Scripting {

namespace {

const char precompiled_refusal[] = "precompiled chunks are not accepted";

std::string real_path(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::string();
    std::string result(resolved);
    std::free(resolved);
    return result;
}

// The real path of a regular file inside the scripts folder (links and ".."
// resolved), named relative to that folder or absolutely; empty otherwise.
std::string script_folder_file(const std::string& name)
{
    const std::string folder = real_path(scripts_directory.toString());
    if (folder.empty() || name.empty())
        return std::string();
    try {
        Poco::Path path(scripts_directory);
        path.makeDirectory();
        path.resolve(Poco::Path(name));
        const std::string file = real_path(path.toString());
        const std::string prefix = folder == "/" ? folder : folder + "/";
        if (file.compare(0, prefix.size(), prefix) != 0 || !Poco::File(file).isFile())
            return std::string();
        return file;
    } catch (const Poco::Exception&) {
        return std::string();
    }
}

// Leaves the compiled chunk, or nil and a message; returns how many.
int load_chunk(lua_State* state, const char* text, std::size_t length, const char* chunk_name)
{
    int status = 0;
    if (length > 0 && text[0] == LUA_SIGNATURE[0]) {
        lua_pushstring(state, precompiled_refusal);
        status = LUA_ERRSYNTAX;
    } else {
        status = luaL_loadbuffer(state, text, length, chunk_name);
    }
    if (status == 0)
        return 1;
    lua_pushnil(state);
    lua_insert(state, -2);
    return 2;
}

// A file of the scripts folder on its way to a chunk, boxed while Lua may
// raise.
struct File_Chunk {
    std::string file;
    std::string chunk_name;
    std::string text;
};

// Compiles the file as luaL_loadfile would (a first line that begins with
// '#' is skipped), except that precompiled code is refused there too. Leaves
// the chunk, or nil and a message; returns how many.
int load_file_chunk(lua_State* state, File_Chunk& chunk)
{
    {
        Poco::FileInputStream in(chunk.file, std::ios::in | std::ios::binary);
        Poco::StreamCopier::copyToString(in, chunk.text);
    }
    const std::string& text = chunk.text;
    std::size_t skipped = 0;
    if (!text.empty() && text[0] == '#')
        skipped = std::min(text.find('\n'), text.size());
    // The skipped line's end stays, so that lines count from the file's first.
    const std::size_t code = skipped > 0 && skipped < text.size() ? skipped + 1 : skipped;
    if (code < text.size() && text[code] == LUA_SIGNATURE[0]) {
        lua_pushnil(state);
        lua_pushstring(state, precompiled_refusal);
        return 2;
    }
    return load_chunk(state, text.data() + skipped, text.size() - skipped, chunk.chunk_name.c_str());
}

// Leaves the chunk of the named file, or nil and a message; returns how many.
int load_script_file(lua_State* state)
{
    const char* name = luaL_checkstring(state, 1);
    File_Chunk& chunk = push_box<File_Chunk>(state);
    chunk.file = script_folder_file(name);
    if (chunk.file.empty()) {
        lua_pushnil(state);
        lua_pushfstring(state, "cannot open %s: not a file in the scripts folder", name);
        return 2;
    }
    chunk.chunk_name = std::string("@") + name;
    return load_file_chunk(state, chunk);
}

int sandboxed_loadfile(lua_State* state)
{
    return load_script_file(state);
}

int sandboxed_dofile(lua_State* state)
{
    if (load_script_file(state) == 2)
        return lua_error(state);
    const int base = lua_gettop(state) - 1;
    lua_call(state, 0, LUA_MULTRET);
    return lua_gettop(state) - base;
}

// One search of require, boxed while Lua may raise.
struct Module_Search {
    std::string module_path;
    std::string candidate;
    std::string not_found;
    File_Chunk chunk;
};

// The searcher of require that takes the place of Lua's own: it tries the
// templates of the scripts folder given when the state was made, whatever a
// script has since written into package.path, and loads only files inside
// that folder. Upvalue 1: the templates, boxed.
int load_module(lua_State* state)
{
    const char* name = luaL_checkstring(state, 1);
    const auto* templates = to_box<std::vector<std::string>>(state, lua_upvalueindex(1));
    Module_Search& search = push_box<Module_Search>(state);
    search.module_path = name;
    std::replace(search.module_path.begin(), search.module_path.end(), '.', '/');
    for (std::size_t i = 0; templates && i < templates->size(); ++i) {
        search.candidate = (*templates)[i];
        // The marks are the template's own, in its file name: a '?' of the
        // folder's path is the folder's. The search goes on after what was
        // put in: a '?' of the module's name is not a mark either.
        const std::size_t folder_end = search.candidate.rfind(Poco::Path::separator());
        for (std::size_t mark = folder_end == std::string::npos ? 0 : folder_end + 1;
             (mark = search.candidate.find('?', mark)) != std::string::npos;
             mark += search.module_path.size())
            search.candidate.replace(mark, 1, search.module_path);
        search.chunk.file = script_folder_file(search.candidate);
        if (!search.chunk.file.empty())
            break;
        search.not_found.append("\n\tno file '").append(search.candidate).append("'");
    }
    if (search.chunk.file.empty()) {
        lua_pushlstring(state, search.not_found.data(), search.not_found.size());
        return 1;
    }
    search.chunk.chunk_name = "@" + search.candidate;
    if (load_file_chunk(state, search.chunk) == 1)
        return 1;
    return luaL_error(state, "error loading module '%s' from file '%s':\n\t%s", name,
                      search.candidate.c_str(), lua_tostring(state, -1));
}

int sandboxed_loadstring(lua_State* state)
{
    std::size_t length = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    const char* chunk_name = luaL_optstring(state, 2, text);
    return load_chunk(state, text, length, chunk_name);
}

int sandboxed_load(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TFUNCTION);
    const char* chunk_name = luaL_optstring(state, 2, "=(load)");
    lua_settop(state, 2);
    luaL_Buffer pieces;
    luaL_buffinit(state, &pieces);
    for (;;) {
        lua_pushvalue(state, 1);
        if (lua_pcall(state, 0, 1, 0) != 0) {
            lua_pushnil(state);
            lua_insert(state, -2);
            return 2;
        }
        if (lua_isnil(state, -1) || (lua_type(state, -1) == LUA_TSTRING && lua_objlen(state, -1) == 0)) {
            lua_pop(state, 1);
            break;
        }
        if (!lua_isstring(state, -1)) {
            lua_pushnil(state);
            lua_pushliteral(state, "reader function must return a string");
            return 2;
        }
        luaL_addvalue(&pieces);
    }
    luaL_pushresult(&pieces);
    std::size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    return load_chunk(state, text, length, chunk_name);
}

int print_to_log(lua_State* state)
{
    const int count = lua_gettop(state);
    lua_getglobal(state, "tostring");
    luaL_Buffer line;
    luaL_buffinit(state, &line);
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            luaL_addchar(&line, '\t');
        lua_pushvalue(state, count + 1);
        lua_pushvalue(state, i);
        lua_call(state, 1, 1);
        if (!lua_isstring(state, -1))
            return luaL_error(state, "'tostring' must return a string to 'print'");
        luaL_addvalue(&line);
    }
    luaL_pushresult(&line);
    std::size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    log(Log_Level::debug) << Escaped{std::string(text, length)} << '\n';
    return 0;
}

void set_global(lua_State* state, const char* name, lua_CFunction function)
{
    lua_pushcfunction(state, function);
    lua_setglobal(state, name);
}

// Leaves require the preload table and the scripts folder: the loaders
// after Lua's own load C code, and Lua's own follows package.path wherever a
// script points it.
void replace_loaders(lua_State* state, const std::vector<std::string>& path_templates)
{
    lua_getglobal(state, "package");
    lua_pushnil(state);
    lua_setfield(state, -2, "loadlib");
    lua_pushliteral(state, "");
    lua_setfield(state, -2, "cpath");
    lua_getfield(state, -1, "loaders");
    if (lua_istable(state, -1)) {
        for (int i = static_cast<int>(lua_objlen(state, -1)); i > 2; --i) {
            lua_pushnil(state);
            lua_rawseti(state, -2, i);
        }
        push_box<std::vector<std::string>>(state, path_templates);
        lua_pushcclosure(state, guarded<load_module>, 1);
        lua_rawseti(state, -2, 2);
    }
    lua_pop(state, 2);
}

} // namespace

std::vector<std::string> scripts_path_templates()
{
    std::vector<std::string> templates;
    for (const char* name : {"?.dat", "?.lua"}) {
        Poco::Path path(scripts_directory);
        path.makeDirectory();
        path.setFileName(name);
        templates.push_back(path.toString());
    }
    return templates;
}

void append_package_path(lua_State* state, const char* path_template)
{
    lua_getglobal(state, "package");
    lua_getfield(state, -1, "path");
    if (lua_type(state, -1) == LUA_TSTRING) {
        lua_pushliteral(state, ";");
        lua_pushstring(state, path_template);
        lua_concat(state, 3);
    } else {
        lua_pop(state, 1);
        lua_pushstring(state, path_template);
    }
    lua_setfield(state, -2, "path");
    lua_pop(state, 1);
}

void open_sandbox(lua_State* state, const std::vector<std::string>& path_templates)
{
    replace_loaders(state, path_templates);
    for (const std::string& path_template : path_templates)
        append_package_path(state, path_template.c_str());
    set_global(state, "loadfile", guarded<sandboxed_loadfile>);
    set_global(state, "dofile", guarded<sandboxed_dofile>);
    set_global(state, "loadstring", guarded<sandboxed_loadstring>);
    set_global(state, "load", guarded<sandboxed_load>);
    set_global(state, "print", guarded<print_to_log>);
}

} // namespace Scripting
} // namespace Orbisk

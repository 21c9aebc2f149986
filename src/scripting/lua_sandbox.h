#ifndef ORBISK_SCRIPTING_LUA_SANDBOX_H
#define ORBISK_SCRIPTING_LUA_SANDBOX_H

#include <lua.hpp>

#include <string>
#include <vector>

namespace Orbisk {
namespace Scripting {

// Running a script is the job; reaching beyond it is not. In a state whose
// base and package libraries are open: native modules cannot be loaded
// (package.loadlib and the C loaders are gone, package.cpath is empty);
// require, dofile and loadfile find and open only files inside the scripts
// folder, require through the given templates whatever package.path says
// (the templates are appended to it, for scripts to read); every loader
// refuses precompiled chunks; and print writes to the library's log instead
// of standard output.
// The templates must outlive the call (it may be left by a Lua error).
void open_sandbox(lua_State* state, const std::vector<std::string>& path_templates);

// The module search templates of the scripts folder: its "?.dat" and "?.lua"
// files; while no folder is set, the bare templates, which find nothing
// (there is no folder for a file to be in).
std::vector<std::string> scripts_path_templates();

// Extends package.path by ";" and the template (the template alone when the
// path is not a string).
void append_package_path(lua_State* state, const char* path_template);

} // namespace Scripting
} // namespace Orbisk

#endif

/*
 * Finds the running program's file and derives file and folder paths from it or a given path.
 */
#include "program_path.h"

#include <boost/filesystem.hpp>

std::string program_path;

std::string current_program_path()
{
    // /proc/self/exe is Linux's link to the running executable; canonical resolves it.
    return boost::filesystem::canonical("/proc/self/exe").string();
}

std::string program_file_name(const std::string& extension)
{
    boost::filesystem::path path(program_path);
    path.replace_extension(extension);
    return path.string();
}

std::string scripts_folder_for(const std::string& program)
{
    boost::filesystem::path path(program);
    return (path.parent_path().parent_path() / "libdata" / "libobk").string();
}

/*
 * Keeps the process-wide scripts directory and lists the scripts in it. set_scripts_directory
 * stores the path made absolute; get_scripts appends each readable regular file whose name starts
 * with a digit, sorted, and logs a Poco error instead of throwing it.
 */
#include "orbisk/scripts_directory.h"

#include <Poco/DirectoryIterator.h>
#include <Poco/Exception.h>
#include <Poco/File.h>

#include <algorithm>

namespace Orbisk {
namespace Scripting {

Poco::Path scripts_directory;

namespace {

bool is_script_name(const std::string& name)
{
    return !name.empty() && name[0] >= '0' && name[0] <= '9';
}

} // namespace

Log_Stream log(int level)
{
    return Log_Stream(level, "Scripting");
}

void log_finalizing(const Log_Prefix& prefix) noexcept
{
    // noexcept, so an exception from logging is swallowed here rather than ending the program.
    try {
        log(Log_Level::trace) << prefix << "Finalizing\n";
    } catch (...) {
    }
}

void set_scripts_directory(const std::string& path)
{
    Poco::Path absolute(path);
    absolute.makeAbsolute();
    scripts_directory = absolute;
    log(Log_Level::debug) << ORBISK_FUNCTION_PREFIX << "Path set to \"" << absolute.toString() << "\"\n";
}

void get_scripts(std::vector<std::string>& scripts)
{
    // Only entries appended by this call are sorted; what the caller passed in keeps its order.
    const auto first = static_cast<std::ptrdiff_t>(scripts.size());
    try {
        for (Poco::DirectoryIterator it(scripts_directory), end; it != end; ++it) {
            if (!is_script_name(it.name()) || !it->isFile() || !it->canRead())
                continue;
            scripts.push_back(it.path().toString());
            log(Log_Level::debug) << ORBISK_FUNCTION_PREFIX << scripts.back() << '\n';
        }
        // Sorts as strings, so "10_a" comes before "9_b".
        std::sort(scripts.begin() + first, scripts.end());
    } catch (const Poco::Exception& e) {
        log(Log_Level::error) << ORBISK_FUNCTION_PREFIX << e.displayText() << '\n';
    }
}

} // namespace Scripting
} // namespace Orbisk

#ifndef ORBISK_SCRIPTS_DIRECTORY_H
#define ORBISK_SCRIPTS_DIRECTORY_H

#include "orbisk/logging.h"

#include <Poco/Path.h>

#include <string>
#include <vector>

namespace Orbisk {
namespace Scripting {

// Log stream of the scripting layer (source "Scripting").
Log_Stream log(int level);

// The "Finalizing" line of a destructor, at trace level. A destructor lets no
// exception out: a line that cannot be written (a script has taken the
// memory there was) is dropped.
void log_finalizing(const Log_Prefix& prefix) noexcept;

// Stores the folder of the driver scripts, made absolute against the
// current working folder. Set once at start-up.
void set_scripts_directory(const std::string& path);

// The folder of the driver scripts: empty until set_scripts_directory
// stores an absolute path in it, and written by nothing else.
extern Poco::Path scripts_directory;

// Appends the paths of the driver scripts (readable regular files whose
// names begin with a digit), sorted byte-wise. A folder that cannot be read
// is logged, never thrown.
void get_scripts(std::vector<std::string>& scripts);

} // namespace Scripting
} // namespace Orbisk

#endif

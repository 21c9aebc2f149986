#ifndef OBK_TEST_PROGRAM_PATH_H
#define OBK_TEST_PROGRAM_PATH_H

#include <string>

// Absolute path of the program file, UTF-8; empty until set at start-up.
extern std::string program_path;

// The program file as the system reports it (not argv[0], which depends on
// how the tool was started).
std::string current_program_path();

// program_path with its extension replaced: ".../obk_test" -> ".../obk_test.log".
std::string program_file_name(const std::string& extension);

// The folder of the driver scripts: "libdata/libobk" under the parent of
// the program's folder.
std::string scripts_folder_for(const std::string& program);

#endif

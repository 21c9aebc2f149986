#ifndef OBK_TEST_COMMAND_LINE_H
#define OBK_TEST_COMMAND_LINE_H

#include <boost/program_options/options_description.hpp>

#include <ostream>

// "All allowed options": the eight groups, each option bound to its setting.
boost::program_options::options_description all_allowed_options();

enum class Command { help, version, run };

// Parses the arguments into the settings and tells what to do next.
Command parse_command_line(const boost::program_options::options_description& options, int argc,
                           const char* const argv[]);

// "81.3.16", a blank and the build id, then the supported API names.
void write_version(std::ostream& out);

// Parses, then prints the help or the version, or runs the tests.
void parse_command_line_and_run(int argc, const char* const argv[]);

#endif

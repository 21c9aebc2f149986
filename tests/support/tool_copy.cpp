/*
 * Runs a private copy of obk_test in its own scratch folder and gives access to the files it
 * leaves there.
 */
#include "tool_copy.h"

#include <boost/filesystem.hpp>

namespace test_support {

// folder_ is declared before program_, so the folder exists when program_ is built from it.
Tool_Copy::Tool_Copy() : program_(folder_ / "obk_test")
{
    boost::filesystem::copy_file(OBK_TEST_BINARY, program_);
}

Process_Result Tool_Copy::run(const std::vector<std::string>& arguments,
                              std::chrono::milliseconds timeout) const
{
    Process_Options options;
    // The working directory is the scratch folder, so relative output lands there.
    options.working_directory = folder_.path();
    options.timeout = timeout;
    return run_process(program_, arguments, options);
}

std::string Tool_Copy::read(const std::string& name) const
{
    return read_file(path(name));
}

bool Tool_Copy::exists(const std::string& name) const
{
    return boost::filesystem::exists(path(name));
}

} // namespace test_support

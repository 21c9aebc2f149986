#ifndef OBK_TESTS_PROCESS_H
#define OBK_TESTS_PROCESS_H

#include <chrono>
#include <string>
#include <vector>

namespace test_support {

struct Process_Result {
    int exit_code = -1;     // -1 when killed or ended by a signal
    bool timed_out = false;
    std::string out;
    std::string err;
};

struct Process_Options {
    std::string input;                          // written to standard input, then closed
    std::string working_directory;              // empty: the current one
    std::chrono::milliseconds timeout{60000};   // killed after this
};

// Runs a program with arguments (no shell), collects both output streams.
Process_Result run_process(const std::string& program, const std::vector<std::string>& arguments,
                           const Process_Options& options = Process_Options());

} // namespace test_support

#endif

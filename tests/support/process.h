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
    bool keep_input_open = false;               // standard input stays open after input, until the end
    std::string working_directory;              // empty: the current one
    std::chrono::milliseconds timeout{60000};   // killed after this
};

// Runs a program with arguments (no shell), collects both output streams.
Process_Result run_process(const std::string& program, const std::vector<std::string>& arguments,
                           const Process_Options& options = Process_Options());

// A program running beside the test: its standard output is read line by
// line, its standard input is empty and its standard error is the test's.
// The destructor kills it (SIGKILL) when it still runs and reaps it.
class Background_Process {
public:
    Background_Process(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& working_directory = std::string());
    ~Background_Process();
    Background_Process(const Background_Process&) = delete;
    Background_Process& operator=(const Background_Process&) = delete;

    // The lines of standard output up to the first one equal to last
    // (without it, without line ends); false when the output ends or the
    // time runs out before that line.
    bool read_lines_until(const std::string& last, std::vector<std::string>& lines,
                          std::chrono::milliseconds timeout = std::chrono::seconds(30));
    void send_signal(int signal);
    // The exit code once the program has ended, -1 when a signal ended it;
    // false when it still runs after the timeout.
    bool wait(int& exit_code, std::chrono::milliseconds timeout = std::chrono::seconds(30));

private:
    int pid_ = -1; // -1 once reaped
    int exit_code_ = -1;
    int out_ = -1;
    std::string pending_; // read but not yet a whole line
};

} // namespace test_support

#endif

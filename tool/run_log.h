#ifndef OBK_TEST_RUN_LOG_H
#define OBK_TEST_RUN_LOG_H

#include "log_file_listener.h"

#include <fstream>
#include <string>

// The log of one test run: opens the log file, registers the listener with
// the library, and on destruction switches the library's logging off before
// the file is closed, so nothing that logs late reaches a dead listener.
class Run_Log {
public:
    explicit Run_Log(const std::string& file_name);
    ~Run_Log();
    Run_Log(const Run_Log&) = delete;
    Run_Log& operator=(const Run_Log&) = delete;

private:
    std::ofstream file_;
    Log_Message_Listener listener_;
};

#endif

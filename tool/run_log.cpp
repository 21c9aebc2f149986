/*
 * Sets up one run's log file and hands it to the library's logging, undoing that on destruction.
 */
#include "run_log.h"

#include <iostream>

Run_Log::Run_Log(const std::string& file_name) : file_(file_name, std::ios::app)
{
    // A file that fails to open only warns; the listener still gets the stream.
    if (!file_)
        std::cerr << "Warning: couldn't open the log file " << file_name << '\n';
    listener_.set_stream(&file_);
    Orbisk::set_log_message_listener(listener_);
}

Run_Log::~Run_Log()
{
    Orbisk::set_log_message_handler(Orbisk::Log_Message_Handler());
}

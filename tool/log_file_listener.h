#ifndef OBK_TEST_LOG_FILE_LISTENER_H
#define OBK_TEST_LOG_FILE_LISTENER_H

#include "orbisk/logging.h"

#include <ostream>

// Writes each library message as one line: level letter, UTC time, source,
// ": " and the text. Control characters in the text are escaped, so a line
// forwarded whole from camera data stays one line.
class Log_Message_Listener : public Orbisk::Log_Message_Listener {
public:
    ~Log_Message_Listener() override;
    void on_message(const Orbisk::Log_Message& message) override;

    void set_stream(std::ostream* stream) { stream_ = stream; }

private:
    std::ostream* stream_ = nullptr;
};

char level_letter(int level);

#endif

/*
 * Formats each library log message as one line on the stream given to set_stream; with no stream
 * set, messages are dropped.
 */
#include "log_file_listener.h"

#include <boost/date_time/posix_time/posix_time.hpp>


Log_Message_Listener::~Log_Message_Listener() = default;

char level_letter(int level)
{
    // Levels 1 to 6 map to E, W, N, I, D and T; for example, 3 gives 'N', and 0 or 7 gives '?'.
    static const char letters[] = "EWNIDT";
    return level >= 1 && level <= 6 ? letters[level - 1] : '?';
}

void Log_Message_Listener::on_message(const Orbisk::Log_Message& message)
{
    if (!stream_)
        return;
    std::ostream& out = *stream_;
    out << level_letter(message.level) << ' '
        << boost::posix_time::to_iso_extended_string(boost::posix_time::microsec_clock::universal_time())
        << ' ';
    out << Orbisk::Escaped{message.source};
    out << ": ";
    out << Orbisk::Escaped{message.text};
    out << std::endl;
}

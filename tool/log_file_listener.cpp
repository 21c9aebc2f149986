#include "log_file_listener.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdio>

Log_Message_Listener::~Log_Message_Listener() = default;

char level_letter(int level)
{
    static const char letters[] = "EWNIDT";
    return level >= 1 && level <= 6 ? letters[level - 1] : '?';
}

void write_escaped(std::ostream& out, const std::string& text)
{
    std::string::size_type start = 0;
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != 0x7f)
            continue;
        if (c == '\t')
            continue;
        out.write(text.data() + start, static_cast<std::streamsize>(i - start));
        start = i + 1;
        if (c == '\n')
            out << "\\n";
        else if (c == '\r')
            out << "\\r";
        else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out << escaped;
        }
    }
    out.write(text.data() + start, static_cast<std::streamsize>(text.size() - start));
}

void Log_Message_Listener::on_message(const Orbisk::Log_Message& message)
{
    if (!stream_)
        return;
    std::ostream& out = *stream_;
    out << level_letter(message.level) << ' '
        << boost::posix_time::to_iso_extended_string(boost::posix_time::microsec_clock::universal_time())
        << ' ';
    write_escaped(out, message.source);
    out << ": ";
    write_escaped(out, message.text);
    out << std::endl;
}

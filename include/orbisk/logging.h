#ifndef ORBISK_LOGGING_H
#define ORBISK_LOGGING_H

#include <boost/function.hpp>

#include <sstream>
#include <string>
#include <type_traits>

namespace Orbisk {

// The levels live in a namespace of their own so that a level argument does
// not drag Orbisk::log into overload resolution next to a component's own
// log factory.
namespace Log_Level {
enum Value : int { error = 1, warning = 2, notice = 3, info = 4, debug = 5, trace = 6 };
}

struct Log_Message {
    int level = Log_Level::debug;
    std::string source;
    std::string text;

    Log_Message() = default;
    Log_Message(int level, std::string source, std::string text)
        : level(level), source(std::move(source)), text(std::move(text)) {}
};

bool operator==(const Log_Message& a, const Log_Message& b);
inline bool operator!=(const Log_Message& a, const Log_Message& b) { return !(a == b); }

// Types whose values must never reach a log line (secrets) specialise this
// to std::true_type; inserting one into a Log_Stream does not compile.
template <class T>
struct Not_Loggable : std::false_type {};

// One log line under construction. A newline hands the text so far to the
// dispatcher; text left without a newline when the stream dies is dropped.
class Log_Stream {
public:
    Log_Stream(int level, std::string source);
    Log_Stream(Log_Stream&&) = default;
    Log_Stream(const Log_Stream&) = delete;
    Log_Stream& operator=(const Log_Stream&) = delete;

    Log_Stream& error();
    Log_Stream& debug();
    Log_Stream& trace();

    Log_Stream& operator<<(char c);
    Log_Stream& operator<<(const char* text);
    Log_Stream& operator<<(const std::string& text);
    Log_Stream& operator<<(char* text) { return *this << static_cast<const char*>(text); }

    // Any other value is formatted by its own stream insertion; a newline it
    // produces does not end the line.
    template <class T, typename std::enable_if<!Not_Loggable<T>::value, int>::type = 0>
    Log_Stream& operator<<(const T& value)
    {
        buffer_ << value;
        return *this;
    }

    // Secrets have no insertion at all, so logging one does not compile.
    template <class T, typename std::enable_if<Not_Loggable<T>::value, int>::type = 0>
    Log_Stream& operator<<(const T& value) = delete;

    int level() const { return level_; }
    const std::string& source() const { return source_; }

private:
    void append_(const char* text, std::size_t length);
    void end_line_();

    int level_;
    std::string source_;
    std::ostringstream buffer_;
};

// The core's stream factory: level as given, empty source.
Log_Stream log(int level);

// "Class[address] Qualified::function: ", the prefix most lines start with.
struct Log_Prefix {
    const char* class_name;
    const void* object;
    const char* function;
};
std::ostream& operator<<(std::ostream& out, const Log_Prefix& prefix);
Log_Stream& operator<<(Log_Stream& out, const Log_Prefix& prefix);
inline Log_Stream& operator<<(Log_Stream&& out, const Log_Prefix& prefix) { return out << prefix; }

// Text from outside (a camera's reply, an exception's message) on a log
// line: control characters are written escaped (\n, \r, \xNN, tabs kept),
// so the text stays on its line and cannot forge another message.
struct Escaped {
    const std::string& text;
};
std::ostream& operator<<(std::ostream& out, const Escaped& escaped);

class Log_Message_Listener {
public:
    virtual ~Log_Message_Listener();
    virtual void on_message(const Log_Message& message);
};

using Log_Message_Handler = boost::function<void(const Log_Message&)>;

// Drops immediate repeats, then hands the message to the registered target.
void dispatch_log_message(const Log_Message& message);

// Replaces the target (an empty handler switches logging off), then logs the
// banner and the version line.
void set_log_message_handler(const Log_Message_Handler& handler);

// Registers the listener by address; it must outlive its registration.
void set_log_message_listener(Log_Message_Listener& listener);

} // namespace Orbisk

#endif

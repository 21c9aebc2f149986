#ifndef ORBISK_LOGGING_H
#define ORBISK_LOGGING_H

#include "orbisk/function_name.h"

#include <boost/function.hpp>

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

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

// "Class[address] Qualified::function: ", the prefix most lines start with; without a class name, the
// prefix of a free function: "Qualified::function: ". A scope, when given, is written before the function
// with "::" ("Orbisk::UIC::Client" and "call"). Lines take their prefix from the compiler's name of the
// function that writes them (ORBISK_LOG_PREFIX, ORBISK_FUNCTION_PREFIX); a name given as text is one that
// an interface fixes otherwise.
struct Log_Prefix {
    std::string_view class_name;
    const void* object = nullptr;
    std::string_view function;
    std::string_view scope = {};
};
std::ostream& operator<<(std::ostream& out, const Log_Prefix& prefix);
Log_Stream& operator<<(Log_Stream& out, const Log_Prefix& prefix);
inline Log_Stream& operator<<(Log_Stream&& out, const Log_Prefix& prefix) { return out << prefix; }

// The prefix of a member function on an object: its class and qualified name.
constexpr Log_Prefix member_log_prefix(const void* object, const Function_Name& function)
{
    return Log_Prefix{function.scope_name(), object, function.qualified()};
}

// The prefix of a free function.
constexpr Log_Prefix function_log_prefix(const Function_Name& function)
{
    return Log_Prefix{{}, nullptr, function.qualified()};
}

// The prefix of a member that a class inherits from a shared base, named as a member of the object's own
// class: "Client[address] Orbisk::UIC::Client::call: " for the base's call on a UIC client.
Log_Prefix inherited_log_prefix(const void* object, const std::type_info& type, const Function_Name& member);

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

// The prefix of the member function it is written in, on the object (this, or the object that a static
// member works on).
#define ORBISK_LOG_PREFIX(object) (::Orbisk::member_log_prefix((object), ORBISK_FUNCTION_NAME))

// The prefix of the free function it is written in.
#define ORBISK_FUNCTION_PREFIX (::Orbisk::function_log_prefix(ORBISK_FUNCTION_NAME))

// The prefix of the member function it is written in, as a member of the object's own class (which inherits
// it).
#define ORBISK_INHERITED_LOG_PREFIX(object)                                                                  \
    (::Orbisk::inherited_log_prefix((object), typeid(*(object)), ORBISK_FUNCTION_NAME))

// Written in a member function, the prefix of a line that an interface assigns to another member of the same
// class (a step that the class carries out in helpers): that member, which must exist and not be overloaded.
#define ORBISK_LOG_PREFIX_OF(object, member)                                                                 \
    (static_cast<void>(&::std::decay_t<decltype(*(object))>::member),                                        \
     ::Orbisk::Log_Prefix{ORBISK_FUNCTION_NAME.scope_name(), (object), #member,                              \
                          ORBISK_FUNCTION_NAME.scope()})

// Written in a member function, the prefix of a line that an interface assigns to the class's constructor
// (a step of the construction that a helper carries out).
#define ORBISK_CONSTRUCTOR_LOG_PREFIX(object)                                                                \
    (::Orbisk::Log_Prefix{ORBISK_FUNCTION_NAME.scope_name(), (object), ORBISK_FUNCTION_NAME.scope_name(),    \
                          ORBISK_FUNCTION_NAME.scope()})

#endif

/*
 * Turns text written to Log_Stream objects into Log_Message values, one per completed line. It
 * passes them through a single process-wide dispatcher to the handler set by
 * set_log_message_handler or set_log_message_listener. The dispatcher folds consecutive identical
 * messages into a count and reports that count before the next different message. It also builds
 * "Class[object] scope::function: " prefixes, caching each demangled class name, and escapes
 * control bytes for display.
 */
#include "orbisk/logging.h"

#include "orbisk/version.h"

#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <map>
#include <mutex>
#include <typeindex>

namespace Orbisk {

namespace {

// Shared dispatch state: the handler, the last message passed on, and how many identical messages
// have since been held back. All of it is guarded by mutex.
struct Dispatcher {
    std::mutex mutex;
    Log_Message_Handler target;
    Log_Message last;
    unsigned repeats = 0;
};

// Built on first use, so it is ready however early another global logs.
Dispatcher& dispatcher()
{
    static Dispatcher instance;
    return instance;
}

} // namespace

bool operator==(const Log_Message& a, const Log_Message& b)
{
    return a.level == b.level && a.source == b.source && a.text == b.text;
}

Log_Stream::Log_Stream(int level, std::string source) : level_(level), source_(std::move(source)) {}

Log_Stream& Log_Stream::error()
{
    level_ = Log_Level::error;
    return *this;
}

Log_Stream& Log_Stream::debug()
{
    level_ = Log_Level::debug;
    return *this;
}

Log_Stream& Log_Stream::trace()
{
    level_ = Log_Level::trace;
    return *this;
}

Log_Stream& Log_Stream::operator<<(char c)
{
    // A newline ends the line and sends it; the newline itself is not kept in the message text.
    if (c == '\n')
        end_line_();
    else
        buffer_.put(c);
    return *this;
}

Log_Stream& Log_Stream::operator<<(const char* text)
{
    // A null pointer writes nothing.
    if (text)
        append_(text, std::strlen(text));
    return *this;
}

Log_Stream& Log_Stream::operator<<(const std::string& text)
{
    // Like the character data of the string: an embedded NUL ends it.
    append_(text.data(), std::strlen(text.c_str()));
    return *this;
}

void Log_Stream::append_(const char* text, std::size_t length)
{
    while (length > 0) {
        // With "a\nb", "a" is written and sent as a line, then "b" stays in the buffer until a
        // later newline.
        const char* newline = static_cast<const char*>(std::memchr(text, '\n', length));
        const std::size_t run = newline ? static_cast<std::size_t>(newline - text) : length;
        buffer_.write(text, static_cast<std::streamsize>(run));
        if (!newline)
            return;
        end_line_();
        text += run + 1;
        length -= run + 1;
    }
}

void Log_Stream::end_line_()
{
    dispatch_log_message(Log_Message(level_, source_, buffer_.str()));
    // clear() resets the stream's state flags and str() empties its text, so the next line starts
    // from nothing.
    buffer_.clear();
    buffer_.str(std::string());
}

Log_Stream log(int level)
{
    // Messages from this stream carry an empty source.
    return Log_Stream(level, std::string());
}

namespace {

template <class Out> Out& write_prefix(Out& out, const Log_Prefix& prefix)
{
    // For class "Cam", scope "ns" and function "f" this writes "Cam[<object>] ns::f: "; with empty
    // class and scope it writes just "f: ".
    if (!prefix.class_name.empty())
        out << prefix.class_name << '[' << prefix.object << "] ";
    if (!prefix.scope.empty())
        out << prefix.scope << "::";
    out << prefix.function << ": ";
    return out;
}

} // namespace

Log_Prefix inherited_log_prefix(const void* object, const std::type_info& type, const Function_Name& member)
{
    // Demangled once per class; the names are kept for the life of the process, one per class.
    static std::mutex mutex;
    // Nodes of a std::map never move, so the string_view taken into a stored name stays valid
    // after the lock is released.
    static std::map<std::type_index, std::string> names;
    std::string_view qualified;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = names.find(type);
        if (found == names.end()) {
            int status = 0;
            char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
            // If demangling fails, the raw type name is stored instead and reused from then on.
            found = names.emplace(type, status == 0 && demangled ? demangled : type.name()).first;
            std::free(demangled);
        }
        qualified = found->second;
    }
    const Function_Name of_class(qualified);
    return Log_Prefix{of_class.name(), object, member.name(), of_class.qualified()};
}

std::ostream& operator<<(std::ostream& out, const Log_Prefix& prefix)
{
    return write_prefix(out, prefix);
}

Log_Stream& operator<<(Log_Stream& out, const Log_Prefix& prefix)
{
    return write_prefix(out, prefix);
}

std::ostream& operator<<(std::ostream& out, const Escaped& escaped)
{
    static const char hex[] = "0123456789ABCDEF";
    for (const char ch : escaped.text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Printable bytes, bytes from 0x80 up and tab pass as they are. Newline and CR become \n
        // and \r. Any other control byte, or DEL, becomes \x and two hex digits, so byte 0x1B
        // prints as \x1B.
        if ((c >= 0x20 && c != 0x7f) || c == '\t')
            out.put(ch);
        else if (c == '\n')
            out << "\\n";
        else if (c == '\r')
            out << "\\r";
        else
            out << "\\x" << hex[c >> 4] << hex[c & 0xf];
    }
    return out;
}

Log_Message_Listener::~Log_Message_Listener() = default;

void Log_Message_Listener::on_message(const Log_Message&) {}

void dispatch_log_message(const Log_Message& message)
{
    Dispatcher& d = dispatcher();
    std::lock_guard<std::mutex> lock(d.mutex);
    // With no handler, messages are dropped before comparison, so they neither count as repeats
    // nor become the last message.
    if (!d.target)
        return;
    // An identical message is only counted. If no different message follows, the count is never
    // reported.
    if (message == d.last) {
        ++d.repeats;
        return;
    }
    if (d.repeats > 0) {
        // The notice carries the repeated line's level and source.
        d.last.text = "<Last message repeated " + std::to_string(d.repeats) + " times>";
        d.target(d.last);
    }
    d.repeats = 0;
    d.last = message;
    // The handler runs with the mutex held, so it must not itself log through this dispatcher.
    d.target(message);
}

void set_log_message_handler(const Log_Message_Handler& handler)
{
    {
        Dispatcher& d = dispatcher();
        std::lock_guard<std::mutex> lock(d.mutex);
        // Only the handler is replaced; the last message and the repeat count carry over from
        // before.
        d.target = handler;
    }
    // Logged after the lock is released, since dispatching takes the same mutex.
    log(Log_Level::info) << "------------------------ Logging initialized ------------------------\n"
                         << "Version " << version << ", id " << build_id << '\n';
}

void set_log_message_listener(Log_Message_Listener& listener)
{
    // Only the address is captured, so the listener must outlive its use as the handler.
    Log_Message_Listener* target = &listener;
    set_log_message_handler([target](const Log_Message& m) { target->on_message(m); });
}

} // namespace Orbisk

/*
 * Routes the library's log lines to one user callback and builds those lines. SetLogCallback and
 * Log forward to a single file-local LogHook, which copies the callback pair under its mutex and
 * calls it outside the lock. LogLine gathers streamed values in an ostringstream and hands the
 * finished text to its sink in its destructor, so a line is sent when the temporary made by
 * ONVIF_LOG ends. EscapeForLog is a separate pure function.
 */
#include "onvif/log.h"

namespace ONVIF {

namespace {

// The library's only hook; it has internal linkage, so the rest of the program reaches it only
// through SetLogCallback and Log.
LogHook hook;

} // namespace

void LogHook::Set(LogCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(mutex_);
    target_ = {callback, user};
}

void LogHook::Log(int level, const std::string& message) const
{
    Target current;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        current = target_;
    }
    // A null callback drops the line; the hook starts that way until SetLogCallback is called.
    if (current.callback) {
        current.callback(level, message, current.user);
    }
}

void SetLogCallback(LogCallback callback, void* user)
{
    hook.Set(callback, user);
}

void Log(int level, const std::string& message)
{
    hook.Log(level, message);
}

std::string EscapeForLog(const std::string& text)
{
    static const char hex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            escaped += '\\';
            escaped += c;
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\t') {
            escaped += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            escaped += "\\x";
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0f];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

LogLine::LogLine(int level, LogSink sink) : level_(level), sink_(sink) {}

LogLine::~LogLine()
{
    // A failing callback must not end the program from a destructor; the line is lost instead.
    try {
        // The line is sent even when nothing was streamed, as an empty message.
        sink_(level_, text_.str());
    } catch (...) {
    }
}

LogLine& LogLine::operator<<(const char* text)
{
    // A null pointer writes nothing, since streaming a null char pointer into the ostringstream
    // would be undefined.
    if (text) {
        text_ << text;
    }
    return *this;
}

LogLine& LogLine::operator<<(const std::string& text)
{
    text_ << text;
    return *this;
}

LogLine& LogLine::operator<<(std::string_view text)
{
    text_ << text;
    return *this;
}

LogLine& LogLine::operator<<(int value)
{
    text_ << value;
    return *this;
}

LogLine& LogLine::operator<<(unsigned int value)
{
    text_ << value;
    return *this;
}

LogLine& LogLine::operator<<(std::uint16_t value)
{
    text_ << value;
    return *this;
}

LogLine& LogLine::operator<<(char value)
{
    text_ << value;
    return *this;
}

LogLine& LogLine::operator<<(bool value)
{
    text_ << (value ? '1' : '0');
    return *this;
}

LogLine& LogLine::operator<<(const void* pointer)
{
    text_ << pointer;
    return *this;
}

} // namespace ONVIF

#include "onvif/log.h"

#include <mutex>

namespace ONVIF {

namespace {

struct Log_Target {
    LogCallback callback;
    void* user;
};

// The callback and its user value change together, so readers take a consistent copy under the mutex and
// call the callback outside it (a callback may take its own locks).
std::mutex target_mutex;
Log_Target target = {nullptr, nullptr};

Log_Target current_target()
{
    std::lock_guard<std::mutex> lock(target_mutex);
    return target;
}

} // namespace

void SetLogCallback(LogCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(target_mutex);
    target = {callback, user};
}

void Log(int level, const std::string& message)
{
    const Log_Target current = current_target();
    if (current.callback) {
        current.callback(level, message, current.user);
    }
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

LogLine::LogLine(int level) : level_(level) {}

LogLine::~LogLine()
{
    // A failing callback must not end the program from a destructor; the line is lost instead.
    try {
        Log(level_, text_.str());
    } catch (...) {
    }
}

LogLine& LogLine::operator<<(const char* text)
{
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

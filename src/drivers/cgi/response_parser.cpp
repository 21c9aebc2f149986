/*
 * Turns a vendor's parameter answer into a property list, line by line, as its Response_Format
 * directs. parse() reads each line and trims it or strips a CRLF end as the format asks. It then
 * passes the line in turn through the acknowledgement check, the failure check, the noted-line
 * reader and the plain-line reader, and hands a line that none of them takes to reject_. The
 * helpers share only the format copied at construction; log_ starts each log line, with the
 * parser's name in front when asked.
 */
#include "drivers/cgi/response_parser.h"

#include "core/printable_text.h"
#include "orbisk/text.h"

#include <Poco/Ascii.h>
#include <Poco/Exception.h>
#include <Poco/String.h>

namespace Orbisk {
namespace CGI {

namespace {

// The camera's message of a failure line: the rest of the line after the first marker that white space
// follows, and after that white space. A line end of CR after the line counts as that white space.
bool failure_message_of(const std::string& line, bool line_end, const std::string& marker,
                        std::string& message)
{
    // Every place the marker occurs is tried in turn. With marker "ERROR", the line "xERRORy ERROR
    // bad key" skips the first hit, where 'y' follows, and gives "bad key".
    for (std::size_t at = line.find(marker); at != std::string::npos; at = line.find(marker, at + 1)) {
        std::size_t begin = at + marker.size();
        // At the very end of the line the marker counts only when a CR was stripped there;
        // elsewhere a white-space character must follow it directly.
        if (begin == line.size() ? !line_end : !Poco::Ascii::isSpace(line[begin]))
            continue;
        while (begin < line.size() && Poco::Ascii::isSpace(line[begin]))
            ++begin;
        // The message may be empty when only white space follows the marker.
        message.assign(line, begin, std::string::npos);
        return true;
    }
    return false;
}

} // namespace

Response_Format response_format(const std::string& log_source, const std::string& function,
                                const Line_Form& parameter)
{
    Response_Format format;
    format.log_source = log_source;
    format.function = function;
    format.parameter = parameter;
    return format;
}

Response_Parser::Response_Parser(const Response_Format& format) : format_(format) {}

void Response_Parser::parse(std::istream& in, Property_List& result) const
{
    std::string line;
    // The loop ends at the end of the input or on a read error.
    while (in.good()) {
        if (!std::getline(in, line))
            break;
        if (format_.trim)
            Poco::trimInPlace(line);
        // A lone CR also counts as empty, for untrimmed CRLF answers.
        if (line.empty() || line == "\r")
            continue;
        // This runs after the empty test, so back() is never called on an empty line.
        const bool line_end = format_.crlf_line_ends && line.back() == '\r';
        if (line_end)
            line.pop_back();
        // Acknowledgements are checked first, so an acknowledgement word is never read as a
        // failure or a parameter.
        if (is_acknowledgement_(line))
            continue;
        check_failure_(line, line_end);
        // The noted reader runs first; when it takes the line, the plain reader is not called.
        if (!parse_noted_parameter_(line, result) && !parse_parameter_(line, result))
            reject_(line);
    }
}

bool Response_Parser::is_acknowledgement_(const std::string& line) const
{
    for (const std::string& word : format_.acknowledgements) {
        // The word logged is the format's own spelling, not the camera's.
        if (iequals(line, word)) {
            log_(Log_Level::debug, true) << word << '\n';
            return true;
        }
    }
    return false;
}

void Response_Parser::check_failure_(const std::string& line, bool line_end) const
{
    std::string message;
    if (format_.failure_marker.empty() ||
        !failure_message_of(line, line_end, format_.failure_marker, message))
        return;
    // The error line carries no parser prefix, and the message is escaped for the log.
    log_(Log_Level::error, false) << Escaped{message} << '\n';
    // The exception quotes the start of the camera's text, printable: it reaches the report and log lines,
    // and a camera's line may run to megabytes.
    throw Poco::RuntimeException(format_.failure_message, printable_excerpt(message));
}

bool Response_Parser::parse_noted_parameter_(const std::string& line, Property_List& result) const
{
    Parameter_Line parameter;
    if (!format_.noted || !read_noted_line(format_.parameter, line, parameter))
        return false;
    log_(Log_Level::debug, true) << "Parameter \"" << Escaped{parameter.name} << "\", value \""
                                 << Escaped{parameter.value} << "\", " << format_.note_label << " \""
                                 << Escaped{parameter.note} << "\"\n";
    result.set(parameter.name, parameter.value);
    // The note goes under a second name, the parameter's name followed by note_suffix.
    result.set(parameter.name + format_.note_suffix, parameter.note);
    return true;
}

bool Response_Parser::parse_parameter_(const std::string& line, Property_List& result) const
{
    Parameter_Line parameter;
    if (!read_parameter_line(format_.parameter, line, parameter))
        return false;
    log_(Log_Level::debug, true) << "Parameter \"" << Escaped{parameter.name} << "\", value \""
                                 << Escaped{parameter.value} << "\"\n";
    result.set(parameter.name, parameter.value);
    return true;
}

void Response_Parser::reject_(const std::string& line) const
{
    // When log_unmatched is false this returns first, so unmatched_failure is never thrown either.
    if (!format_.log_unmatched)
        return;
    log_(format_.unmatched_level, format_.unmatched_prefixed)
        << format_.unmatched_before << '"' << Escaped{line} << '"' << format_.unmatched_after << '\n';
    if (!format_.unmatched_failure.empty())
        // As for a failure line: a short printable excerpt of the camera's line.
        throw Poco::ProtocolException(format_.unmatched_failure, printable_excerpt(line));
}

Log_Stream Response_Parser::log_(int level, bool prefixed) const
{
    // The stream is returned by value, and the caller writes the rest of the log line onto it.
    Log_Stream stream(level, format_.log_source);
    if (prefixed)
        stream << format_.function << ": ";
    return stream;
}

} // namespace CGI
} // namespace Orbisk

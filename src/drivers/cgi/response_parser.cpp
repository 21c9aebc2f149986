#include "drivers/cgi/response_parser.h"

#include "orbisk/text.h"

#include <Poco/Exception.h>
#include <Poco/String.h>

namespace Orbisk {
namespace CGI {

namespace {

// The whole match and the expected groups, or nothing.
bool match(const Poco::RegularExpression& expression, const std::string& line, std::size_t groups,
           std::vector<std::string>& strings)
{
    strings.clear();
    return expression.split(line, strings) == static_cast<int>(groups + 1) && strings.size() == groups + 1;
}

} // namespace

Response_Format response_format(const std::string& log_source, const std::string& function,
                                const std::string& parameter_expression)
{
    Response_Format format;
    format.log_source = log_source;
    format.function = function;
    format.parameter_expression = parameter_expression;
    return format;
}

Response_Parser::Response_Parser(const Response_Format& format)
    : format_(format), parameter_(format.parameter_expression)
{
    if (!format.failure_expression.empty())
        failure_.reset(new Poco::RegularExpression(format.failure_expression));
    if (!format.noted_expression.empty())
        noted_.reset(new Poco::RegularExpression(format.noted_expression));
}

void Response_Parser::parse(std::istream& in, Property_List& result) const
{
    std::string line;
    while (in.good()) {
        if (!std::getline(in, line))
            break;
        if (format_.trim)
            Poco::trimInPlace(line);
        if (line.empty() || line == "\r")
            continue;
        if (is_acknowledgement_(line))
            continue;
        check_failure_(line);
        if (!parse_noted_parameter_(line, result) && !parse_parameter_(line, result))
            reject_(line);
    }
}

bool Response_Parser::is_acknowledgement_(const std::string& line) const
{
    for (const std::string& word : format_.acknowledgements) {
        if (iequals(line, word)) {
            log_(Log_Level::debug, true) << word << '\n';
            return true;
        }
    }
    return false;
}

void Response_Parser::check_failure_(const std::string& line) const
{
    std::vector<std::string> strings;
    if (!failure_ || !match(*failure_, line, 1, strings))
        return;
    log_(Log_Level::error, false) << Escaped{strings[1]} << '\n';
    throw Poco::RuntimeException(format_.failure_message, strings[1]);
}

bool Response_Parser::parse_noted_parameter_(const std::string& line, Property_List& result) const
{
    std::vector<std::string> strings;
    if (!noted_ || !match(*noted_, line, 3, strings))
        return false;
    log_(Log_Level::debug, true) << "Parameter \"" << Escaped{strings[1]} << "\", value \""
                                 << Escaped{strings[2]} << "\", " << format_.note_label << " \""
                                 << Escaped{strings[3]} << "\"\n";
    result.set(strings[1], strings[2]);
    result.set(strings[1] + format_.note_suffix, strings[3]);
    return true;
}

bool Response_Parser::parse_parameter_(const std::string& line, Property_List& result) const
{
    std::vector<std::string> strings;
    if (!match(parameter_, line, 2, strings))
        return false;
    log_(Log_Level::debug, true) << "Parameter \"" << Escaped{strings[1]} << "\", value \""
                                 << Escaped{strings[2]} << "\"\n";
    result.set(strings[1], strings[2]);
    return true;
}

void Response_Parser::reject_(const std::string& line) const
{
    if (!format_.log_unmatched)
        return;
    log_(format_.unmatched_level, format_.unmatched_prefixed)
        << format_.unmatched_before << '"' << Escaped{line} << '"' << format_.unmatched_after << '\n';
    if (!format_.unmatched_failure.empty())
        throw Poco::ProtocolException(format_.unmatched_failure, line);
}

Log_Stream Response_Parser::log_(int level, bool prefixed) const
{
    Log_Stream stream(level, format_.log_source);
    if (prefixed)
        stream << format_.function << ": ";
    return stream;
}

} // namespace CGI
} // namespace Orbisk

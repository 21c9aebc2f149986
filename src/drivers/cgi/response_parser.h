#ifndef ORBISK_SRC_DRIVERS_CGI_RESPONSE_PARSER_H
#define ORBISK_SRC_DRIVERS_CGI_RESPONSE_PARSER_H

#include "orbisk/generic_types.h"

#include <Poco/RegularExpression.h>

#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace Orbisk {
namespace CGI {

// How one vendor's parameter CGI writes its answer, one line per parameter.
struct Response_Format {
    // The log source ("UIC") and the qualified name of the vendor's parser, which starts the lines it logs.
    std::string log_source;
    std::string function;
    // Matched anywhere in the line; two groups, the name and the value.
    std::string parameter_expression;
    // When not empty, tried before parameter_expression: three groups, the name, the value and a note on
    // the value (such as the values the camera accepts), which is stored as a second parameter, the name
    // followed by note_suffix. Its parameter line ends with ", <note_label> \"<note>\"".
    std::string noted_expression;
    std::string note_suffix;
    std::string note_label;
    // Lines are trimmed of white space at both ends before anything else; an empty line is skipped either
    // way.
    bool trim = true;
    // Lines that only acknowledge (such as "OK"), compared without regard to case: logged at debug level
    // as written here, whatever the camera's letter case, and skipped.
    std::vector<std::string> acknowledgements;
    // When not empty, a line it matches (one group, the camera's message) reports a failed request: the
    // message is logged at error level and Poco::RuntimeException(failure_message, message) thrown.
    std::string failure_expression;
    std::string failure_message;
    // A line of no kind above: logged as unmatched_before, the line in double quotes and unmatched_after,
    // after the parser's prefix when unmatched_prefixed; then skipped, or, when unmatched_failure is not
    // empty, Poco::ProtocolException(unmatched_failure, line) is thrown.
    int unmatched_level = 5;
    bool unmatched_prefixed = true;
    std::string unmatched_before = "Unexpected response line ";
    std::string unmatched_after;
    std::string unmatched_failure;
    // False: a line of no kind above is skipped without a log line.
    bool log_unmatched = true;
};

// The common form: the vendor's source, parser name and parameter expression, and every other field as
// above (trimmed lines; an unmatched line is logged at debug level and skipped).
Response_Format response_format(const std::string& log_source, const std::string& function,
                                const std::string& parameter_expression);

// Reads a parameter answer into a list: each parameter line's name and value are set on the list (a name
// seen again keeps the later value) and logged at debug level. Parameters stored before a line that throws
// stay in the list. Compiled once; parse() may run on any thread.
class Response_Parser {
public:
    explicit Response_Parser(const Response_Format& format);

    void parse(std::istream& in, Property_List& result) const;

private:
    bool is_acknowledgement_(const std::string& line) const;
    void check_failure_(const std::string& line) const;
    bool parse_noted_parameter_(const std::string& line, Property_List& result) const;
    bool parse_parameter_(const std::string& line, Property_List& result) const;
    void reject_(const std::string& line) const;
    Log_Stream log_(int level, bool prefixed) const;

    Response_Format format_;
    Poco::RegularExpression parameter_;
    std::unique_ptr<Poco::RegularExpression> noted_;
    std::unique_ptr<Poco::RegularExpression> failure_;
};

} // namespace CGI
} // namespace Orbisk

#endif

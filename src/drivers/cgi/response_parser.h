#ifndef ORBISK_SRC_DRIVERS_CGI_RESPONSE_PARSER_H
#define ORBISK_SRC_DRIVERS_CGI_RESPONSE_PARSER_H

#include "drivers/cgi/line_form.h"

#include "orbisk/generic_types.h"

#include <istream>
#include <string>
#include <vector>

namespace Orbisk {
namespace CGI {

// How one vendor's parameter CGI writes its answer, one line per parameter.
struct Response_Format {
    // The log source ("UIC") and the qualified name of the vendor's parser, which starts the lines it logs.
    std::string log_source;
    std::string function;
    // How a parameter line reads.
    Line_Form parameter;
    // True: a noted line of the parameter form (read_noted_line) is tried first; its note on the value (such
    // as the values the camera accepts) is stored as a second parameter, the name followed by note_suffix,
    // and its parameter line ends with ", <note_label> \"<note>\"".
    bool noted = false;
    std::string note_suffix;
    std::string note_label;
    // Lines are trimmed of white space at both ends before anything else; an empty line is skipped either
    // way.
    bool trim = true;
    // Untrimmed lines: a CR that ends a line is its line end (a CRLF answer), not part of it, except that it
    // is the white space a failure marker at the end of the line needs.
    bool crlf_line_ends = false;
    // Lines that only acknowledge (such as "OK"), compared without regard to case: logged at debug level
    // as written here, whatever the camera's letter case, and skipped.
    std::vector<std::string> acknowledgements;
    // When not empty, a line that holds it followed by white space, anywhere, reports a failed request:
    // the camera's message, the rest of the line after that white space, is logged at error level and
    // Poco::RuntimeException(failure_message, message) thrown ("<failure_marker>\s+(.*)").
    std::string failure_marker;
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

// The common form: the vendor's source, parser name and parameter form, and every other field as above
// (trimmed lines; an unmatched line is logged at debug level and skipped).
Response_Format response_format(const std::string& log_source, const std::string& function,
                                const Line_Form& parameter);

// Reads a parameter answer into a list: each parameter line's name and value are set on the list (a name
// seen again keeps the later value) and logged at debug level. Parameters stored before a line that throws
// stay in the list. Time is linear in the answer; parse() may run on any thread.
class Response_Parser {
public:
    explicit Response_Parser(const Response_Format& format);

    void parse(std::istream& in, Property_List& result) const;

private:
    bool is_acknowledgement_(const std::string& line) const;
    void check_failure_(const std::string& line, bool line_end) const;
    bool parse_noted_parameter_(const std::string& line, Property_List& result) const;
    bool parse_parameter_(const std::string& line, Property_List& result) const;
    void reject_(const std::string& line) const;
    Log_Stream log_(int level, bool prefixed) const;

    Response_Format format_;
};

} // namespace CGI
} // namespace Orbisk

#endif

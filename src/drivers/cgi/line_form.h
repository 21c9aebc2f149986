#ifndef ORBISK_SRC_DRIVERS_CGI_LINE_FORM_H
#define ORBISK_SRC_DRIVERS_CGI_LINE_FORM_H

#include <cstddef>
#include <string>

namespace Orbisk {
namespace CGI {

// What follows the separator of a parameter line, and what of it is the value.
enum class Value_Form {
    // The rest of the line, possibly empty ("(.*)").
    rest,
    // The rest of the line, at least one character ("(.+)").
    non_empty,
    // The rest of the line less the white space at its start ("\s*(.*)").
    after_white_space,
    // The rest of the line less one quote at its start and one at its end, where they stand ("'?(.*?)'?$").
    optionally_quoted,
    // The rest of the line, which starts and ends with a quote, less those two quotes ("\"(.*)\"$").
    quoted,
    // The rest of the line, which holds no blank and no note marker ("([^# ]*)$").
    word,
};

// A vendor's parameter line: a name, a separator and a value, in the forms that the vendors' regular
// expressions give, read by a scan of the line instead of by an expression: a backtracking engine takes
// time quadratic or worse in a camera's line that lacks the separator, and gives up with an exception past
// its match limit. Every form takes time linear in the line, and reads every line as the expression would.
struct Line_Form {
    char separator = '=';
    // True: the name runs to the last separator after which the rest has the value's form, as a greedy
    // "(.+)" would take it; false: to the first separator at which the name is long enough ("(.+?)",
    // "([^=]*)").
    bool name_to_last_separator = true;
    std::size_t min_name_size = 1;
    // Characters that may not start the name ("[^#IN]").
    std::string excluded_first;
    // A text before the name that is not part of it ("(?:root\.)?"), when the rest of the line reads as a
    // parameter without it; otherwise the whole line is read.
    std::string dropped_prefix;
    Value_Form value = Value_Form::rest;
    // The quote of the quoted forms.
    char quote = '"';
    // The character that no word holds besides the blank, and that starts the note of a noted line.
    char note_marker = '#';
};

struct Parameter_Line {
    std::string name;
    std::string value;
    // Of a noted line only.
    std::string note;
};

// "name=value", the name running to the last "=" that a value of the form follows.
Line_Form name_value_line(Value_Form value, char quote = '"');

// The name and value of a line of the form; false when the line is of another form.
bool read_parameter_line(const Line_Form& form, const std::string& line, Parameter_Line& parameter);

// A noted line: the form's name and separator, a word, optional white space, the note marker, one
// white-space character and the note, the rest of the line ("=([^# ]*)\s*#\s(.*)$"); the form's value
// form does not count. False when the line is of another form.
bool read_noted_line(const Line_Form& form, const std::string& line, Parameter_Line& parameter);

} // namespace CGI
} // namespace Orbisk

#endif

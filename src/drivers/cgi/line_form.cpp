#include "drivers/cgi/line_form.h"

#include <Poco/Ascii.h>

namespace Orbisk {
namespace CGI {

namespace {

const std::size_t none = std::string::npos;

// Where the name that starts at `start` may end: the separators from `lowest` to `highest`. A name that may
// not start with its first character can only be empty.
struct Name_Bounds {
    std::size_t lowest;
    std::size_t highest;
};

Name_Bounds name_bounds(const Line_Form& form, const std::string& line, std::size_t start)
{
    const bool excluded = start < line.size() && form.excluded_first.find(line[start]) != none;
    return {start + form.min_name_size, excluded ? start : line.size()};
}

bool is_stop(const Line_Form& form, char c)
{
    return c == ' ' || c == form.note_marker;
}

// Whether the rest of the line after the separator at `at` has the form of the value. Constant time: the
// word form takes the line's last blank or marker, found once.
bool has_value_form(const Line_Form& form, const std::string& line, std::size_t at, std::size_t last_stop)
{
    const std::size_t begin = at + 1;
    switch (form.value) {
    case Value_Form::non_empty:
        return begin < line.size();
    case Value_Form::quoted:
        return line.size() - begin >= 2 && line[begin] == form.quote && line.back() == form.quote;
    case Value_Form::word:
        return last_stop == none || last_stop < begin;
    case Value_Form::rest:
    case Value_Form::after_white_space:
    case Value_Form::optionally_quoted:
        break;
    }
    return true;
}

std::string value_after(const Line_Form& form, const std::string& line, std::size_t at)
{
    std::size_t begin = at + 1;
    std::size_t end = line.size();
    switch (form.value) {
    case Value_Form::after_white_space:
        while (begin < end && Poco::Ascii::isSpace(line[begin]))
            ++begin;
        break;
    case Value_Form::optionally_quoted:
        if (begin < end && line[begin] == form.quote)
            ++begin;
        if (end > begin && line[end - 1] == form.quote)
            --end;
        break;
    case Value_Form::quoted:
        ++begin;
        --end;
        break;
    case Value_Form::rest:
    case Value_Form::non_empty:
    case Value_Form::word:
        break;
    }
    return line.substr(begin, end - begin);
}

// The separator that ends the name starting at `start`, or none. Each separator is looked at once.
std::size_t name_end(const Line_Form& form, const std::string& line, std::size_t start)
{
    const Name_Bounds bounds = name_bounds(form, line, start);
    const std::size_t last_stop =
        form.value == Value_Form::word ? line.find_last_of(std::string{' ', form.note_marker}) : none;
    if (form.name_to_last_separator) {
        for (std::size_t at = line.rfind(form.separator); at != none && at >= bounds.lowest;
             at = at == 0 ? none : line.rfind(form.separator, at - 1))
            if (at <= bounds.highest && has_value_form(form, line, at, last_stop))
                return at;
        return none;
    }
    for (std::size_t at = line.find(form.separator, bounds.lowest); at != none && at <= bounds.highest;
         at = line.find(form.separator, at + 1))
        if (has_value_form(form, line, at, last_stop))
            return at;
    return none;
}

struct Noted_Parts {
    std::size_t name_end;
    std::size_t value_end;
    std::size_t note_begin;
};

// The last separator after which the rest of the line is a word and a note. The word after a separator
// ends at the first blank or marker after it, which moves only towards the separator as the separators are
// taken from the last: each character is looked at once to find it, and the white space and marker after
// each such end once more.
bool noted_parts(const Line_Form& form, const std::string& line, std::size_t start, Noted_Parts& parts)
{
    const Name_Bounds bounds = name_bounds(form, line, start);
    const std::size_t size = line.size();
    std::size_t word_end = size;
    std::size_t unsearched_end = size;
    std::size_t failed_word_end = none;
    for (std::size_t at = line.rfind(form.separator); at != none && at >= bounds.lowest;
         at = at == 0 ? none : line.rfind(form.separator, at - 1)) {
        for (std::size_t i = at + 1; i < unsearched_end; ++i)
            if (is_stop(form, line[i])) {
                word_end = i;
                break;
            }
        unsearched_end = at + 1;
        if (at > bounds.highest || word_end == failed_word_end)
            continue;
        std::size_t marker = word_end;
        while (marker < size && Poco::Ascii::isSpace(line[marker]))
            ++marker;
        if (marker + 1 < size && line[marker] == form.note_marker && Poco::Ascii::isSpace(line[marker + 1])) {
            parts = {at, word_end, marker + 2};
            return true;
        }
        failed_word_end = word_end;
    }
    return false;
}

bool has_prefix(const std::string& line, const std::string& prefix)
{
    return !prefix.empty() && line.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

Line_Form name_value_line(Value_Form value, char quote)
{
    Line_Form form;
    form.value = value;
    form.quote = quote;
    return form;
}

bool read_parameter_line(const Line_Form& form, const std::string& line, Parameter_Line& parameter)
{
    std::size_t start = has_prefix(line, form.dropped_prefix) ? form.dropped_prefix.size() : 0;
    std::size_t at = name_end(form, line, start);
    if (at == none && start > 0) {
        start = 0;
        at = name_end(form, line, start);
    }
    if (at == none)
        return false;
    parameter.name.assign(line, start, at - start);
    parameter.value = value_after(form, line, at);
    parameter.note.clear();
    return true;
}

bool read_noted_line(const Line_Form& form, const std::string& line, Parameter_Line& parameter)
{
    std::size_t start = has_prefix(line, form.dropped_prefix) ? form.dropped_prefix.size() : 0;
    Noted_Parts parts{};
    bool found = noted_parts(form, line, start, parts);
    if (!found && start > 0) {
        start = 0;
        found = noted_parts(form, line, start, parts);
    }
    if (!found)
        return false;
    parameter.name.assign(line, start, parts.name_end - start);
    parameter.value.assign(line, parts.name_end + 1, parts.value_end - parts.name_end - 1);
    parameter.note.assign(line, parts.note_begin, none);
    return true;
}

} // namespace CGI
} // namespace Orbisk

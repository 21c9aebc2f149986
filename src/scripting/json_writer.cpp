#include "scripting/json_writer.h"

#include <locale>
#include <sstream>

namespace json {

void Writer::Write(const UnknownElement& element, std::ostream& out)
{
    Writer writer(out);
    element.accept(writer);
    // Lines end in a plain newline byte, the text that the end-of-line
    // manipulator writes, but without its flush after every line: the
    // stream is flushed once, here.
    out.flush();
}

void Writer::visit(const Null&)
{
    out_ << "null";
}

void Writer::visit(const Boolean& value)
{
    out_ << (value.value() ? "true" : "false");
}

void Writer::visit(const String& value)
{
    write_string_(value);
}

void Writer::visit(const Number& value)
{
    // The general notation with 20 significant digits, whatever the flags and
    // locale of the caller's stream.
    std::ostringstream number;
    number.imbue(std::locale::classic());
    number.precision(20);
    number << value.value();
    out_ << number.str();
}

void Writer::visit(const Object& value)
{
    if (value.empty()) {
        out_ << "{}";
        return;
    }
    out_ << "{\n";
    ++tab_depth_;
    for (auto it = value.begin(); it != value.end(); ++it) {
        write_tabs_();
        write_string_(it->name);
        out_ << " : ";
        it->element.accept(*this);
        if (std::next(it) != value.end())
            out_ << ',';
        out_ << '\n';
    }
    --tab_depth_;
    write_tabs_();
    out_ << '}';
}

void Writer::visit(const Array& value)
{
    if (value.empty()) {
        out_ << "[]";
        return;
    }
    out_ << "[\n";
    ++tab_depth_;
    for (auto it = value.begin(); it != value.end(); ++it) {
        write_tabs_();
        it->accept(*this);
        if (std::next(it) != value.end())
            out_ << ',';
        out_ << '\n';
    }
    --tab_depth_;
    write_tabs_();
    out_ << ']';
}

void Writer::write_string_(const std::string& text)
{
    out_ << '"';
    for (char c : text) {
        switch (c) {
        case '\b':
            out_ << "\\b";
            break;
        case '\t':
            out_ << "\\t";
            break;
        case '\n':
            out_ << "\\n";
            break;
        case '\f':
            out_ << "\\f";
            break;
        case '\r':
            out_ << "\\r";
            break;
        case '"':
            out_ << "\\\"";
            break;
        case '\\':
            out_ << "\\\\";
            break;
        default:
            out_ << c;
        }
    }
    out_ << '"';
}

void Writer::write_tabs_()
{
    for (int i = 0; i < tab_depth_; ++i)
        out_ << '\t';
}

} // namespace json

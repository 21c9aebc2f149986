/*
 * Writes a value tree as JSON text. Write makes a writer over the stream, lets the element accept
 * it, and flushes. Objects and arrays pass the same writer to their members and elements, raising
 * tab_depth_ on entry and lowering it before the closing bracket, so each nesting level is one tab
 * deeper. Every string, member names included, goes through write_string_.
 */
#include "scripting/json_writer.h"

#include <charconv>
#include <iterator>
#include <ostream>

namespace json {

void Writer::Write(const UnknownElement& element, std::ostream& out)
{
    Writer writer(out);
    element.accept(writer);
    // No line end follows the outermost value, so the flush is what pushes out its last bytes.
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
    // The text a stream writes with precision 20 and no format flags, in the
    // classic locale rather than the caller's stream's: a locale whose
    // decimal point is a comma or that groups digits would write text that
    // is no JSON and reads back as another value.
    char text[64];
    // Sign, 20 significant digits, point and exponent fit well within the 64 bytes.
    const std::to_chars_result written =
        std::to_chars(std::begin(text), std::end(text), value.value(), std::chars_format::general, 20);
    out_.write(text, written.ptr - text);
}

void Writer::visit(const Object& value)
{
    // An empty container stays on one line, with no tabs inside.
    if (value.empty()) {
        out_ << "{}";
        return;
    }
    out_ << '{' << std::endl;
    ++tab_depth_;
    for (auto it = value.begin(); it != value.end(); ++it) {
        write_tabs_();
        write_string_(it->name);
        out_ << " : ";
        it->element.accept(*this);
        // Only the last member goes without a comma: three members give two commas.
        if (std::next(it) != value.end())
            out_ << ',';
        out_ << std::endl;
    }
    // Lowered first, so the closing brace lines up with the line its object began on.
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
    out_ << '[' << std::endl;
    ++tab_depth_;
    for (auto it = value.begin(); it != value.end(); ++it) {
        write_tabs_();
        it->accept(*this);
        if (std::next(it) != value.end())
            out_ << ',';
        out_ << std::endl;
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
        // Any other byte, including other control bytes, is written unescaped.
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

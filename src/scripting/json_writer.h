#ifndef ORBISK_SCRIPTING_JSON_WRITER_H
#define ORBISK_SCRIPTING_JSON_WRITER_H

#include "scripting/json_elements.h"

#include <ostream>

namespace json {

// Writes a value as tab-indented text, one member or element a line; no
// line end after the outermost value.
class Writer : public ConstVisitor {
public:
    static void Write(const UnknownElement& element, std::ostream& out);

    // A writer at tab depth 0: letting an element accept it writes the
    // element.
    explicit Writer(std::ostream& out) : out_(out) {}

    void visit(const Null& value) override;
    void visit(const Boolean& value) override;
    void visit(const String& value) override;
    void visit(const Number& value) override;
    void visit(const Object& value) override;
    void visit(const Array& value) override;

private:
    void write_string_(const std::string& text);
    void write_tabs_();

    std::ostream& out_;
    int tab_depth_ = 0;
};

} // namespace json

#endif

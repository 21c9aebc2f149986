#ifndef ORBISK_SCRIPTING_JSON_WRITER_H
#define ORBISK_SCRIPTING_JSON_WRITER_H

#include "scripting/json_elements.h"

#include <ostream>

namespace json {

// Writes a value as tab-indented text, one member or element a line; no
// line end after the outermost value.
class Writer : private ConstVisitor {
public:
    static void Write(const UnknownElement& element, std::ostream& out);

private:
    explicit Writer(std::ostream& out) : out_(out) {}

    void visit(const Null& value) override;
    void visit(const Boolean& value) override;
    void visit(const String& value) override;
    void visit(const Number& value) override;
    void visit(const Object& value) override;
    void visit(const Array& value) override;

    void write_string_(const std::string& text);
    void write_tabs_();

    std::ostream& out_;
    int tab_depth_ = 0;
};

} // namespace json

#endif

// The JSON reader on a script's text and the writer on what it read: a text is read or refused with a
// json::Exception, and a value read is written as text that reads back as the same value and is written
// the same way again. Infinite and not-a-number doubles have no JSON form, so a value holding one is only
// written.
#include "scripting/json_reader.h"
#include "scripting/json_writer.h"

#include "fuzz_support.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

class Finite_Check : public json::ConstVisitor {
public:
    bool finite = true;

    void visit(const json::Null&) override {}
    void visit(const json::Boolean&) override {}
    void visit(const json::String&) override {}
    void visit(const json::Number& value) override { finite = finite && std::isfinite(value.value()); }
    void visit(const json::Object& value) override
    {
        for (const json::Object::Member& member : value)
            member.element.accept(*this);
    }
    void visit(const json::Array& value) override
    {
        for (const json::UnknownElement& element : value)
            element.accept(*this);
    }
};

std::string written(const json::UnknownElement& element)
{
    std::ostringstream out;
    json::Writer::Write(element, out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    json::UnknownElement first;
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    try {
        json::Reader::Read(first, text);
    } catch (const json::Exception&) {
        return 0;
    }
    const std::string first_text = written(first);
    Finite_Check check;
    first.accept(check);
    if (!check.finite)
        return 0;

    json::UnknownElement second;
    std::istringstream again(first_text);
    try {
        json::Reader::Read(second, again);
    } catch (const json::Exception& e) {
        fuzz_support::fail(("the written text does not read back: " + std::string(e.what())).c_str());
    }
    fuzz_support::expect(second == first, "the written text reads back as another value");
    fuzz_support::expect(written(second) == first_text, "the value read back is written otherwise");
    return 0;
}

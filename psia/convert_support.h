#ifndef PSIA_CONVERT_SUPPORT_H
#define PSIA_CONVERT_SUPPORT_H

// The building blocks of the conversions: numbers from camera text, capability attributes, single value
// elements in both directions, and the check of required children. It includes the generated serializers'
// declarations.

#include "psia/convert.h"
#include "psia/types.h"

#include "soapH.h"

#include <new>
#include <optional>
#include <string>
#include <vector>

namespace PSIA {

// The helpers below log under the names of helpers in the library's unnamed namespace, in the compiler's
// form of such a name, the prefix that readers of the library's log look for.

// As strtol with base 0: decimal, hexadecimal after "0x" or "0X", octal after a leading 0; leading white
// space and a sign are accepted. Values beyond int saturate, where the conversion of strtol's long would
// wrap them. Characters left after the number are logged ("Couldn't convert \"...\" to int") and the value
// read so far is kept (0 when nothing could be read).
void convert_integer(int& output, const char* text);
// The same for a float, in the C locale's notation. The text is read as a float (strtof) rather than as a
// double made a float, whose conversion is undefined beyond the float's range: a camera's 1e39 is infinity.
void convert_float(float& output, const char* text);

// Logs "Pointer \"<path>\" is null, invalid conversion" after the function's name and throws Error
// "Pointer \"<path>\" is null" when the pointer is null.
void require(const void* pointer, const char* path, const char* function = "PSIA::convert");

extern const char* const convert_cap_name;
extern const char* const convert_capabilities_name;

// The capability attributes of a value element: "min" and "max" as floats, "size" as an integer, the rest
// as they are. Absent attributes leave their members as they were.
template <class Element> void convert_capabilities(Capabilities& output, const Element* input)
{
    require(input, "input", convert_capabilities_name);
    if (input->min) {
        convert_float(output.min.emplace(), input->min->c_str());
    }
    if (input->max) {
        convert_float(output.max.emplace(), input->max->c_str());
    }
    if (input->range) {
        output.range = *input->range;
    }
    if (input->opt) {
        output.opt = *input->opt;
    }
    if (input->def) {
        output.def = *input->def;
    }
    if (input->reqReboot) {
        output.req_reboot = *input->reqReboot;
    }
    if (input->dynamic) {
        output.dynamic = *input->dynamic;
    }
    if (input->size) {
        convert_integer(output.size.emplace(), input->size->c_str());
    }
}

// The value from the element's content, then its capability attributes. An enumeration text that is not
// recognised leaves the value as it was.
void convert_value(std::string& output, const psia__StringCap& input);
void convert_value(int& output, const psia__StringCap& input);
template <class E> void convert_value(E& output, const psia__StringCap& input)
{
    from_text(output, input.__item);
}
inline void convert_value(bool& output, const psia__BooleanCap& input)
{
    output = input.__item;
}
inline void convert_value(float& output, const psia__FloatCap& input)
{
    output = input.__item;
}

template <class T, class Element> void convert_cap(Cap<T>& output, const Element* input)
{
    require(input, "input", convert_cap_name);
    convert_value(output.value, *input);
    convert_capabilities(output, input);
}

// An optional member: a new value when the element is present, absent otherwise.
template <class T, class Element> void convert_cap(std::optional<Cap<T>>& output, const Element* input)
{
    if (input) {
        convert_cap(output.emplace(), input);
    }
}

// The items of a list in document order, each into a new record at the end of the vector.
template <class Record, class Item>
void convert_items(std::vector<Record>& output, const std::vector<Item*>& items)
{
    for (const Item* item : items) {
        output.emplace_back();
        convert(output.back(), item);
    }
}

// New value elements holding only the value: integers in decimal, enumerations by their text (empty when
// the value has none).
psia__StringCap* new_cap(soap* context, const std::string& value);
psia__StringCap* new_cap(soap* context, int value);
psia__BooleanCap* new_cap(soap* context, bool value);
psia__FloatCap* new_cap(soap* context, float value);
template <class E> psia__StringCap* new_cap(soap* context, E value)
{
    std::string text;
    to_text(text, value);
    return new_cap(context, text);
}

template <class T> auto new_cap(soap* context, const Cap<T>& value)
{
    return new_cap(context, value.value);
}

// Null for an absent member.
template <class T> auto new_cap(soap* context, const std::optional<Cap<T>>& value)
{
    return value ? new_cap(context, *value) : nullptr;
}

// A new element of the context with every member at its default (null pointers, empty lists);
// std::bad_alloc when the context runs out of memory.
template <class T> T* new_element(soap* context, T* (*make)(soap*, int), void (*set_default)(soap*, T*))
{
    T* element = make(context, -1);
    if (!element) {
        throw std::bad_alloc();
    }
    set_default(context, element);
    return element;
}
#define PSIA_NEW(context, Type) ::PSIA::new_element<Type>(context, soap_new_##Type, soap_default_##Type)

// The "version" attribute of a written document.
std::string* new_version(soap* context);

} // namespace PSIA

#endif

/*
 * Keeps an ordered list of name/value properties together with an index from each name to its
 * first occurrence. Names compare without regard to ASCII case. Lookups search this list first and
 * then each parent in turn. Typed getters parse the text they find, and join() writes the list and
 * its parents into one string.
 */
#include "orbisk/generic_types.h"
#include "orbisk/text.h"

#include <Poco/Exception.h>
#include <Poco/NumberFormatter.h>

namespace Orbisk {

namespace {

// Folds only ASCII letters, so bytes above 0x7f compare as they are.
unsigned char folded(char c)
{
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

} // namespace

// Shorter names sort first, and names of the same length compare byte by byte after folding. This
// makes "ID" and "id" equivalent keys in the index.
bool Property_List::Name_Less::operator()(const std::string& a, const std::string& b) const
{
    if (a.size() != b.size())
        return a.size() < b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = folded(a[i]);
        const unsigned char y = folded(b[i]);
        if (x != y)
            return x < y;
        // iequals stops where both have a NUL.
        if (x == '\0')
            return false;
    }
    return false;
}

// The index maps a name to the first property with that name. A later duplicate stays in the list
// but is never found by lookup.
const std::string* Property_List::find_own_(const std::string& name) const
{
    const auto first = first_of_name_.find(name);
    return first == first_of_name_.end() ? nullptr : &properties_[first->second].value;
}

// A name on this list hides the same name on any parent.
const std::string* Property_List::find_(const std::string& name) const
{
    for (const Property_List* list = this; list; list = list->parent_)
        if (const std::string* value = list->find_own_(name))
            return value;
    return nullptr;
}

bool Property_List::has(const std::string& name) const
{
    return find_(name) != nullptr;
}

const std::string& Property_List::get(const std::string& name) const
{
    const std::string* value = find_(name);
    if (!value)
        throw Poco::NotFoundException("Value not found", name);
    return *value;
}

std::string Property_List::get(const std::string& name, const std::string& default_value) const
{
    const std::string* value = find_(name);
    return value ? *value : default_value;
}

bool Property_List::get_bool(const std::string& name) const
{
    return parse_bool(get(name));
}

bool Property_List::get_bool(const std::string& name, bool default_value) const
{
    const std::string* value = find_(name);
    return value ? parse_bool(*value) : default_value;
}

int Property_List::get_int(const std::string& name) const
{
    return parse_int(get(name));
}

// The default applies only when the name is absent. Text that is present but unparsable still
// throws from parse_int.
int Property_List::get_int(const std::string& name, const int& default_value) const
{
    const std::string* value = find_(name);
    return value ? parse_int(*value) : default_value;
}

// Returns false when the name is missing or its text does not parse, and in both cases value is
// not written.
bool Property_List::get_int(const std::string& name, int& value) const
{
    const std::string* text = find_(name);
    return text && try_parse_int(*text, value);
}

float Property_List::get_float(const std::string& name) const
{
    return parse_float(get(name));
}

// Duplicates are appended, and emplace keeps the existing index entry. If the index insert throws,
// the pop_back undoes the append so that the list and the index stay in step.
void Property_List::add(const std::string& name, const std::string& value)
{
    properties_.push_back(Property{name, value});
    try {
        first_of_name_.emplace(name, properties_.size() - 1);
    } catch (...) {
        properties_.pop_back();
        throw;
    }
}

void Property_List::add(const std::string& name, int value)
{
    add(name, format_number(value));
}

// Changes only the first occurrence, and only on this list, never on a parent. An absent name is
// added.
void Property_List::set(const std::string& name, const std::string& value)
{
    const auto first = first_of_name_.find(name);
    if (first != first_of_name_.end())
        properties_[first->second].value = value;
    else
        add(name, value);
}

void Property_List::set(const std::string& name, int value)
{
    set(name, format_number(value));
}

void Property_List::set(const std::string& name, float value)
{
    set(name, Poco::NumberFormatter::format(value));
}

// Appends to out without clearing it, writing "name" plus pair_separator and the value, or just
// the name when the value is empty. Example: {a=1, b=""} with "&" and "=" gives "a=1&b". The walk
// over parents stops at the first empty parent, and a name present on several levels is written
// once per level.
void join(std::string& out, const Property_List& list, const std::string& separator,
          const std::string& pair_separator)
{
    bool first = true;
    for (const Property_List* current = &list; current && (current == &list || !current->empty());
         current = current->parent()) {
        for (const Property& property : *current) {
            if (!first)
                out += separator;
            first = false;
            out += property.name;
            if (!property.value.empty()) {
                out += pair_separator;
                out += property.value;
            }
        }
    }
}

} // namespace Orbisk

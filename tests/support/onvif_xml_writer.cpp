/*
 * Builds the fake camera's XML answers by string concatenation: element wraps inner XML that is
 * already formed, and the other helpers first turn text, numbers or flags into escaped or exact
 * text.
 */
#include "onvif_xml_writer.h"

#include "xml_tree.h"

#include <limits>
#include <sstream>

namespace test_support {

std::string element(const std::string& name, const std::string& inner)
{
    // Nothing is escaped here, so inner must already be valid XML.
    return '<' + name + '>' + inner + "</" + name + '>';
}

std::string text_element(const std::string& name, const std::string& text)
{
    return element(name, xml_escape(text));
}

std::string number_element(const std::string& name, int value)
{
    return element(name, std::to_string(value));
}

std::string float_text(float value)
{
    std::ostringstream text;
    // max_digits10 is 9 for float, so 0.1f is written as 0.100000001 and parses back to the same
    // float.
    text.precision(std::numeric_limits<float>::max_digits10);
    text << value;
    return text.str();
}

std::string number_element(const std::string& name, float value)
{
    return element(name, float_text(value));
}

std::string flag_element(const std::string& name, bool value)
{
    return element(name, value ? "true" : "false");
}

std::string with_token(const std::string& name, const std::string& token, const std::string& inner,
                       const std::string& more_attributes)
{
    // more_attributes is pasted unescaped after the token, so it must start with its own space.
    return '<' + name + " token=\"" + xml_escape(token) + '"' + more_attributes + '>' + inner + "</" + name +
           '>';
}

std::string range_xml(const std::string& name, int min, int max)
{
    return element(name, number_element("tt:Min", min) + number_element("tt:Max", max));
}

std::string range_xml(const std::string& name, float min, float max)
{
    return element(name, number_element("tt:Min", min) + number_element("tt:Max", max));
}

} // namespace test_support

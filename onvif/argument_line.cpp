/*
 * Builds the text of each named argument and joins the items, in the order given, into one line
 * for a wrapper's log output.
 */
#include "onvif/argument_line.h"

#include "onvif/log.h"

namespace ONVIF {

Argument::Argument(const char* name, const std::string& value)
    : text_(std::string(name) + " \"" + EscapeForLog(value) + '"')
{
}

Argument::Argument(const char* name, bool flag) : text_(std::string(name) + (flag ? " 1" : " 0")) {}

std::string ArgumentLine(std::initializer_list<Argument> arguments)
{
    std::string line;
    for (const Argument& argument : arguments) {
        // No separator goes before the first item, so an empty list gives an empty line.
        if (!line.empty()) {
            line += ", ";
        }
        line += argument.text();
    }
    return line;
}

} // namespace ONVIF

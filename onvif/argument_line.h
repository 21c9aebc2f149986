#ifndef ONVIF_ARGUMENT_LINE_H
#define ONVIF_ARGUMENT_LINE_H

#include <initializer_list>
#include <string>

namespace ONVIF {

// One item of a wrapper's argument line: a string as its name, a blank and the value between double quotes
// (escaped, since tokens and names often come from the camera), a flag as its name, a blank and 1 or 0.
class Argument {
public:
    Argument(const char* name, const std::string& value);
    Argument(const char* name, bool flag);
    // A literal would otherwise become a flag.
    Argument(const char* name, const char* value) = delete;

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The items joined by ", ".
std::string ArgumentLine(std::initializer_list<Argument> arguments);

} // namespace ONVIF

#endif

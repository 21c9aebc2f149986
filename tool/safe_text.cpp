/*
 * Cleans camera text for the report, for one-line file headers and for gnuplot strings.
 */
#include "safe_text.h"

#include <algorithm>

bool is_control_char(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

std::string report_value(const std::string& text)
{
    std::string clean(text);
    // Blanks keep the text's length and word gaps, where the removal below joins the pieces.
    std::replace_if(clean.begin(), clean.end(), is_control_char, ' ');
    return clean;
}

std::string without_controls(const std::string& text)
{
    std::string clean(text);
    clean.erase(std::remove_if(clean.begin(), clean.end(), is_control_char), clean.end());
    return clean;
}

std::string gnuplot_string_text(const std::string& text)
{
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (is_control_char(c))
            continue;
        // Example: a"b`c becomes a\"b\`c.
        if (c == '`' || c == '\\' || c == '"')
            clean += '\\';
        clean += c;
    }
    return clean;
}

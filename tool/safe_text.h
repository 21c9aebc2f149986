#ifndef OBK_TEST_SAFE_TEXT_H
#define OBK_TEST_SAFE_TEXT_H

#include <string>

// Camera text (names, tokens, error messages) is untrusted: these put it
// where the tool writes it without letting it change the structure there.

// Bytes below 0x20 and DEL.
bool is_control_char(char c);

// For the report: every control character becomes a blank, so a value can
// never break a line of the document.
std::string report_value(const std::string& text);

// Control characters removed (one-line headers of the output files).
std::string without_controls(const std::string& text);

// For the inside of a gnuplot double-quoted string: control characters
// removed and backquote, backslash and double quote escaped. gnuplot runs
// backquoted text as a shell command, even inside double quotes.
std::string gnuplot_string_text(const std::string& text);

#endif

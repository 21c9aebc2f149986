#ifndef ORBISK_TEXT_H
#define ORBISK_TEXT_H

#include <exception>
#include <istream>
#include <string>
#include <vector>

namespace Orbisk {

// Same length and same characters after ASCII case folding.
bool iequals(const std::string& a, const std::string& b);
bool iequals(const char* a, const char* b);

// Decimal, else hexadecimal ("ff" is 255, "10" is ten); POCO's
// Poco::SyntaxException when neither. No thousands separators.
int parse_int(const std::string& text);
// As parse_int; false (value untouched) when the text does not parse.
bool try_parse_int(const std::string& text, int& value);

// False for "", "0", "disable", "false", "off" (any case), true otherwise.
bool try_parse_bool(bool& value, const std::string& text);
bool parse_bool(const std::string& text);

std::string format_number(int value);
std::string format_number(float value);
float parse_float(const std::string& text);

// Reads a line, trims white space at both ends; true when it is not empty.
bool read_trimmed_line(std::istream& in, std::string& line);

// The unreserved characters of RFC 3986: A-Z, a-z, 0-9, '-', '.', '_' and '~'.
bool is_unreserved(unsigned char c);

// Every byte for which keep() is false becomes "%XX" (upper-case hex).
std::string percent_encode(const std::string& text, bool (*keep)(unsigned char));

// "%XX" becomes its byte; a '%' not followed by two hex digits stays as it is
// (text typed by hand often carries a bare '%').
std::string percent_decode(const std::string& text);

// POCO's display text (name and message) for its exceptions, what() for the others.
std::string exception_text(const std::exception& failure);

// Appends the tokens between any of the separator characters, empty ones
// dropped.
void split(const std::string& text, std::vector<std::string>& tokens, const std::string& separators);

} // namespace Orbisk

#endif

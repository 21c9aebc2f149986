/*
 * Gives the text helpers shared across the code. It covers ASCII case-insensitive comparison,
 * integer parsing as decimal and then hexadecimal, a permissive boolean parser, float parsing with
 * '.' as the decimal point, reading trimmed lines, percent encoding and decoding, and splitting on
 * separator characters that drops empty tokens.
 */
#include "orbisk/text.h"

#include <Poco/Exception.h>
#include <Poco/NumberFormatter.h>
#include <Poco/NumberParser.h>
#include <Poco/String.h>

#include <cstring>

namespace Orbisk {

namespace {

// Camera text never carries thousands separators: "1,5" is not fifteen.
const char no_thousands_separator = '\0';

char fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

// Equal only if every folded character matches and both strings end at the same point, so "abc"
// and "ab" differ.
bool iequals(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (fold(*a) != fold(*b))
            return false;
    return *a == *b;
}

// The sizes must match, and the comparison then stops at the first NUL, so strings that differ
// only after an embedded NUL compare equal.
bool iequals(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && iequals(a.c_str(), b.c_str());
}

// Decimal is tried first, so "10" is ten, never sixteen. Text that is not decimal is read as
// hexadecimal, so "ff" gives 255, and parseHex throws a Poco::SyntaxException if that fails too.
int parse_int(const std::string& text)
{
    int value = 0;
    if (Poco::NumberParser::tryParse(text, value, no_thousands_separator))
        return value;
    return static_cast<int>(Poco::NumberParser::parseHex(text));
}

// Decimal, then hexadecimal as in parse_int, without throwing. On failure value is not written.
bool try_parse_int(const std::string& text, int& value)
{
    int decimal = 0;
    if (Poco::NumberParser::tryParse(text, decimal, no_thousands_separator)) {
        value = decimal;
        return true;
    }
    unsigned hexadecimal = 0;
    if (Poco::NumberParser::tryParseHex(text, hexadecimal)) {
        value = static_cast<int>(hexadecimal);
        return true;
    }
    return false;
}

// Only empty text, "0", "disable", "false" and "off", in any case, give false. Anything else, "no"
// and "2" included, gives true, and the result is true for every text.
bool try_parse_bool(bool& value, const std::string& text)
{
    value = !(text.empty() || iequals(text, "0") || iequals(text, "disable") || iequals(text, "false") ||
              iequals(text, "off"));
    return true;
}

bool parse_bool(const std::string& text)
{
    bool value = false;
    if (!try_parse_bool(value, text))
        throw Poco::SyntaxException("Invalid representation", text);
    return value;
}

std::string format_number(int value)
{
    return Poco::NumberFormatter::format(value);
}

std::string format_number(float value)
{
    return Poco::NumberFormatter::format(value);
}

// '.' is the only decimal point, so "1,5" is rejected rather than read as 1.5 or 15.
float parse_float(const std::string& text)
{
    return static_cast<float>(Poco::NumberParser::parseFloat(text, '.', no_thousands_separator));
}

// Returns false both at the end of input and for a line that is blank after trimming. The stream's
// state tells the two apart.
bool read_trimmed_line(std::istream& in, std::string& line)
{
    // A read past the end leaves the line as it was: without the clear, a
    // reading loop would see the previous line again, for ever.
    if (!std::getline(in, line)) {
        line.clear();
        return false;
    }
    Poco::trimInPlace(line);
    return !line.empty();
}

// Letters, digits and "-._~": the characters that percent_encode can keep as they are.
bool is_unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Escapes with uppercase hex, so a space becomes "%20" and '@' becomes "%40". The keep predicate
// decides which bytes stay literal.
std::string percent_encode(const std::string& text, bool (*keep)(unsigned char))
{
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0xf];
        }
    }
    return encoded;
}

namespace {

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Only '%' followed by two hex digits is decoded, in either case, so "%2f" gives '/'. Malformed
// escapes such as "%zz", and a '%' near the end, are copied literally, and '+' is left as it is.
std::string percent_decode(const std::string& text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hex_value(text[i + 1]);
            const int low = hex_value(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

// Appends to tokens without clearing them, and drops empty pieces: "a,,b," with "," gives "a" and
// "b", and empty text adds nothing.
void split(const std::string& text, std::vector<std::string>& tokens, const std::string& separators)
{
    std::string::size_type start = 0;
    while (start <= text.size()) {
        const auto end = text.find_first_of(separators, start);
        const auto stop = end == std::string::npos ? text.size() : end;
        if (stop > start)
            tokens.push_back(text.substr(start, stop - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

// A Poco exception gives displayText(), which adds the exception's name to the message. Any other
// exception gives what().
std::string exception_text(const std::exception& failure)
{
    if (const auto* poco = dynamic_cast<const Poco::Exception*>(&failure))
        return poco->displayText();
    return failure.what();
}

} // namespace Orbisk

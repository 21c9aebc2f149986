/*
 * Decodes XML character data in one left-to-right pass: each '&' up to the next ';' is handed to
 * decode_reference, which appends either a predefined entity's character or the UTF-8 bytes of a
 * checked code point. A reference that fails leaves the '&' in place, and scanning resumes just
 * after it, so the rest is copied as text.
 */
#include "onvif/xml_character_data.h"

namespace ONVIF {

namespace {

// Writes a code point as one to four UTF-8 bytes; for example 0xe9 gives 0xc3 then 0xa9. Its
// caller passes only code points that XML allows, so never more than 0x10ffff.
void append_utf8(std::string& out, unsigned long code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// The character that a reference's name (between '&' and ';') stands for; false for a name that is neither
// one of XML's five entities nor a valid character reference.
bool decode_reference(const std::string& name, std::string& out)
{
    static const struct {
        const char* name;
        char character;
    } entities[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& entity : entities) {
        if (name == entity.name) {
            out += entity.character;
            return true;
        }
    }
    if (name.size() < 2 || name[0] != '#') {
        return false;
    }
    // Only a lowercase 'x' marks hexadecimal: in "#X41" the digits "X41" fail the decimal check,
    // and the reference is kept as written.
    const bool hex = name[1] == 'x';
    const std::string digits = name.substr(hex ? 2 : 1);
    // At most eight checked digits keep std::stoul within a 32-bit unsigned long, so the
    // conversion below cannot throw.
    if (digits.empty() || digits.size() > 8 ||
        digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos) {
        return false;
    }
    const unsigned long code = std::stoul(digits, nullptr, hex ? 16 : 10);
    // What XML allows as a character.
    const bool allowed = code == 0x9 || code == 0xa || code == 0xd || (code >= 0x20 && code <= 0xd7ff) ||
                         (code >= 0xe000 && code <= 0xfffd) || (code >= 0x10000 && code <= 0x10ffff);
    if (!allowed) {
        return false;
    }
    append_utf8(out, code);
    return true;
}

} // namespace

std::string DecodeCharacterData(const std::string& text)
{
    std::string decoded;
    decoded.reserve(text.size());
    std::string::size_type at = 0;
    while (at < text.size()) {
        const std::string::size_type amp = text.find('&', at);
        if (amp == std::string::npos) {
            decoded.append(text, at, std::string::npos);
            break;
        }
        decoded.append(text, at, amp - at);
        const std::string::size_type semicolon = text.find(';', amp + 1);
        // For example "&&amp;": the first name is "&amp", which fails, so '&' is copied and the
        // scan restarts at the second '&', giving "&&".
        if (semicolon == std::string::npos ||
            !decode_reference(text.substr(amp + 1, semicolon - amp - 1), decoded)) {
            decoded += '&';
            at = amp + 1;
            continue;
        }
        at = semicolon + 1;
    }
    return decoded;
}

} // namespace ONVIF

#ifndef ONVIF_XML_CHARACTER_DATA_H
#define ONVIF_XML_CHARACTER_DATA_H

#include <string>

namespace ONVIF {

// Character data as it stands in XML, with its references (the five predefined entities and decimal or
// hexadecimal character references, written out in UTF-8) replaced by the characters they stand for. A
// reference that is not one, such as "&nbsp;" or "&#0;", is kept as written.
std::string DecodeCharacterData(const std::string& text);

} // namespace ONVIF

#endif

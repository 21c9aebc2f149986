#ifndef OBK_TESTS_ONVIF_XML_WRITER_H
#define OBK_TESTS_ONVIF_XML_WRITER_H

// The pieces of XML that the fake ONVIF camera writes its answers with. Names are qualified names such as
// "tt:Width"; texts are escaped, numbers written so that they read back exactly.

#include <string>

namespace test_support {

std::string element(const std::string& name, const std::string& inner);
std::string text_element(const std::string& name, const std::string& text);
std::string number_element(const std::string& name, int value);
std::string number_element(const std::string& name, float value);
std::string flag_element(const std::string& name, bool value);
// An element with a token attribute (and any further attributes, written as given).
std::string with_token(const std::string& name, const std::string& token, const std::string& inner,
                       const std::string& more_attributes = std::string());
// An element with tt:Min and tt:Max.
std::string range_xml(const std::string& name, int min, int max);
std::string range_xml(const std::string& name, float min, float max);
// A float as text with every digit that single precision needs to read back the same value.
std::string float_text(float value);

} // namespace test_support

#endif

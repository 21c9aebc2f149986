#ifndef OBK_TESTS_SOAP12_ENVELOPE_H
#define OBK_TESTS_SOAP12_ENVELOPE_H

#include <string>

namespace test_support {

// A SOAP 1.2 envelope around the body, with the prefixes env, tt, ter and the six service prefixes (tds,
// trt, tptz, tptz10, timg, timg10) declared.
std::string soap12_envelope(const std::string& body);

} // namespace test_support

#endif

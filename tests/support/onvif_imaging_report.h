#ifndef OBK_TESTS_ONVIF_IMAGING_REPORT_H
#define OBK_TESTS_ONVIF_IMAGING_REPORT_H

#include <string>

namespace test_support {

// The Get and Set entries of the report's imaging section for the source of
// the fake ONVIF camera as it starts: every setting read at 0.5, and each
// one set.
inline const std::string fake_onvif_imaging_entries = "    Get:\n"
                                                      "      Ok:\n"
                                                      "          Brightness: 0.5\n"
                                                      "          Color Saturation: 0.5\n"
                                                      "          Contrast: 0.5\n"
                                                      "          Sharpness: 0.5\n"
                                                      "    Set:\n"
                                                      "      Ok:\n"
                                                      "          Brightness: Yes\n"
                                                      "          Color Saturation: Yes\n"
                                                      "          Contrast: Yes\n"
                                                      "          Sharpness: Yes\n";

} // namespace test_support

#endif

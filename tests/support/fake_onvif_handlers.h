#ifndef OBK_TESTS_FAKE_ONVIF_HANDLERS_H
#define OBK_TESTS_FAKE_ONVIF_HANDLERS_H

// The fake ONVIF camera's handlers of the imaging and PTZ services, and what they share with the rest of
// the camera.

#include "fake_onvif_camera.h"

#include <map>
#include <string>

namespace test_support {

using Onvif_Handlers = std::map<std::string, Onvif_Handler>;

void add_imaging_handlers(Onvif_Handlers& handlers);
void add_ptz_handlers(Onvif_Handlers& handlers);

// A PTZ configuration as the element of that name.
std::string ptz_configuration_xml(const std::string& name, const Fake_PTZ_Configuration& configuration);

// The qualified name of an element of the request's own service namespace ("tptz10:StopResponse" for a
// PTZ 1.0 request), so that each binding gets its answer in its own version.
std::string in_request_namespace(const Onvif_Request& request, const std::string& local_name);

// The request's float at a path (an element's text) or in an attribute of the element at a path; a missing
// or malformed number is answered with ter:InvalidArgVal.
float float_at(const Onvif_Request& request, const std::string& path);
float float_attribute(const Xml_Element& element, const std::string& attribute);

} // namespace test_support

#endif

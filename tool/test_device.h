#ifndef OBK_TEST_TEST_DEVICE_H
#define OBK_TEST_TEST_DEVICE_H

#include "media_test.h"

#include "orbisk/device.h"

#include <boost/shared_ptr.hpp>

#include <ostream>

// Writes the whole report of one device: "---", the device information,
// the media and imaging sections, the PTZ section and "...". Nothing for an
// empty device. Only the device information step is guarded here: what a
// test or a control getter lets through ends the report without "...".
void test_device(std::ostream& out, boost::shared_ptr<Orbisk::Device>& device,
                 const Media_Test_Environment& environment = Media_Test_Environment());

#endif

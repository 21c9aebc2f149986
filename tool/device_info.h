#ifndef OBK_TEST_DEVICE_INFO_H
#define OBK_TEST_DEVICE_INFO_H

#include "orbisk/device.h"

// The tested camera's information, as the report's first section read it;
// the titles of the gnuplot files name its manufacturer and model. Empty
// when the camera could not tell.
extern Orbisk::Device_Information device_info;

#endif

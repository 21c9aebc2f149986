/*
 * Defines the global device information that the report fills and plot titles read.
 */
#include "device_info.h"

Orbisk::Device_Information device_info;

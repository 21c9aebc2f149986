#ifndef ONVIF_TYPES_H
#define ONVIF_TYPES_H

// Every value record of the ONVIF client library.

#include "onvif/common_types.h"
#include "onvif/device_types.h"
#include "onvif/imaging_types.h"
#include "onvif/media_types.h"
#include "onvif/ptz_types.h"

#endif

/*
 * Registers the four service classes and then the enumeration tables, all into the same target.
 */
#include "scripting/onvif/onvif_module.h"

namespace Orbisk {
namespace Scripting {

void register_onvif_module(lua_State* state)
{
    register_device_class(state);
    register_imaging_class(state);
    register_media_class(state);
    register_ptz_class(state);
    register_onvif_enums(state);
}

} // namespace Scripting
} // namespace Orbisk

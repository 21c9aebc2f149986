#ifndef ORBISK_SCRIPTING_ONVIF_ONVIF_MODULE_H
#define ORBISK_SCRIPTING_ONVIF_ONVIF_MODULE_H

#include <lua.hpp>

namespace Orbisk {
namespace Scripting {

// Fills the table at the top of the stack with the classes "Device",
// "Imaging", "Media" and "PTZ" and the seven enumeration tables of the ONVIF
// records; leaves the stack as it found it. Scripts make wrapper objects
// through the class tables' "new"; each object owns its wrapper until the
// collector (or the closing of the state) finalizes it.
void register_onvif_module(lua_State* state);

// Each puts its class table (or enumeration tables) into the table at the top
// of the stack, or into the globals when that is no table.
void register_device_class(lua_State* state);
void register_imaging_class(lua_State* state);
void register_media_class(lua_State* state);
void register_ptz_class(lua_State* state);
void register_onvif_enums(lua_State* state);

} // namespace Scripting
} // namespace Orbisk

#endif

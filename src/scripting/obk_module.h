#ifndef ORBISK_SCRIPTING_OBK_MODULE_H
#define ORBISK_SCRIPTING_OBK_MODULE_H

#include "orbisk/http_client.h"

#include <lua.hpp>

#include <boost/shared_ptr.hpp>

#include <cstddef>

namespace Orbisk {
namespace Scripting {

// Makes the global table "obk" with the helper functions and the transport
// constants. Leaves the stack as it found it.
void register_module(lua_State* state);

// Adds the encoding and bit-rate-mode constants to the global "obk" when it
// is a table.
void register_constants(lua_State* state);

// Gives the scripts of the state the device's HTTP client: "perform_request"
// and "set_timeout" in "obk", and the camera's "host", "port", "username"
// and "password" copied from the client. The state keeps the client alive
// as long as a script can call it. Throws Script_Error when Lua fails on the
// way (a script's "obk" whose metamethods refuse), or the failure that a
// host function called by such a metamethod handed to the host.
void register_device(lua_State* state, const boost::shared_ptr<HTTP_Client>& client);

// The binary readers read strings and, of all userdata, only the block being
// offered to the script, inside it. The stream data callbacks
// offer each block for the duration of their script call.
void offer_block(lua_State* state, const void* data, std::size_t size);
void withdraw_block(lua_State* state);
// Made by register_module, so that offering allocates nothing.
void create_block_slot(lua_State* state);

// The functions of "obk"; each is registered through the exception boundary.
namespace Obk {

int band(lua_State* state);
int bnot(lua_State* state);
int bor(lua_State* state);
int bsl(lua_State* state);
int bsr(lua_State* state);
int bxor(lua_State* state);
int ilerp(lua_State* state);
int lerp(lua_State* state);
int rlerp(lua_State* state);
int bounded(lua_State* state);
int round(lua_State* state);
int sign(lua_State* state);
int toboolean(lua_State* state);
int chars(lua_State* state);
int uint8(lua_State* state);
int uint16be(lua_State* state);
int uint16le(lua_State* state);
int uint32be(lua_State* state);
int uint32le(lua_State* state);
int log(lua_State* state);
int format_qs(lua_State* state);
int parse_uri(lua_State* state);
int format_json(lua_State* state);
int parse_json(lua_State* state);
int sleep(lua_State* state);
int align_limit(lua_State* state);
int timestamp(lua_State* state);
int perform_request(lua_State* state);
int set_timeout(lua_State* state);

} // namespace Obk

} // namespace Scripting
} // namespace Orbisk

#endif

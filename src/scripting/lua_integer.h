#ifndef ORBISK_SCRIPTING_LUA_INTEGER_H
#define ORBISK_SCRIPTING_LUA_INTEGER_H

#include <lua.hpp>

#include <cstdint>

namespace Orbisk {
namespace Scripting {

// Scripts see 32-bit integers: a number rounds to the nearest integer, halves
// to the even one, and is taken modulo 2^32 as a signed value (0xFFFFFFFF is
// -1). Not-a-number and infinities give 0. Lua's own integer check would
// truncate instead, into 64 bits.
std::int32_t to_int32(double number);

// The argument as to_int32 takes it; Lua's argument error for a value that is
// not a number.
std::int32_t check_int32(lua_State* state, int index);

// The 32 bits read back as a signed integer.
inline std::int32_t as_signed(std::uint32_t bits)
{
    return static_cast<std::int32_t>(bits);
}

} // namespace Scripting
} // namespace Orbisk

#endif

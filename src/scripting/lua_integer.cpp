/*
 * Turns Lua numbers into the wrapped 32-bit signed integers that scripts see.
 */
#include "scripting/lua_integer.h"

#include <cmath>

namespace Orbisk {
namespace Scripting {

std::int32_t to_int32(double number)
{
    if (!std::isfinite(number))
        return 0;
    const double rounded = std::nearbyint(number);
    // fmod keeps the sign, so -1 stays -1, casts to 0xFFFFFFFF and reads back as -1, while
    // 4294967297 wraps to 1.
    const double wrapped = std::fmod(rounded, 4294967296.0);
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped));
    return as_signed(bits);
}

std::int32_t check_int32(lua_State* state, int index)
{
    return to_int32(luaL_checknumber(state, index));
}

} // namespace Scripting
} // namespace Orbisk

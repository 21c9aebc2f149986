// The bit operations, range mappings and number pickers of "obk".
#include "scripting/obk_module.h"

#include "orbisk/interpolation.h"
#include "scripting/lua_integer.h"
#include "scripting/single_precision.h"

#include <cmath>

namespace Orbisk {
namespace Scripting {
namespace Obk {

namespace {

// Returns 1 so that each bit function can push its result and report one return value in a single
// statement.
int push_int32(lua_State* state, std::int32_t value)
{
    lua_pushinteger(state, value);
    return 1;
}

// Reinterprets the checked signed value as unsigned, so -1 becomes 4294967295; bsr then shifts in
// zeros, not copies of the sign bit.
std::uint32_t check_bits(lua_State* state, int index)
{
    return static_cast<std::uint32_t>(check_int32(state, index));
}

// A number beyond the float range stands for the largest float of its sign,
// so that the single-precision arithmetic of the range helpers stays finite
// where it can.
float check_float(lua_State* state, int index)
{
    return to_float_saturated(luaL_checknumber(state, index));
}

} // namespace

int band(lua_State* state)
{
    return push_int32(state, as_signed(check_bits(state, 1) & check_bits(state, 2)));
}

int bnot(lua_State* state)
{
    return push_int32(state, as_signed(~check_bits(state, 1)));
}

int bor(lua_State* state)
{
    return push_int32(state, as_signed(check_bits(state, 1) | check_bits(state, 2)));
}

int bsl(lua_State* state)
{
    // The count is masked to 0..31 because shifting a 32-bit value by 32 or more is undefined in
    // C++; bsl(1, 33) therefore gives 2.
    return push_int32(state, as_signed(check_bits(state, 1) << (check_bits(state, 2) & 31)));
}

int bsr(lua_State* state)
{
    return push_int32(state, as_signed(check_bits(state, 1) >> (check_bits(state, 2) & 31)));
}

int bxor(lua_State* state)
{
    return push_int32(state, as_signed(check_bits(state, 1) ^ check_bits(state, 2)));
}

int ilerp(lua_State* state)
{
    lua_pushnumber(state, Orbisk::ilerp(check_float(state, 1), check_float(state, 2), check_float(state, 3)));
    return 1;
}

int lerp(lua_State* state)
{
    const float value = Orbisk::lerp(check_float(state, 1), check_float(state, 2), check_float(state, 3));
    // Rounds half up by adding 0.5 and flooring: 2.5 gives 3 and -2.5 gives -2.
    lua_pushnumber(state, std::floor(value + 0.5f));
    return 1;
}

int rlerp(lua_State* state)
{
    const float value = Orbisk::rlerp(check_float(state, 1), check_float(state, 2), check_float(state, 3));
    lua_pushnumber(state, std::floor(value + 0.5f));
    return 1;
}

int bounded(lua_State* state)
{
    const double x = luaL_checknumber(state, 1);
    const double low = luaL_checknumber(state, 2);
    const double high = luaL_checknumber(state, 3);
    // A NaN x fails both comparisons and comes back unchanged.
    lua_pushnumber(state, low > x ? low : (x > high ? high : x));
    return 1;
}

int round(lua_State* state)
{
    lua_pushnumber(state, std::floor(luaL_checknumber(state, 1) + 0.5));
    return 1;
}

int sign(lua_State* state)
{
    const double x = luaL_checknumber(state, 1);
    // Zero and NaN both give 0.
    lua_pushinteger(state, x < 0 ? -1 : (x > 0 ? 1 : 0));
    return 1;
}

int align_limit(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count < 1 || count > 2)
        return luaL_error(state, "invalid number of arguments");
    double limit = 0;
    // A nil second argument keeps the default limit of 0.
    if (count == 2 && lua_type(state, 2) == LUA_TNUMBER)
        limit = lua_tonumber(state, 2);
    else if (count == 2 && !lua_isnil(state, 2))
        return luaL_error(state, "argument is of invalid type");
    if (lua_isnil(state, 1)) {
        lua_pushnil(state);
        return 1;
    }
    luaL_checktype(state, 1, LUA_TTABLE);
    // Any table, even an empty one, passes the type check, but an empty table then fails the
    // fallback number check whichever end it reads.
    const int length = static_cast<int>(lua_objlen(state, 1));
    lua_settop(state, 1);
    // The fallback is the first element when the limit is 0 or less, else the last one. It sits at
    // index 2, so it is the top that is returned when the loop finds nothing.
    lua_rawgeti(state, 1, limit <= 0 ? 1 : length);
    luaL_checknumber(state, 2);
    // Returns the first element, in index order, that is at most the limit. For {30, 20, 10} and
    // limit 15 that is 10; with limit 5 none qualifies, and the fallback t[3] = 10 is returned.
    for (int i = 1; i <= length; ++i) {
        lua_rawgeti(state, 1, i);
        if (luaL_checknumber(state, 3) <= limit)
            return 1;
        lua_pop(state, 1);
    }
    return 1;
}

} // namespace Obk
} // namespace Scripting
} // namespace Orbisk

// Time for scripts: a sleep and UTC timestamps.
#include "scripting/obk_module.h"

#include "scripting/lua_integer.h"
#include "scripting/single_precision.h"

#include <Poco/DateTime.h>
#include <Poco/Timestamp.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace Orbisk {
namespace Scripting {

namespace {

// The integer field of the table at the top.
int check_field(lua_State* state, const char* name)
{
    // Reads from the table at the top of the stack, which timestamp pushed; popping the field lets
    // the next call see the same table.
    lua_getfield(state, -1, name);
    const int value = check_int32(state, lua_gettop(state));
    lua_pop(state, 1);
    return value;
}

double epoch_seconds(const Poco::Timestamp& time)
{
    // Integer division drops the microseconds before the conversion, so the result is whole
    // seconds, truncated toward zero.
    return static_cast<double>(time.epochMicroseconds() / 1000000);
}

double now_epoch_seconds()
{
    return epoch_seconds(Poco::Timestamp());
}

double epoch_seconds(int year, int month, int day, int hour, int minute, int second)
{
    return epoch_seconds(Poco::DateTime(year, month, day, hour, minute, second).timestamp());
}

} // namespace

namespace Obk {

int sleep(lua_State* state)
{
    // Beyond the float range the longest sleep below applies.
    const float seconds = to_float_saturated(luaL_checknumber(state, 1));
    // The product is computed in float and truncated: 0.0015 s gives 1 ms.
    const double milliseconds = std::trunc(static_cast<double>(seconds * 1000));
    // A negative or not-a-number duration does not sleep.
    if (!(milliseconds > 0))
        return 0;
    // Caps a sleep at INT_MAX milliseconds (about 24.8 days), which is also where a saturated huge
    // argument ends up.
    const double longest = std::numeric_limits<int>::max();
    std::this_thread::sleep_for(
        std::chrono::milliseconds(static_cast<long long>(milliseconds < longest ? milliseconds : longest)));
    return 0;
}

int timestamp(lua_State* state)
{
    const int count = lua_gettop(state);
    if (count > 1)
        return luaL_error(state, "invalid number of arguments");
    if (count == 0) {
        // The current time in whole seconds since the Unix epoch.
        lua_pushnumber(state, now_epoch_seconds());
        return 1;
    }
    // The date table stays on the stack below the time table; each check_field call reads
    // whichever table was pushed last.
    lua_getfield(state, 1, "date");
    const int year = check_field(state, "year");
    const int month = check_field(state, "month");
    const int day = check_field(state, "day");
    lua_getfield(state, 1, "time");
    const int hour = check_field(state, "hour");
    const int minute = check_field(state, "minute");
    const int second = check_field(state, "second");
    // Checked first, so a date such as month 13 or February 30 becomes a script error with this
    // message.
    if (!Poco::DateTime::isValid(year, month, day, hour, minute, second))
        return luaL_error(state, "invalid date or time");
    lua_pushnumber(state, epoch_seconds(year, month, day, hour, minute, second));
    return 1;
}

} // namespace Obk
} // namespace Scripting
} // namespace Orbisk

#include "drivers/scripted/stream_data.h"

#include "drivers/scripted/script_call.h"
#include "drivers/scripted/table_forms.h"

#include "orbisk/scripts_directory.h"
#include "scripting/lua_boundary.h"
#include "scripting/obk_module.h"

#include <boost/thread/locks.hpp>

#include <cmath>

namespace Orbisk {
namespace Scripting {

namespace {

// A result as a whole number; anything that is not a number gives 0.
double whole_number(lua_State* state, int index)
{
    const double number = lua_tonumber(state, index);
    return std::isfinite(number) ? std::trunc(number) : 0;
}

// For the log line: integral, and bounded so that the conversion is defined.
long long printable(double number)
{
    const double bound = 9e18;
    return static_cast<long long>(number < -bound ? -bound : (number > bound ? bound : number));
}

// Withdraws the offered block on every way out.
class Offer {
public:
    Offer(lua_State* state, const void* data, std::size_t size) : state_(state)
    {
        offer_block(state, data, size);
    }
    ~Offer() { withdraw_block(state_); }
    Offer(const Offer&) = delete;
    Offer& operator=(const Offer&) = delete;

private:
    lua_State* state_;
};

// Its lines name it with the unnamed namespace in another compiler's form, as they always have.
constexpr char on_media_data_name[] = "Orbisk::Scripting::`anonymous-namespace'::on_media_data";

std::size_t on_media_data(const boost::shared_ptr<Interpreter>& interpreter, const std::string& function,
                          const Frame_Callback& callback, const void* data, std::size_t size)
{
    ORBISK_CHECK_FUNCTION_NAME(on_media_data_name);
    const Log_Prefix prefix{{}, nullptr, on_media_data_name};
    boost::lock_guard<boost::mutex> lock(interpreter->mutex());
    lua_State* state = interpreter->state();
    const Stack_Guard guard(state);
    if (!lua_checkstack(state, 4)) {
        log(Log_Level::error) << prefix << "No room on the Lua stack\n";
        return size;
    }
    Offer offer(state, data, size);
    int status = 0;
    // The stream's thread has no caller to hand a failure of the client to:
    // it ends this block like a script error.
    try {
        push_global(state, function.c_str());
        lua_pushlightuserdata(state, const_cast<void*>(data));
        lua_pushinteger(state, static_cast<lua_Integer>(size));
        status = interpreter->protected_call(2, 2);
    } catch (const std::exception& e) {
        log(Log_Level::error) << prefix << Escaped{exception_text(e)} << '\n';
        return size;
    }
    if (status != 0) {
        log(Log_Level::error) << prefix << Escaped{error_text(state, -1)} << '\n';
        return size;
    }
    const double begin = whole_number(state, -2);
    const double length = whole_number(state, -1);
    const double block = static_cast<double>(size);
    if (begin < 1 || length < 0 || begin + length - 1 > block) {
        log(Log_Level::error) << prefix << "Invalid values from the script (begin = " << printable(begin)
                              << ", length = " << printable(length) << ")\n";
        return size;
    }
    const auto first = static_cast<std::size_t>(begin) - 1;
    const auto count = static_cast<std::size_t>(length);
    if (count > 0 && callback)
        callback(Frame(static_cast<const std::uint8_t*>(data) + first, count));
    return first + count;
}

} // namespace

std::size_t read_stream_block(const boost::shared_ptr<Interpreter>& interpreter, const std::string& function,
                              const Frame_Callback& callback, const void* data, std::size_t size)
{
    return on_media_data(interpreter, function, callback, data, size);
}

} // namespace Scripting
} // namespace Orbisk

/*
 * Converts the library's device types to Lua tables and back. Each push function leaves one new
 * table on the top of the stack. Each pop function reads the value on the top, pops it on every
 * return, and reports whether the members it needs popped, filling the others from defaults.
 * Members are read through push_member, so a table with a metatable is read inside a protected
 * call. A value that is not a table is logged and popped.
 */
#include "drivers/scripted/table_forms.h"

#include "orbisk/scripts_directory.h"
#include "scripting/lua_boundary.h"
#include "scripting/single_precision.h"

#include <Poco/NumberParser.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>

namespace Orbisk {
namespace Scripting {

namespace {

// Keeps a half-built table off the stack when a push fails.
class Table_Under_Construction {
public:
    // Remembers the height below the new table; unless done() is called, the destructor cuts the
    // stack back to it, dropping the table and anything left above it.
    explicit Table_Under_Construction(lua_State* state) : state_(state), top_(lua_gettop(state))
    {
        lua_newtable(state);
    }
    ~Table_Under_Construction()
    {
        if (!done_)
            lua_settop(state_, top_);
    }
    Table_Under_Construction(const Table_Under_Construction&) = delete;
    Table_Under_Construction& operator=(const Table_Under_Construction&) = delete;

    void done() { done_ = true; }

private:
    lua_State* state_;
    int top_;
    bool done_ = false;
};

void set_number(lua_State* state, const char* name, double value)
{
    lua_pushnumber(state, value);
    // The table must be directly below the value just pushed, so these setters work only while the
    // table being built is on top.
    lua_setfield(state, -2, name);
}

void set_integer(lua_State* state, const char* name, int value)
{
    lua_pushinteger(state, value);
    lua_setfield(state, -2, name);
}

void set_string(lua_State* state, const char* name, const std::string& text)
{
    lua_pushlstring(state, text.data(), text.size());
    lua_setfield(state, -2, name);
}

// Only a token that reads back as the same text travels as a number: "007"
// or "1,000" would come back from the script as another token.
void set_token(lua_State* state, const std::string& token)
{
    int number = 0;
    // Example: "42" parses to 42 and prints back as "42", so id is the integer 42; "abc" fails to
    // parse and travels as a string. pop_token turns a number back into text, so either form
    // returns as the same token.
    if (Poco::NumberParser::tryParse(token, number) && std::to_string(number) == token)
        set_integer(state, "id", number);
    else
        set_string(state, "id", token);
}

void set_vector(lua_State* state, const PTZ_Vector& vector)
{
    set_number(state, "pan", vector.pan);
    set_number(state, "tilt", vector.tilt);
    set_number(state, "zoom", vector.zoom);
}

float unit_interval(float value)
{
    // Example: -0.2 gives 0, 1.5 gives 1 and 0.3 stays; not-a-number fails both comparisons and
    // passes through, so callers reject it first.
    return value < 0 ? 0.0f : (value > 1 ? 1.0f : value);
}

void set_unit(lua_State* state, const char* name, const boost::shared_ptr<float>& value)
{
    // An absent or not-a-number setting is left out of the table, so the script reads nil for it.
    if (value && !std::isnan(*value))
        set_number(state, name, unit_interval(*value));
}

void log_wrong_type(lua_State* state, int level, const Log_Prefix& prefix)
{
    // Must run before the value is popped, since it names the type of the top value.
    log(level) << prefix << "Couldn't pop " << lua_typename(state, lua_type(state, -1)) << " value\n";
}

// Pops the value when it is not a table, with the log line of its pop
// function.
bool pop_unless_table(lua_State* state, int level, const Log_Prefix& prefix)
{
    // True means the value was not a table and is gone; callers then return false without touching
    // their target.
    if (lua_istable(state, -1))
        return false;
    log_wrong_type(state, level, prefix);
    lua_pop(state, 1);
    return true;
}

int get_field(lua_State* state)
{
    // Called in a protected call with the table at 1 and the name at 2: the key is replaced by the
    // table's value for it, metamethods included, and that one value is returned.
    lua_gettable(state, 1);
    return 1;
}

} // namespace

// A plain table is read directly; one with a metatable may run a script's
// metamethod, which must not raise its error outside a protected call, and
// whose calls of host functions belong to this read.
void push_member(lua_State* state, const char* name)
{
    // lua_getmetatable pushes nothing when there is no metatable; on such a table no metamethod
    // can run, so the plain read cannot raise a Lua error.
    if (!lua_getmetatable(state, -1)) {
        lua_getfield(state, -1, name);
        return;
    }
    lua_pop(state, 1);
    lua_pushcfunction(state, get_field);
    lua_pushvalue(state, -2);
    lua_pushstring(state, name);
    if (call_script(state, 2, 1) == 0)
        return;
    // A metamethod's error is logged and replaced by nil, so callers see the member as missing;
    // every case that returns leaves one value above the table.
    log(Log_Level::error) << ORBISK_FUNCTION_PREFIX << Escaped{error_text(state, -1)} << '\n';
    lua_pop(state, 1);
    lua_pushnil(state);
}

void push_global(lua_State* state, const char* name)
{
    // The globals table is pushed so that a global is read like any table member, a metatable on
    // the globals included, and it is removed afterwards so only the value is left.
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    try {
        push_member(state, name);
    } catch (...) {
        // Script_Call and the stream data reader each hold a Stack_Guard that restores the full
        // height after the exception.
        lua_pop(state, 1);
        throw;
    }
    lua_remove(state, -2);
}

namespace {

template <class T> bool pop_member(lua_State* state, const char* name, bool (*pop)(lua_State*, T&), T& target)
{
    // The member goes above the table and the pop function removes it, so the table is back on top
    // for the next member.
    push_member(state, name);
    return pop(state, target);
}

// A member with a default: the default when it does not pop.
template <class T>
void pop_member_or(lua_State* state, const char* name, bool (*pop)(lua_State*, T&), T& target,
                   const T& fallback)
{
    // A pop can write part of a value before failing: {640} as a resolution sets the width and
    // then fails on the height, so the fallback is written again and the target gets (0, 0).
    T value = fallback;
    if (!pop_member(state, name, pop, value))
        value = fallback;
    target = value;
}

bool pop_token(lua_State* state, std::string& token)
{
    // A numeric id pops as its text, so the integer 42 from the script becomes the token "42".
    return pop_member(state, "id", pop_string, token);
}

// The nearest 32-bit integer, halves to even; not-a-number gives 0.
int nearest_int(double number)
{
    if (std::isnan(number))
        return 0;
    // Example: 2.5 gives 2, 3.5 gives 4, and 1e10 or infinity gives the int maximum; the clamp
    // keeps the conversion to int defined.
    const double rounded = std::nearbyint(number);
    if (rounded <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (rounded >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

bool pop_number(lua_State* state, double& value, const Log_Prefix& prefix)
{
    // lua_isnumber also accepts a string that converts to a number, so "12" pops as 12; the value
    // is popped whether or not it was read.
    const bool number = lua_isnumber(state, -1) != 0;
    if (number)
        value = lua_tonumber(state, -1);
    else
        log_wrong_type(state, Log_Level::trace, prefix);
    lua_pop(state, 1);
    return number;
}

bool pop_float_range(lua_State* state, Range<float>& range)
{
    // Gives pop_range the single-function shape that pop_member_or takes.
    return pop_range(state, pop_float, range);
}

// The ranges of "pan", "tilt" and "zoom" as one vector range; each is from
// 0 to 0 unless it pops.
Range<PTZ_Vector> pop_vector_range(lua_State* state)
{
    const Range<float> none(0, 0);
    Range<float> pan, tilt, zoom;
    // Example: {pan = {min = -1, max = 1}} gives pan -1 to 1 and tilt and zoom 0 to 0; a range
    // missing its max also falls back to 0 to 0.
    pop_member_or(state, "pan", pop_float_range, pan, none);
    pop_member_or(state, "tilt", pop_float_range, tilt, none);
    pop_member_or(state, "zoom", pop_float_range, zoom, none);
    return Range<PTZ_Vector>(PTZ_Vector(pan.min, tilt.min, zoom.min),
                             PTZ_Vector(pan.max, tilt.max, zoom.max));
}

bool pop_translation_options(lua_State* state, Range<PTZ_Vector>& vectors, Range<float>& speed,
                             const Log_Prefix& prefix)
{
    if (pop_unless_table(state, Log_Level::trace, prefix))
        return false;
    // Any table succeeds, even one with none of these members.
    vectors = pop_vector_range(state);
    pop_member_or(state, "speed", pop_float_range, speed, Range<float>(0, 0));
    lua_pop(state, 1);
    return true;
}

template <class Options>
void pop_mode(lua_State* state, const char* name, bool (*pop)(lua_State*, Options&),
              boost::shared_ptr<Options>& mode)
{
    Options options;
    // A mode that does not pop leaves the handle as it was, so an absent mode stays empty in
    // default options.
    if (pop_member(state, name, pop, options))
        mode = boost::make_shared<Options>(options);
}

template <class T> T new_element()
{
    return T();
}

// pop_array starts each audio source from this, an empty token and one channel, the same default
// that pop_audio_source gives n_channels.
template <> Audio_Source new_element<Audio_Source>()
{
    return Audio_Source("", 1);
}

} // namespace

void push_audio_source(lua_State* state, const Audio_Source& source)
{
    Table_Under_Construction table(state);
    set_token(state, source.token);
    set_integer(state, "n_channels", source.n_channels);
    table.done();
}

void push_video_resolution(lua_State* state, const Video_Resolution& resolution)
{
    Table_Under_Construction table(state);
    // A resolution travels as the array {width, height}; rawseti writes the slots directly.
    lua_pushinteger(state, resolution.width);
    lua_rawseti(state, -2, 1);
    lua_pushinteger(state, resolution.height);
    lua_rawseti(state, -2, 2);
    table.done();
}

void push_video_source(lua_State* state, const Video_Source& source)
{
    Table_Under_Construction table(state);
    set_token(state, source.token);
    // The nested table is built on top, and lua_setfield pops it into the outer table, which is
    // then on top again.
    push_video_resolution(state, source.resolution);
    lua_setfield(state, -2, "resolution");
    set_integer(state, "frame_rate", source.frame_rate);
    table.done();
}

void push_audio_encoder_config(lua_State* state, const Audio_Encoder_Config& config)
{
    Table_Under_Construction table(state);
    set_token(state, config.token);
    set_integer(state, "encoding", config.encoding);
    set_integer(state, "bit_rate", config.bit_rate);
    set_integer(state, "sample_rate", config.sample_rate);
    table.done();
}

void push_video_encoder_config(lua_State* state, const Video_Encoder_Config& config)
{
    Table_Under_Construction table(state);
    set_token(state, config.token);
    set_integer(state, "encoding", config.encoding);
    push_video_resolution(state, config.resolution);
    lua_setfield(state, -2, "resolution");
    set_number(state, "quality", config.quality);
    // Rate control is flattened into the config's own fields, under the same names that
    // pop_video_encoder_config reads back.
    set_integer(state, "frame_rate", config.rate_control.frame_rate);
    set_integer(state, "bit_rate", config.rate_control.bit_rate);
    set_integer(state, "bit_rate_mode", config.rate_control.bit_rate_mode);
    table.done();
}

void push_imaging_settings(lua_State* state, const Imaging_Settings& settings)
{
    Table_Under_Construction table(state);
    set_unit(state, "brightness", settings.brightness);
    set_unit(state, "contrast", settings.contrast);
    set_unit(state, "saturation", settings.saturation);
    set_unit(state, "sharpness", settings.sharpness);
    table.done();
}

void push_ptz_vector(lua_State* state, const PTZ_Vector& vector)
{
    Table_Under_Construction table(state);
    set_vector(state, vector);
    table.done();
}

void push_ptz_node(lua_State* state, const PTZ_Node& node)
{
    Table_Under_Construction table(state);
    set_token(state, node.token);
    set_string(state, "name", node.name);
    lua_pushboolean(state, node.has_home);
    lua_setfield(state, -2, "has_home");
    table.done();
}

void push_ptz_preset(lua_State* state, const PTZ_Preset& preset)
{
    Table_Under_Construction table(state);
    set_token(state, preset.token);
    set_string(state, "name", preset.name);
    push_ptz_vector(state, preset.position);
    lua_setfield(state, -2, "position");
    table.done();
}

namespace {

void push_vector_move(lua_State* state, const PTZ_Vector& vector, float speed)
{
    Table_Under_Construction table(state);
    set_vector(state, vector);
    // Example: a speed of 0 sends no speed member, so the script reads nil; 0.5 sends speed = 0.5.
    if (std::fabs(speed) > 1e-6f)
        set_number(state, "speed", speed);
    table.done();
}

} // namespace

void push_ptz_move(lua_State* state, const Absolute_PTZ_Move& move)
{
    push_vector_move(state, move.position, move.speed);
}

void push_ptz_move(lua_State* state, const Relative_PTZ_Move& move)
{
    push_vector_move(state, move.translation, move.speed);
}

void push_continuous_ptz_move(lua_State* state, const Continuous_PTZ_Move& move)
{
    Table_Under_Construction table(state);
    set_vector(state, move.velocity);
    // Whole seconds, truncated toward zero.
    const long long seconds = move.duration.total_seconds();
    // Example: 1.5 seconds sends duration = 1; 0.9 seconds truncates to 0 and sends no duration.
    if (seconds != 0)
        set_number(state, "duration", static_cast<double>(seconds));
    table.done();
}

bool pop_bool(lua_State* state, bool& value)
{
    // Only a real boolean pops; the number 1 or the string "true" fails and leaves the value as it
    // was.
    const bool boolean = lua_isboolean(state, -1);
    if (boolean)
        value = lua_toboolean(state, -1) != 0;
    else
        log_wrong_type(state, Log_Level::trace, ORBISK_FUNCTION_PREFIX);
    lua_pop(state, 1);
    return boolean;
}

bool pop_float(lua_State* state, float& value)
{
    double number = 0;
    if (!pop_number(state, number, ORBISK_FUNCTION_PREFIX))
        return false;
    value = to_float(number);
    return true;
}

bool pop_int(lua_State* state, int& value)
{
    double number = 0;
    if (!pop_number(state, number, ORBISK_FUNCTION_PREFIX))
        return false;
    // The double is rounded to the nearest int, so 2.7 pops as 3; a non-number leaves the value
    // unchanged.
    value = nearest_int(number);
    return true;
}

bool pop_string(lua_State* state, std::string& value)
{
    const int type = lua_type(state, -1);
    const bool text = type == LUA_TSTRING || type == LUA_TNUMBER;
    if (text)
        value = lua_tostring(state, -1);
    else
        log_wrong_type(state, Log_Level::trace, ORBISK_FUNCTION_PREFIX);
    lua_pop(state, 1);
    return text;
}

bool pop_device_information(lua_State* state, Device_Information& information)
{
    if (pop_unless_table(state, Log_Level::trace, ORBISK_FUNCTION_PREFIX))
        return false;
    bool popped = pop_member(state, "manufacturer", pop_string, information.manufacturer);
    // The pop is called before && popped so that a failed member does not skip the reading of the
    // later ones.
    popped = pop_member(state, "model", pop_string, information.model) && popped;
    popped = pop_member(state, "firmware_version", pop_string, information.firmware_version) && popped;
    popped = pop_member(state, "serial_number", pop_string, information.serial_number) && popped;
    lua_pop(state, 1);
    return popped;
}

bool pop_imaging_settings(lua_State* state, Imaging_Settings& settings)
{
    if (pop_unless_table(state, Log_Level::trace, ORBISK_FUNCTION_PREFIX))
        return false;
    // The settings are not reset: a member that is missing or not a number leaves its handle as it
    // was, and any table succeeds.
    const std::pair<const char*, boost::shared_ptr<float>*> values[] = {{"brightness", &settings.brightness},
                                                                        {"contrast", &settings.contrast},
                                                                        {"saturation", &settings.saturation},
                                                                        {"sharpness", &settings.sharpness}};
    // Numeric strings count as numbers, and each value is clamped to 0 to 1 after the
    // single-precision conversion.
    for (const auto& value : values) {
        push_member(state, value.first);
        // Not a number is no value a camera could take.
        if (lua_isnumber(state, -1) && !std::isnan(lua_tonumber(state, -1)))
            *value.second = boost::make_shared<float>(unit_interval(to_float(lua_tonumber(state, -1))));
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    return true;
}

bool pop_audio_source(lua_State* state, Audio_Source& source)
{
    if (pop_unless_table(state, Log_Level::trace, ORBISK_FUNCTION_PREFIX))
        return false;
    // Only the token decides success; a missing or non-numeric n_channels gives one channel.
    const bool popped = pop_token(state, source.token);
    pop_member_or(state, "n_channels", pop_int, source.n_channels, 1);
    lua_pop(state, 1);
    return popped;
}

bool pop_audio_encoder_config(lua_State* state, Audio_Encoder_Config& config)
{
    if (pop_unless_table(state, Log_Level::trace, ORBISK_FUNCTION_PREFIX))
        return false;
    bool popped = pop_token(state, config.token);
    int encoding = 0;
    // A missing encoding fails the config and sets encoding 0; a missing bit_rate or sample_rate
    // fails it too but leaves the previous value.
    popped = pop_member(state, "encoding", pop_int, encoding) && popped;
    config.encoding = Audio_Encoding(encoding);
    popped = pop_member(state, "bit_rate", pop_int, config.bit_rate) && popped;
    popped = pop_member(state, "sample_rate", pop_int, config.sample_rate) && popped;
    lua_pop(state, 1);
    return popped;
}

bool pop_video_resolution(lua_State* state, Video_Resolution& resolution)
{
    if (pop_unless_table(state, Log_Level::trace, ORBISK_FUNCTION_PREFIX))
        return false;
    // The array slots are read raw, without metamethods, unlike the named members; the table stays
    // on top between the two reads and is popped last.
    lua_rawgeti(state, -1, 1);
    bool popped = pop_int(state, resolution.width);
    lua_rawgeti(state, -1, 2);
    popped = pop_int(state, resolution.height) && popped;
    lua_pop(state, 1);
    return popped;
}

bool pop_video_source(lua_State* state, Video_Source& source)
{
    if (pop_unless_table(state, Log_Level::trace, ORBISK_FUNCTION_PREFIX))
        return false;
    const bool popped = pop_token(state, source.token);
    // Only the token is required; resolution and frame rate fall back to (0, 0) and 0.
    pop_member_or(state, "resolution", pop_video_resolution, source.resolution, Video_Resolution(0, 0));
    pop_member_or(state, "frame_rate", pop_int, source.frame_rate, 0);
    lua_pop(state, 1);
    return popped;
}

bool pop_video_encoder_config(lua_State* state, Video_Encoder_Config& config)
{
    if (pop_unless_table(state, Log_Level::trace, ORBISK_FUNCTION_PREFIX))
        return false;
    bool popped = pop_token(state, config.token);
    int encoding = 0;
    popped = pop_member(state, "encoding", pop_int, encoding) && popped;
    config.encoding = Video_Encoding(encoding);
    // Here the resolution is required, and with plain pop_member a width that popped stays when
    // the height does not.
    popped = pop_member(state, "resolution", pop_video_resolution, config.resolution) && popped;
    Rate_Control& rate = config.rate_control;
    pop_member_or(state, "frame_rate", pop_int, rate.frame_rate, 0);
    pop_member_or(state, "bit_rate", pop_int, rate.bit_rate, 0);
    int mode = vbr;
    // A missing bit_rate_mode gives vbr, and the int is cast to the enum as it stands.
    pop_member_or(state, "bit_rate_mode", pop_int, mode, static_cast<int>(vbr));
    rate.bit_rate_mode = Bit_Rate_Mode(mode);
    lua_pop(state, 1);
    return popped;
}

bool pop_ptz_vector(lua_State* state, PTZ_Vector& vector)
{
    if (pop_unless_table(state, Log_Level::trace, ORBISK_FUNCTION_PREFIX))
        return false;
    // Any table succeeds, with each missing component 0.
    pop_member_or(state, "pan", pop_float, vector.pan, 0.0f);
    pop_member_or(state, "tilt", pop_float, vector.tilt, 0.0f);
    pop_member_or(state, "zoom", pop_float, vector.zoom, 0.0f);
    lua_pop(state, 1);
    return true;
}

bool pop_ptz_node(lua_State* state, PTZ_Node& node)
{
    if (pop_unless_table(state, Log_Level::trace, ORBISK_FUNCTION_PREFIX))
        return false;
    // Only the token decides success; a node without has_home has none.
    const bool popped = pop_token(state, node.token);
    pop_member_or(state, "name", pop_string, node.name, std::string());
    pop_member_or(state, "has_home", pop_bool, node.has_home, false);
    lua_pop(state, 1);
    return popped;
}

bool pop_ptz_preset(lua_State* state, PTZ_Preset& preset)
{
    if (pop_unless_table(state, Log_Level::trace, ORBISK_FUNCTION_PREFIX))
        return false;
    const bool popped = pop_token(state, preset.token);
    pop_member_or(state, "name", pop_string, preset.name, std::string());
    pop_member_or(state, "position", pop_ptz_vector, preset.position, PTZ_Vector());
    lua_pop(state, 1);
    return popped;
}

bool pop_absolute_ptz_move_options(lua_State* state, Absolute_PTZ_Move_Options& options)
{
    return pop_translation_options(state, options.position, options.speed, ORBISK_FUNCTION_PREFIX);
}

bool pop_relative_ptz_move_options(lua_State* state, Relative_PTZ_Move_Options& options)
{
    return pop_translation_options(state, options.translation, options.speed, ORBISK_FUNCTION_PREFIX);
}

bool pop_continuous_ptz_move_options(lua_State* state, Continuous_PTZ_Move_Options& options)
{
    if (pop_unless_table(state, Log_Level::trace, ORBISK_FUNCTION_PREFIX))
        return false;
    // Only the velocity range is read; no speed range is read for continuous moves.
    options.velocity = pop_vector_range(state);
    lua_pop(state, 1);
    return true;
}

bool pop_ptz_move_options(lua_State* state, PTZ_Move_Options& options)
{
    if (pop_unless_table(state, Log_Level::trace, ORBISK_FUNCTION_PREFIX))
        return false;
    // Each mode pops into fresh options, and the three are read in this order from the one table
    // on top.
    pop_mode(state, "absolute", pop_absolute_ptz_move_options, options.absolute);
    pop_mode(state, "continuous", pop_continuous_ptz_move_options, options.continuous);
    pop_mode(state, "relative", pop_relative_ptz_move_options, options.relative);
    lua_pop(state, 1);
    return true;
}

template <class T> bool pop_range(lua_State* state, bool (*pop)(lua_State*, T&), Range<T>& range)
{
    // Logs a non-table at debug level, unlike the element pops' trace; both min and max are
    // needed, and min stays written when max fails.
    if (pop_unless_table(state, Log_Level::debug, ORBISK_FUNCTION_PREFIX))
        return false;
    bool popped = pop_member(state, "min", pop, range.min);
    popped = pop_member(state, "max", pop, range.max) && popped;
    lua_pop(state, 1);
    return popped;
}

template <class T> bool pop_array(lua_State* state, bool (*pop)(lua_State*, T&), std::vector<T>& target)
{
    if (pop_unless_table(state, Log_Level::debug, ORBISK_FUNCTION_PREFIX))
        return false;
    // lua_objlen gives the table's length as the # operator does, and the elements 1 to that
    // length are read raw.
    const std::size_t size = lua_objlen(state, -1);
    log(Log_Level::debug) << ORBISK_FUNCTION_PREFIX << "Table size " << size << '\n';
    bool popped = true;
    for (std::size_t i = 1; i <= size; ++i) {
        T element = new_element<T>();
        lua_rawgeti(state, -1, static_cast<int>(i));
        // Elements are appended to target, not replacing it; one that does not pop is skipped and
        // makes the result false. Example: {node, 5, node} appends two nodes and returns false.
        if (pop(state, element))
            target.push_back(element);
        else
            popped = false;
    }
    lua_pop(state, 1);
    return popped;
}

// The template definitions are in this file, so these are the instantiations available to other
// files.
template bool pop_range(lua_State*, bool (*)(lua_State*, float&), Range<float>&);
template bool pop_array(lua_State*, bool (*)(lua_State*, Audio_Source&), std::vector<Audio_Source>&);
template bool pop_array(lua_State*, bool (*)(lua_State*, Video_Source&), std::vector<Video_Source>&);
template bool pop_array(lua_State*, bool (*)(lua_State*, Audio_Encoder_Config&),
                        std::vector<Audio_Encoder_Config>&);
template bool pop_array(lua_State*, bool (*)(lua_State*, Video_Encoder_Config&),
                        std::vector<Video_Encoder_Config>&);
template bool pop_array(lua_State*, bool (*)(lua_State*, PTZ_Node&), std::vector<PTZ_Node>&);
template bool pop_array(lua_State*, bool (*)(lua_State*, PTZ_Preset&), std::vector<PTZ_Preset>&);
template bool pop_array(lua_State*, bool (*)(lua_State*, std::string&), std::vector<std::string>&);

} // namespace Scripting
} // namespace Orbisk

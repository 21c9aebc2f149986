#ifndef ORBISK_SCRIPTING_ONVIF_TABLE_FORMS_H
#define ORBISK_SCRIPTING_ONVIF_TABLE_FORMS_H

// The Lua tables that stand for the ONVIF records: keys are the member names in
// lower case with underscores; an absent optional member is a missing key.
//
// Readers fill a record from the table at an index. A required member that is
// missing or of the wrong kind raises Lua's argument error for the stack slot
// of the fetched value (so a negative position, naming no key); an optional
// member of the wrong kind is left absent. Lua errors leave C functions by
// longjmp, so the record being filled must be one that Lua owns
// (check_onvif_value boxes it on the stack).
//
// Pushers push one new table; durations and times go to Lua in full.

#include "onvif/types.h"
#include "scripting/lua_box.h"

#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Orbisk {
namespace Scripting {

void read_onvif_value(lua_State* state, int index, ONVIF::FloatRange& value);
void read_onvif_value(lua_State* state, int index, ONVIF::VideoResolution& value);
void read_onvif_value(lua_State* state, int index, ONVIF::IntRectangle& value);
void read_onvif_value(lua_State* state, int index, ONVIF::OnvifVersion& value);
void read_onvif_value(lua_State* state, int index, ONVIF::ConfigurationEntity& value);
void read_onvif_value(lua_State* state, int index, ONVIF::VideoRateControl& value);
void read_onvif_value(lua_State* state, int index, ONVIF::Mpeg4Configuration& value);
void read_onvif_value(lua_State* state, int index, ONVIF::H264Configuration& value);
void read_onvif_value(lua_State* state, int index, ONVIF::IPAddress& value);
void read_onvif_value(lua_State* state, int index, ONVIF::MulticastConfiguration& value);
void read_onvif_value(lua_State* state, int index, ONVIF::VideoSourceConfiguration& value);
void read_onvif_value(lua_State* state, int index, ONVIF::VideoEncoderConfiguration& value);
void read_onvif_value(lua_State* state, int index, ONVIF::AudioEncoderConfiguration& value);
void read_onvif_value(lua_State* state, int index, ONVIF::Transport& value);
void read_onvif_value(lua_State* state, int index, ONVIF::StreamSetup& value);
void read_onvif_value(lua_State* state, int index, ONVIF::Vector2D& value);
void read_onvif_value(lua_State* state, int index, ONVIF::Vector1D& value);
void read_onvif_value(lua_State* state, int index, ONVIF::PTZVector& value);
void read_onvif_value(lua_State* state, int index, ONVIF::Space2DDescription& value);
void read_onvif_value(lua_State* state, int index, ONVIF::Space1DDescription& value);
void read_onvif_value(lua_State* state, int index, ONVIF::PanTiltLimits& value);
void read_onvif_value(lua_State* state, int index, ONVIF::ZoomLimits& value);
void read_onvif_value(lua_State* state, int index, ONVIF::PTZConfiguration& value);
void read_onvif_value(lua_State* state, int index, ONVIF::ImagingSettings& value);

// The record read from the table at the index, in a box pushed on the stack
// (so the arguments' positions are to be read before it).
template <class T> const T& check_onvif_value(lua_State* state, int index)
{
    luaL_checktype(state, index, LUA_TTABLE);
    const int table = index > 0 ? index : lua_gettop(state) + index + 1;
    T& value = push_box<T>(state);
    read_onvif_value(state, table, value);
    return value;
}

void push_onvif_value(lua_State* state, const std::string& text);
void push_onvif_value(lua_State* state, int integer);
void push_onvif_value(lua_State* state, float number);
void push_onvif_value(lua_State* state, bool flag);
// Durations in milliseconds and times in seconds.
void push_onvif_value(lua_State* state, std::int64_t duration);

void push_onvif_value(lua_State* state, const ONVIF::IntRange& value);
void push_onvif_value(lua_State* state, const ONVIF::FloatRange& value);
void push_onvif_value(lua_State* state, const ONVIF::DurationRange& value);
void push_onvif_value(lua_State* state, const ONVIF::VideoResolution& value);
void push_onvif_value(lua_State* state, const ONVIF::IntRectangle& value);
void push_onvif_value(lua_State* state, const ONVIF::IntRectangleRange& value);
void push_onvif_value(lua_State* state, const ONVIF::OnvifVersion& value);

void push_onvif_value(lua_State* state, const ONVIF::TimeZone& value);
void push_onvif_value(lua_State* state, const ONVIF::Time& value);
void push_onvif_value(lua_State* state, const ONVIF::Date& value);
void push_onvif_value(lua_State* state, const ONVIF::DateTime& value);
void push_onvif_value(lua_State* state, const ONVIF::DeviceInformation& value);
void push_onvif_value(lua_State* state, const ONVIF::SystemDateTime& value);
void push_onvif_value(lua_State* state, const ONVIF::SystemCapabilities& value);
void push_onvif_value(lua_State* state, const ONVIF::DeviceCapabilities& value);
void push_onvif_value(lua_State* state, const ONVIF::ImagingCapabilities& value);
void push_onvif_value(lua_State* state, const ONVIF::MediaCapabilities& value);
void push_onvif_value(lua_State* state, const ONVIF::PTZCapabilities& value);
void push_onvif_value(lua_State* state, const ONVIF::Capabilities& value);
void push_onvif_value(lua_State* state, const ONVIF::ImagingSettings& value);
void push_onvif_value(lua_State* state, const ONVIF::ImagingOptions& value);

void push_onvif_value(lua_State* state, const ONVIF::VideoSource& value);
void push_onvif_value(lua_State* state, const ONVIF::AudioSource& value);
void push_onvif_value(lua_State* state, const ONVIF::VideoSourceConfiguration& value);
void push_onvif_value(lua_State* state, const ONVIF::AudioSourceConfiguration& value);
void push_onvif_value(lua_State* state, const ONVIF::VideoRateControl& value);
void push_onvif_value(lua_State* state, const ONVIF::Mpeg4Configuration& value);
void push_onvif_value(lua_State* state, const ONVIF::H264Configuration& value);
void push_onvif_value(lua_State* state, const ONVIF::IPAddress& value);
void push_onvif_value(lua_State* state, const ONVIF::MulticastConfiguration& value);
void push_onvif_value(lua_State* state, const ONVIF::VideoEncoderConfiguration& value);
void push_onvif_value(lua_State* state, const ONVIF::AudioEncoderConfiguration& value);
void push_onvif_value(lua_State* state, const ONVIF::Profile& value);
void push_onvif_value(lua_State* state, const ONVIF::MediaUri& value);
void push_onvif_value(lua_State* state, const ONVIF::JpegOptions& value);
void push_onvif_value(lua_State* state, const ONVIF::Mpeg4Options& value);
void push_onvif_value(lua_State* state, const ONVIF::H264Options& value);
void push_onvif_value(lua_State* state, const ONVIF::VideoEncoderConfigurationOptions& value);
void push_onvif_value(lua_State* state, const ONVIF::VideoSourceConfigurationOptions& value);
void push_onvif_value(lua_State* state, const ONVIF::AudioSourceConfigurationOptions& value);
void push_onvif_value(lua_State* state, const ONVIF::AudioEncoderConfigurationOption& value);
// The audio encoder options: the list under "options".
void push_audio_encoder_options(lua_State* state,
                                const std::vector<ONVIF::AudioEncoderConfigurationOption>& options);

void push_onvif_value(lua_State* state, const ONVIF::Vector2D& value);
void push_onvif_value(lua_State* state, const ONVIF::Vector1D& value);
void push_onvif_value(lua_State* state, const ONVIF::PTZVector& value);
void push_onvif_value(lua_State* state, const ONVIF::PTZMoveStatus& value);
void push_onvif_value(lua_State* state, const ONVIF::PTZStatus& value);
void push_onvif_value(lua_State* state, const ONVIF::PTZPreset& value);
void push_onvif_value(lua_State* state, const ONVIF::Space2DDescription& value);
void push_onvif_value(lua_State* state, const ONVIF::Space1DDescription& value);
void push_onvif_value(lua_State* state, const ONVIF::PTZSpaces& value);
void push_onvif_value(lua_State* state, const ONVIF::PTZNode& value);
void push_onvif_value(lua_State* state, const ONVIF::PanTiltLimits& value);
void push_onvif_value(lua_State* state, const ONVIF::ZoomLimits& value);
void push_onvif_value(lua_State* state, const ONVIF::PTZConfiguration& value);
void push_onvif_value(lua_State* state, const ONVIF::PTZConfigurationOptions& value);

// Enumeration members, as the integers of the module's enumeration tables.
template <class Enum, class = std::enable_if_t<std::is_enum<Enum>::value>>
void push_onvif_value(lua_State* state, Enum value)
{
    lua_pushinteger(state, static_cast<lua_Integer>(value));
}

// An optional member: nil when absent.
template <class T> void push_onvif_value(lua_State* state, const std::shared_ptr<T>& value)
{
    if (value)
        push_onvif_value(state, *value);
    else
        lua_pushnil(state);
}

// A list table: the elements at keys 1 to n, each pushed by the pusher.
template <class T, class Push> void push_onvif_list(lua_State* state, const std::vector<T>& list, Push push)
{
    lua_createtable(state, 0, 0);
    int key = 0;
    for (const T& element : list) {
        push(state, element);
        lua_rawseti(state, -2, ++key);
    }
}

// Lists of records, texts, integers and enumeration members.
template <class T> void push_onvif_value(lua_State* state, const std::vector<T>& list)
{
    push_onvif_list(state, list, [](lua_State* lua, const T& element) { push_onvif_value(lua, element); });
}

} // namespace Scripting
} // namespace Orbisk

#endif

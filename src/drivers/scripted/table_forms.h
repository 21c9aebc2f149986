#ifndef ORBISK_SRC_SCRIPTED_TABLE_FORMS_H
#define ORBISK_SRC_SCRIPTED_TABLE_FORMS_H

// The device model's values as Lua tables, the data half of the script
// interface.
//
// A push function builds a new table from a value and leaves it on the top
// of the stack (nothing when it fails). A pop function reads the value on the
// top of the stack into its target and always pops it; it returns false when
// the value has the wrong Lua type or a required member failed, logging why,
// and then leaves the target as far as it got. Members with a default take it
// when they are missing or of the wrong type.
//
// Tokens travel as "id": pushed as an integer when the token is the decimal
// text of one, popped as text.
//
// Members are read as lua_getfield reads them (push_member), so a pop
// function throws what push_member throws; its caller restores the stack.

#include "orbisk/device.h"
#include "orbisk/generic_types.h"
#include "orbisk/imaging_types.h"
#include "orbisk/media_types.h"
#include "orbisk/ptz_types.h"

#include <lua.hpp>

#include <string>
#include <vector>

namespace Orbisk {
namespace Scripting {

// Pushes the member of the table on the top of the stack, or nil when a
// metamethod of the table failed (logged at error level). A failure that a
// host function called by the metamethod handed to the host is thrown, the
// stack left as it was.
void push_member(lua_State* state, const char* name);
// Pushes the global of the name in the same way.
void push_global(lua_State* state, const char* name);

void push_audio_source(lua_State* state, const Audio_Source& source);
void push_video_resolution(lua_State* state, const Video_Resolution& resolution);
void push_video_source(lua_State* state, const Video_Source& source);
void push_audio_encoder_config(lua_State* state, const Audio_Encoder_Config& config);
void push_video_encoder_config(lua_State* state, const Video_Encoder_Config& config);
void push_imaging_settings(lua_State* state, const Imaging_Settings& settings);
void push_ptz_vector(lua_State* state, const PTZ_Vector& vector);
void push_ptz_node(lua_State* state, const PTZ_Node& node);
void push_ptz_preset(lua_State* state, const PTZ_Preset& preset);
// "speed" only when it is not 0 (the device's default).
void push_ptz_move(lua_State* state, const Absolute_PTZ_Move& move);
void push_ptz_move(lua_State* state, const Relative_PTZ_Move& move);
// "duration" in whole seconds, only when that is not 0 (until stopped).
void push_continuous_ptz_move(lua_State* state, const Continuous_PTZ_Move& move);

bool pop_bool(lua_State* state, bool& value);
// A number, or a string that Lua reads as one.
bool pop_float(lua_State* state, float& value);
// As pop_float, rounded to a 32-bit integer, halves to even.
bool pop_int(lua_State* state, int& value);
// A string or a number, up to its first NUL byte.
bool pop_string(lua_State* state, std::string& value);

bool pop_device_information(lua_State* state, Device_Information& information);
bool pop_imaging_settings(lua_State* state, Imaging_Settings& settings);
bool pop_audio_source(lua_State* state, Audio_Source& source);
bool pop_audio_encoder_config(lua_State* state, Audio_Encoder_Config& config);
bool pop_video_resolution(lua_State* state, Video_Resolution& resolution);
bool pop_video_source(lua_State* state, Video_Source& source);
// The quality is not read: the target keeps its own.
bool pop_video_encoder_config(lua_State* state, Video_Encoder_Config& config);
bool pop_ptz_vector(lua_State* state, PTZ_Vector& vector);
bool pop_ptz_node(lua_State* state, PTZ_Node& node);
bool pop_ptz_preset(lua_State* state, PTZ_Preset& preset);
bool pop_absolute_ptz_move_options(lua_State* state, Absolute_PTZ_Move_Options& options);
// The duration range is not read; it stays from 0 to 0.
bool pop_continuous_ptz_move_options(lua_State* state, Continuous_PTZ_Move_Options& options);
bool pop_relative_ptz_move_options(lua_State* state, Relative_PTZ_Move_Options& options);
// A mode is present only when its table popped.
bool pop_ptz_move_options(lua_State* state, PTZ_Move_Options& options);

// {min = ..., max = ...}, both required. Made for float.
template <class T> bool pop_range(lua_State* state, bool (*pop)(lua_State*, T&), Range<T>& range);

// A sequence; each element is read into a new default element and appended
// when it pops. True when every element popped. Made for the sources,
// encoder configurations, nodes, presets and strings.
template <class T> bool pop_array(lua_State* state, bool (*pop)(lua_State*, T&), std::vector<T>& target);

} // namespace Scripting
} // namespace Orbisk

#endif

#ifndef ORBISK_SCRIPTING_ONVIF_TABLE_FIELDS_H
#define ORBISK_SCRIPTING_ONVIF_TABLE_FIELDS_H

// The members of the table forms, one field at a time: readers take the table
// at an absolute index and pop what they fetch; set_field stores into the
// table at the top of the stack.

#include "scripting/onvif/table_forms.h"

namespace Orbisk {
namespace Scripting {

// Requires a table at the index (a negative one for a member's own slot) and
// returns its absolute index.
int check_table(lua_State* state, int index);

// A duration in milliseconds, truncated toward zero as Lua's own integer
// check does. A value that the SOAP layer cannot write (not-a-number, or none
// whose magnitude a 64-bit integer holds) raises the argument error instead.
std::int64_t check_duration(lua_State* state, int index);

// An enumeration code from 0 to the last; any other raises the argument error.
int check_code(lua_State* state, int index, int last);

// The last code of each enumeration that scripts give: the SOAP layer's own
// enumeration types hold no value beyond it.
template <class Enum> struct Last_Code;
template <> struct Last_Code<ONVIF::VideoEncoding> {
    static constexpr ONVIF::VideoEncoding value = ONVIF::VideoEncoding::H264;
};
template <> struct Last_Code<ONVIF::AudioEncoding> {
    static constexpr ONVIF::AudioEncoding value = ONVIF::AudioEncoding::AAC;
};
template <> struct Last_Code<ONVIF::IPType> {
    static constexpr ONVIF::IPType value = ONVIF::IPType::IPv6;
};
template <> struct Last_Code<ONVIF::StreamType> {
    static constexpr ONVIF::StreamType value = ONVIF::StreamType::RTP_Multicast;
};
template <> struct Last_Code<ONVIF::TransportProtocol> {
    static constexpr ONVIF::TransportProtocol value = ONVIF::TransportProtocol::HTTP;
};
template <> struct Last_Code<ONVIF::Mpeg4Profile> {
    static constexpr ONVIF::Mpeg4Profile value = ONVIF::Mpeg4Profile::ASP;
};
template <> struct Last_Code<ONVIF::H264Profile> {
    static constexpr ONVIF::H264Profile value = ONVIF::H264Profile::High;
};

// Required members.
void read_field(lua_State* state, int table, const char* key, std::string& text);
void read_field(lua_State* state, int table, const char* key, int& integer);
void read_field(lua_State* state, int table, const char* key, float& number);
void read_field(lua_State* state, int table, const char* key, std::int64_t& duration);
// A flag is never missing: nil and false are false, any other value true.
void read_field(lua_State* state, int table, const char* key, bool& flag);

template <class Enum, class = std::enable_if_t<std::is_enum<Enum>::value>>
void read_field(lua_State* state, int table, const char* key, Enum& value)
{
    lua_getfield(state, table, key);
    value = static_cast<Enum>(check_code(state, -1, static_cast<int>(Last_Code<Enum>::value)));
    lua_pop(state, 1);
}

template <class Record> void read_record_field(lua_State* state, int table, const char* key, Record& record)
{
    lua_getfield(state, table, key);
    read_onvif_value(state, -1, record);
    lua_pop(state, 1);
}

// Optional members: taken only when the value has the right kind.
void read_optional_field(lua_State* state, int table, const char* key, std::shared_ptr<std::string>& text);
void read_optional_field(lua_State* state, int table, const char* key, std::shared_ptr<float>& number);
void read_optional_field(lua_State* state, int table, const char* key,
                         std::shared_ptr<std::int64_t>& duration);

template <class Record>
void read_optional_record_field(lua_State* state, int table, const char* key, std::shared_ptr<Record>& record)
{
    lua_getfield(state, table, key);
    if (lua_istable(state, -1)) {
        record = std::make_shared<Record>();
        read_onvif_value(state, -1, *record);
    }
    lua_pop(state, 1);
}

template <class Value> void set_field(lua_State* state, const char* key, const Value& value)
{
    lua_pushstring(state, key);
    push_onvif_value(state, value);
    lua_settable(state, -3);
}

// The entity bases, whose keys come first in each derived form.
void set_entity_fields(lua_State* state, const ONVIF::DeviceEntity& entity);
void set_entity_fields(lua_State* state, const ONVIF::ConfigurationEntity& entity);

} // namespace Scripting
} // namespace Orbisk

#endif

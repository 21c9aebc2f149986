// The names of the integer codes that the ONVIF records carry: each is the
// position of the name in the schema's enumeration (not the core's encoding
// numbers).
#include "scripting/onvif/onvif_module.h"

#include "onvif/common_types.h"
#include "onvif/ptz_types.h"

#include <initializer_list>

namespace Orbisk {
namespace Scripting {

namespace {

struct Enum_Entry {
    const char* name;
    int value;
};

// Stores the enumerator's own integer, so entry("h264", VideoEncoding::H264) maps the name to
// whatever int H264 has.
template <class Enum> constexpr Enum_Entry entry(const char* name, Enum value)
{
    return Enum_Entry{name, static_cast<int>(value)};
}

struct Enum_Table {
    const char* name;
    // The list's array lives as long as the tables array in register_onvif_enums, so a table is
    // used only within that call.
    std::initializer_list<Enum_Entry> entries;
};

// Pushes the name, then the filled table. When the value below them is a table, lua_settable
// stores the enum table under the name and pops both. Otherwise lua_setglobal pops the table and
// the extra pop removes the name, so either path leaves the stack as found.
void register_table(lua_State* state, const Enum_Table& table)
{
    lua_pushstring(state, table.name);
    lua_createtable(state, 0, static_cast<int>(table.entries.size()));
    for (const Enum_Entry& entry : table.entries) {
        lua_pushinteger(state, entry.value);
        lua_setfield(state, -2, entry.name);
    }
    if (lua_istable(state, -3)) {
        lua_settable(state, -3);
    } else {
        lua_setglobal(state, table.name);
        lua_pop(state, 1);
    }
}

} // namespace

void register_onvif_enums(lua_State* state)
{
    using namespace ONVIF;
    // Seven tables, each registered in turn under its own name; a name such as "IPType" becomes a
    // table holding ipv4 and ipv6.
    const Enum_Table tables[] = {
        {"CapabilityCategory",
         {entry("all", CapabilityCategory::All), entry("analytics", CapabilityCategory::Analytics),
          entry("device", CapabilityCategory::Device), entry("events", CapabilityCategory::Events),
          entry("imaging", CapabilityCategory::Imaging), entry("media", CapabilityCategory::Media),
          entry("ptz", CapabilityCategory::PTZ)}},
        {"IPType", {entry("ipv4", IPType::IPv4), entry("ipv6", IPType::IPv6)}},
        {"MoveStatus",
         {entry("idle", MoveStatus::IDLE), entry("moving", MoveStatus::MOVING),
          entry("unknown", MoveStatus::UNKNOWN)}},
        {"AudioEncoding",
         {entry("g711", AudioEncoding::G711), entry("g726", AudioEncoding::G726),
          entry("aac", AudioEncoding::AAC)}},
        {"VideoEncoding",
         {entry("jpeg", VideoEncoding::JPEG), entry("mpeg4", VideoEncoding::MPEG4),
          entry("h264", VideoEncoding::H264)}},
        {"StreamType",
         {entry("rtp_unicast", StreamType::RTP_Unicast), entry("rtp_multicast", StreamType::RTP_Multicast)}},
        {"TransportProtocol",
         {entry("udp", TransportProtocol::UDP), entry("tcp", TransportProtocol::TCP),
          entry("rtsp", TransportProtocol::RTSP), entry("http", TransportProtocol::HTTP)}},
    };
    for (const Enum_Table& table : tables)
        register_table(state, table);
}

} // namespace Scripting
} // namespace Orbisk

/*
 * Builds the global table "obk" that scripts call into. register_module fills a new table from the
 * function list, with every entry wrapped by guarded, adds the transport constants, publishes the
 * table as "obk" and then makes the block slot. register_constants is a separate, later step that
 * adds the encoding and bit-rate-mode constants to whatever "obk" holds by then, and only when
 * that is a table. Both leave the stack as they found it.
 */
#include "scripting/obk_module.h"

#include "scripting/lua_boundary.h"

namespace Orbisk {
namespace Scripting {

namespace {

struct Function_Entry {
    const char* name;
    lua_CFunction function;
};

const Function_Entry functions[] = {
    {"band", guarded<Obk::band>},
    {"bnot", guarded<Obk::bnot>},
    {"bor", guarded<Obk::bor>},
    {"bsl", guarded<Obk::bsl>},
    {"bsr", guarded<Obk::bsr>},
    {"bxor", guarded<Obk::bxor>},
    {"ilerp", guarded<Obk::ilerp>},
    {"lerp", guarded<Obk::lerp>},
    {"rlerp", guarded<Obk::rlerp>},
    {"bounded", guarded<Obk::bounded>},
    {"round", guarded<Obk::round>},
    {"sign", guarded<Obk::sign>},
    {"toboolean", guarded<Obk::toboolean>},
    {"chars", guarded<Obk::chars>},
    {"uint8", guarded<Obk::uint8>},
    {"uint16be", guarded<Obk::uint16be>},
    {"uint16le", guarded<Obk::uint16le>},
    {"uint32be", guarded<Obk::uint32be>},
    {"uint32le", guarded<Obk::uint32le>},
    {"log", guarded<Obk::log>},
    {"format_qs", guarded<Obk::format_qs>},
    {"parse_uri", guarded<Obk::parse_uri>},
    {"format_json", guarded<Obk::format_json>},
    {"parse_json", guarded<Obk::parse_json>},
    {"sleep", guarded<Obk::sleep>},
    {"align_limit", guarded<Obk::align_limit>},
    {"timestamp", guarded<Obk::timestamp>},
};

struct Constant_Entry {
    const char* name;
    int value;
};

const Constant_Entry transports[] = {{"tcp", 1}, {"udp", 2}};

// Values repeat across groups (g_711_mu, h_264 and cbr are all 1), so a number means something
// only next to the kind of setting it is read for.
const Constant_Entry encodings_and_modes[] = {
    {"g_711_mu", 1}, {"g_711_a", 2}, {"g_726", 5},  {"aac", 6}, {"pcm", 7}, {"amr", 8},
    {"m_jpeg", 2},   {"h_264", 1},   {"mpeg_4", 4}, {"cbr", 1}, {"vbr", 2},
};

// Writes each pair into the table at the top of the stack and leaves that table there; the array
// reference gives the count at compile time.
template <std::size_t count> void set_constants(lua_State* state, const Constant_Entry (&constants)[count])
{
    for (const Constant_Entry& constant : constants) {
        lua_pushinteger(state, constant.value);
        lua_setfield(state, -2, constant.name);
    }
}

} // namespace

void register_module(lua_State* state)
{
    // The size hint covers every function plus the two transport constants, which are the table's
    // only other keys.
    lua_createtable(state, 0, sizeof functions / sizeof functions[0] + 2);
    for (const Function_Entry& entry : functions) {
        lua_pushcfunction(state, entry.function);
        lua_setfield(state, -2, entry.name);
    }
    set_constants(state, transports);
    lua_setglobal(state, "obk");
    create_block_slot(state);
}

void register_constants(lua_State* state)
{
    lua_getglobal(state, "obk");
    // A script may have replaced "obk" with a non-table, and then nothing is added; the pop
    // removes whatever the lookup pushed, nil included.
    if (lua_istable(state, -1))
        set_constants(state, encodings_and_modes);
    lua_pop(state, 1);
}

} // namespace Scripting
} // namespace Orbisk

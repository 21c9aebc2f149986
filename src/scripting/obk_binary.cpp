// The readers of bytes and integers in binary data.
#include "scripting/obk_module.h"

#include "scripting/lua_box.h"
#include "scripting/lua_integer.h"

#include <cstdint>

namespace Orbisk {
namespace Scripting {

namespace {

struct Offered_Block {
    const void* data = nullptr;
    std::size_t size = 0;
};

char block_key;

// Made with the module, so that offering a block allocates nothing.
Offered_Block* find_block(lua_State* state)
{
    lua_pushlightuserdata(state, &block_key);
    lua_rawget(state, LUA_REGISTRYINDEX);
    auto* block = static_cast<Offered_Block*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return block;
}

struct Bytes {
    const unsigned char* data;
    std::size_t size;
};

// Argument 1: the offered block (a light userdata) or a string (a number is
// taken as its text). A full userdata is refused: every one in a state holds
// the host's own memory (a wrapper's address, a boxed object), none a
// script's data.
Bytes check_data(lua_State* state)
{
    if (lua_islightuserdata(state, 1)) {
        const Offered_Block* block = find_block(state);
        if (!block || !block->data || lua_touserdata(state, 1) != block->data)
            luaL_argerror(state, 1, "not the data block being offered");
        return Bytes{static_cast<const unsigned char*>(block->data), block->size};
    }
    std::size_t size = 0;
    const char* text = luaL_checklstring(state, 1, &size);
    return Bytes{reinterpret_cast<const unsigned char*>(text), size};
}

// The length bytes from the 1-based position, which must lie in the data.
const unsigned char* check_range(lua_State* state, const Bytes& bytes, std::int32_t length)
{
    const std::int32_t position = check_int32(state, 2);
    if (position < 1 || static_cast<std::size_t>(position - 1) > bytes.size ||
        bytes.size - static_cast<std::size_t>(position - 1) < static_cast<std::size_t>(length))
        luaL_argerror(state, 2, "position out of range");
    return bytes.data + (position - 1);
}

std::uint32_t big_endian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

std::uint32_t little_endian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

int push_bits(lua_State* state, std::uint32_t bits)
{
    lua_pushinteger(state, as_signed(bits));
    return 1;
}

} // namespace

void create_block_slot(lua_State* state)
{
    lua_pushlightuserdata(state, &block_key);
    push_box<Offered_Block>(state);
    lua_rawset(state, LUA_REGISTRYINDEX);
}

void offer_block(lua_State* state, const void* data, std::size_t size)
{
    if (Offered_Block* block = find_block(state)) {
        block->data = data;
        block->size = size;
    }
}

void withdraw_block(lua_State* state)
{
    offer_block(state, nullptr, 0);
}

namespace Obk {

int chars(lua_State* state)
{
    const Bytes bytes = check_data(state);
    const std::int32_t length = check_int32(state, 3);
    if (length < 0)
        luaL_argerror(state, 3, "negative length");
    const unsigned char* first = check_range(state, bytes, length);
    lua_pushlstring(state, reinterpret_cast<const char*>(first), static_cast<std::size_t>(length));
    return 1;
}

int uint8(lua_State* state)
{
    return push_bits(state, *check_range(state, check_data(state), 1));
}

int uint16be(lua_State* state)
{
    return push_bits(state, big_endian(check_range(state, check_data(state), 2), 2));
}

int uint16le(lua_State* state)
{
    return push_bits(state, little_endian(check_range(state, check_data(state), 2), 2));
}

int uint32be(lua_State* state)
{
    return push_bits(state, big_endian(check_range(state, check_data(state), 4), 4));
}

int uint32le(lua_State* state)
{
    return push_bits(state, little_endian(check_range(state, check_data(state), 4), 4));
}

} // namespace Obk
} // namespace Scripting
} // namespace Orbisk

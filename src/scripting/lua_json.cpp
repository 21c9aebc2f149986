#include "scripting/lua_json.h"

#include <type_traits>
#include <utility>

namespace Orbisk {
namespace Scripting {

namespace {

bool has_json_form(int type)
{
    return type == LUA_TTABLE || type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TBOOLEAN ||
           type == LUA_TNIL;
}

bool convert(lua_State* state, json::UnknownElement& element, int depth);

// The table is at the top; its convertible pairs become members.
void convert_table(lua_State* state, json::Object& object, int depth)
{
    if (depth >= max_json_depth)
        throw json::Exception("Nesting too deep");
    luaL_checkstack(state, 3, "JSON conversion");
    lua_pushnil(state);
    while (lua_next(state, -2)) {
        const int key_type = lua_type(state, -2);
        if ((key_type != LUA_TSTRING && key_type != LUA_TNUMBER) || !has_json_form(lua_type(state, -1))) {
            lua_pop(state, 1);
            continue;
        }
        // The name comes from a copy: converting the key itself to text
        // would derail lua_next.
        lua_pushvalue(state, -2);
        const char* name = lua_tostring(state, -1);
        lua_insert(state, -2);
        // The value is converted before a repeated name is refused, so that
        // what fails inside it is what the conversion reports. It is made in
        // its place in the tree, not copied in: for a repeated name, in the
        // place of the earlier member's value, as the object is given up.
        json::Object::iterator member = object.find(name);
        const bool repeated = member != object.end();
        if (!repeated)
            member = object.insert(json::Object::Member(name));
        convert(state, member->element, depth + 1);
        if (repeated)
            throw json::member_exists(member->name);
        lua_pop(state, 1);
    }
}

bool convert(lua_State* state, json::UnknownElement& element, int depth)
{
    bool converted = true;
    switch (lua_type(state, -1)) {
    case LUA_TTABLE:
        convert_table(state, element, depth);
        break;
    case LUA_TNUMBER:
        static_cast<json::Number&>(element) = lua_tonumber(state, -1);
        break;
    case LUA_TSTRING:
        if (lua_isnumber(state, -1))
            static_cast<json::Number&>(element) = lua_tonumber(state, -1);
        else
            static_cast<json::String&>(element) = std::string(lua_tostring(state, -1));
        break;
    case LUA_TBOOLEAN:
        static_cast<json::Boolean&>(element) = lua_toboolean(state, -1) != 0;
        break;
    case LUA_TNIL:
        (void)static_cast<json::Null&>(element);
        break;
    default:
        converted = false;
    }
    lua_pop(state, 1);
    return converted;
}

// Pushes the values of a tree, read-only or, when it may consume the tree,
// letting go of each value once it is pushed.
template <bool consume> class Pusher : public std::conditional_t<consume, json::Visitor, json::ConstVisitor> {
    template <class T> using Visited = std::conditional_t<consume, T, const T>;

public:
    explicit Pusher(lua_State* state) : state_(state) {}

    void visit(Visited<json::Null>&) override { lua_pushnil(state_); }
    void visit(Visited<json::Boolean>& value) override { lua_pushboolean(state_, value.value()); }
    void visit(Visited<json::Number>& value) override { lua_pushnumber(state_, value.value()); }

    void visit(Visited<json::String>& value) override
    {
        lua_pushlstring(state_, value.value().data(), value.value().size());
    }

    void visit(Visited<json::Object>& value) override
    {
        luaL_checkstack(state_, 3, "JSON conversion");
        lua_createtable(state_, 0, 0);
        for (auto& member : value) {
            lua_pushlstring(state_, member.name.data(), member.name.size());
            member.element.accept(*this);
            lua_settable(state_, -3);
            let_go(member.element);
        }
    }

    void visit(Visited<json::Array>& value) override
    {
        luaL_checkstack(state_, 3, "JSON conversion");
        lua_createtable(state_, 0, 0);
        int key = 1;
        for (auto& element : value) {
            lua_pushinteger(state_, key++);
            element.accept(*this);
            lua_settable(state_, -3);
            let_go(element);
        }
    }

private:
    static void let_go(const json::UnknownElement&) {}
    static void let_go(json::UnknownElement& element)
    {
        const json::UnknownElement released(std::move(element));
    }

    lua_State* state_;
};

} // namespace

bool lua_to_json(lua_State* state, json::UnknownElement& element)
{
    return convert(state, element, 0);
}

void json_to_lua(lua_State* state, const json::UnknownElement& element)
{
    Pusher<false> pusher(state);
    element.accept(pusher);
}

void json_to_lua(lua_State* state, json::UnknownElement&& element)
{
    Pusher<true> pusher(state);
    element.accept(pusher);
    const json::UnknownElement released(std::move(element));
}

} // namespace Scripting
} // namespace Orbisk

// The device members of "obk": HTTP requests through the device's client.
#include "scripting/obk_module.h"

#include "orbisk/http_body.h"
#include "orbisk/http_status.h"
#include "scripting/lua_boundary.h"
#include "scripting/lua_box.h"

#include <Poco/Exception.h>
#include <Poco/Net/HTTPBasicCredentials.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/NetException.h>

#include <boost/bind/bind.hpp>
#include <boost/ref.hpp>

namespace Orbisk {
namespace Scripting {

namespace {

using Client_Pointer = boost::shared_ptr<HTTP_Client>;

const char client_key[] = "obk_http";

struct Device_Members {
    Client_Pointer client;
    std::string host;
    int port;
    Credentials credentials;
};

struct Exchange {
    Poco::Net::HTTPRequest request;
    Poco::Net::HTTPResponse response;
    std::string request_body;
    std::string response_body;
    bool basic = false;
    bool errors = true;
};

void set_string(lua_State* state, const char* name, const std::string& text)
{
    lua_pushlstring(state, text.data(), text.size());
    lua_setfield(state, -2, name);
}

int set_members(lua_State* state)
{
    const auto* members = static_cast<const Device_Members*>(lua_touserdata(state, 1));
    // A full userdata, not the client's bare address: the state keeps the
    // client alive for as long as a script can reach it.
    push_box<Client_Pointer>(state, members->client);
    lua_setfield(state, LUA_REGISTRYINDEX, client_key);
    lua_getglobal(state, "obk");
    if (!lua_istable(state, -1))
        return 0;
    lua_pushcfunction(state, guarded<Obk::perform_request>);
    lua_setfield(state, -2, "perform_request");
    lua_pushcfunction(state, guarded<Obk::set_timeout>);
    lua_setfield(state, -2, "set_timeout");
    set_string(state, "host", members->host);
    lua_pushinteger(state, members->port);
    lua_setfield(state, -2, "port");
    set_string(state, "username", members->credentials.username);
    set_string(state, "password", members->credentials.password);
    return 0;
}

HTTP_Client& client_of(lua_State* state)
{
    lua_getfield(state, LUA_REGISTRYINDEX, client_key);
    const Client_Pointer* client = to_box<Client_Pointer>(state, -1);
    if (!client || !*client)
        luaL_error(state, "No HTTP client");
    lua_pop(state, 1);
    return **client;
}

// The field of the table at the index when it has a text form, else null.
const char* text_field(lua_State* state, int table, const char* name, std::size_t& length)
{
    lua_getfield(state, table, name);
    const int type = lua_type(state, -1);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
        return nullptr;
    return lua_tolstring(state, -1, &length);
}

void read_request(lua_State* state, int table, Exchange& exchange)
{
    std::size_t length = 0;
    if (const char* method = text_field(state, table, "method", length))
        exchange.request.setMethod(std::string(method, length));
    if (const char* uri = text_field(state, table, "uri", length))
        exchange.request.setURI(std::string(uri, length));
    lua_getfield(state, table, "auth");
    exchange.basic = lua_toboolean(state, -1) != 0;
    if (const char* accept = text_field(state, table, "accept", length))
        exchange.request.set("Accept", std::string(accept, length));
    if (const char* content_type = text_field(state, table, "content_type", length))
        exchange.request.setContentType(std::string(content_type, length));
    if (const char* content = text_field(state, table, "content", length))
        exchange.request_body.assign(content, length);
    lua_getfield(state, table, "errors");
    if (lua_type(state, -1) == LUA_TBOOLEAN)
        exchange.errors = lua_toboolean(state, -1) != 0;
}

bool is_success(int status)
{
    return status == 200 || status == 202 || status == 204;
}

// Error statuses come back to the script as statuses; an authentication
// failure (unless the script asked for its status) and every failure of the
// exchange itself (connection, timeout, cancel) go to the host. A failure
// that left no error status behind (a refused URI, a body too large) is a
// script error: its response says nothing.
void perform(HTTP_Client& client, Exchange& exchange)
{
    if (!exchange.request_body.empty())
        exchange.request.setContentLength(static_cast<std::streamsize>(exchange.request_body.size()));
    const Body_Writer writer =
        boost::bind(write_bytes, exchange.request_body.data(), exchange.request_body.size(),
                    boost::placeholders::_1, boost::placeholders::_2);
    const Body_Reader reader = boost::bind(read_body_to_string, boost::placeholders::_1,
                                           boost::placeholders::_2, boost::ref(exchange.response_body));
    // A request marked with the scheme alone makes the client send Basic
    // credentials at once, on this and every later request, unless it has
    // already settled on a scheme.
    if (exchange.basic)
        exchange.request.setCredentials(Poco::Net::HTTPBasicCredentials::SCHEME, std::string());
    try {
        client.perform_request(exchange.request, exchange.response, writer, reader);
    } catch (const Poco::Net::NotAuthenticatedException&) {
        if (exchange.errors)
            hand_to_host();
    } catch (const Poco::IllegalStateException&) {
    } catch (const Poco::InvalidArgumentException&) {
        if (is_success(status_code(exchange.response)))
            throw;
    } catch (const Poco::Net::HTTPException&) {
    } catch (const Poco::NotFoundException&) {
    } catch (const Poco::ProtocolException&) {
        if (is_success(status_code(exchange.response)))
            throw;
    } catch (...) {
        hand_to_host();
    }
}

} // namespace

void register_device(lua_State* state, const boost::shared_ptr<HTTP_Client>& client)
{
    Device_Members members{client, client->host(), client->port(), client->credentials()};
    run_protected(state, set_members, &members);
}

namespace Obk {

int perform_request(lua_State* state)
{
    luaL_checkany(state, 1);
    const int table = lua_gettop(state);
    HTTP_Client& client = client_of(state);
    Exchange& exchange = push_box<Exchange>(state);
    if (lua_istable(state, table))
        read_request(state, table, exchange);
    perform(client, exchange);
    lua_createtable(state, 0, 3);
    lua_pushinteger(state, status_code(exchange.response));
    lua_setfield(state, -2, "status");
    set_string(state, "content_type", exchange.response.getContentType());
    set_string(state, "content", exchange.response_body);
    return 1;
}

int set_timeout(lua_State* state)
{
    const double seconds = luaL_checknumber(state, 1);
    const double bounded = seconds > 120 ? 120 : (seconds >= 1 ? seconds : 1);
    client_of(state).set_timeout(boost::posix_time::microseconds(static_cast<long long>(bounded * 1e6)));
    return 0;
}

} // namespace Obk
} // namespace Scripting
} // namespace Orbisk

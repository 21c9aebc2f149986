/*
 * Drives the camera's pan and tilt by passing property lists to Client::ptz, and keeps no state
 * but the client. Every method first requires the node token "0". Presets, home and stop each send
 * one "action=move" request through send_move_, with the command in "Cmd". A relative move sends
 * "action=movedegree", one request for each axis that moves.
 */
#include "drivers/trendnet/ptz_control.h"

#include "drivers/cgi/precondition.h"

#include "orbisk/interpolation.h"
#include "orbisk/request_uri.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Orbisk {
namespace TRENDnet {

namespace {

// The name handed to each precondition check in this file.
const char* const source = "trendnet-ptz";
const int preset_count = 8;
const float max_degrees = 40;

} // namespace

PTZ_Control::PTZ_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

std::vector<PTZ_Node> PTZ_Control::nodes()
{
    // Every other method requires the token "0", so this node's token has to be the counter's
    // first.
    Token_Counter tokens(0);
    return {PTZ_Node(tokens.next_token(), "PTZ", preset_count, false)};
}

std::vector<PTZ_Preset> PTZ_Control::presets(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    std::vector<PTZ_Preset> presets;
    for (int i = 1; i <= preset_count; ++i)
        presets.emplace_back("Position" + std::to_string(i), std::string(), PTZ_Vector(0, 0, 0));
    return presets;
}

void PTZ_Control::goto_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    send_move_(encode_query_value(preset.token));
}

void PTZ_Control::goto_home_position(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    send_move_("home");
}

void PTZ_Control::move(const PTZ_Node& node, const Relative_PTZ_Move& move)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    const PTZ_Vector& translation = move.translation;
    // One list for both axes: the tilt's command and degrees take the place of the pan's.
    Property_List query;
    query.add("action", "movedegree");
    const struct {
        float degrees;
        const char* negative;
        const char* positive;
    } axes[] = {{translation.pan, "left", "right"}, {translation.tilt, "down", "up"}};
    for (const auto& axis : axes) {
        // Skips zero, and NaN too, since NaN compares false both ways.
        if (!(axis.degrees < 0 || axis.degrees > 0))
            continue;
        // Pan -12.7 gives Cmd=left and Degree=12. Pan 0.5 still sends Degree=0, because only an
        // exact zero is skipped.
        query.set("Cmd", axis.degrees < 0 ? axis.negative : axis.positive);
        query.set("Degree", std::to_string(truncate_to_int(std::fabs(axis.degrees))));
        client_->ptz(query);
    }
}

void PTZ_Control::stop(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    send_move_("stop");
}

PTZ_Move_Options PTZ_Control::move_options(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    PTZ_Move_Options options;
    // Pan and tilt from -40 to 40, zoom 0 to 0, and a speed range of 0 to 0, since move sends
    // neither zoom nor speed.
    options.relative = boost::make_shared<Relative_PTZ_Move_Options>(
        Range<PTZ_Vector>(PTZ_Vector(-max_degrees, -max_degrees, 0), PTZ_Vector(max_degrees, max_degrees, 0)),
        Range<float>(0, 0));
    return options;
}

void PTZ_Control::send_move_(const std::string& command)
{
    // The request that presets, home and stop share; only the Cmd value differs.
    Property_List query;
    query.add("action", "move");
    query.add("Cmd", command);
    client_->ptz(query);
}

} // namespace TRENDnet
} // namespace Orbisk

/*
 * Drives the single node "0", which has 15 numbered presets. Each operation is one SendPTZ
 * request, except a continuous move, which sends up to two: pan and tilt first, then zoom. send_
 * posts one name and value. send_move_ also adds the fixed PTZ_TIMEOUT. Absolute moves go to the
 * base class once the node is checked.
 */
#include "drivers/truen/ptz_control.h"

#include "drivers/cgi/precondition.h"
#include "drivers/cgi/ptz_tables.h"
#include "drivers/truen/ptz_protocols.h"

#include "orbisk/interpolation.h"
#include "orbisk/request_uri.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Orbisk {
namespace Truen {

namespace {

const char* const source = "truen-ptz";
// Used both in the node and for numbered_presets.
const int preset_count = 15;
// Speeds are clamped to 0 to 10, which matches the ±10 continuous range in move_options.
const float max_speed = 10;
// How long the camera keeps moving after a continuous move command, in milliseconds.
const char* const move_timeout = "5000";

// The middle entry is null, and pan_tilt_command treats a null word as "no pan or tilt command".
const CGI::Direction_Words direction_words = {
    {"leftdown", "down", "rightdown"}, {"left", nullptr, "right"}, {"leftup", "up", "rightup"}};

int speed_of(float velocity)
{
    // Velocity -7.9 gives speed 7, and 14 is clamped to 10.
    return truncate_to_int(clamp_value(std::fabs(velocity), 0, max_speed));
}

// The camera's word for the move, followed by the speed of each axis that moves.
std::string pan_tilt_command(float pan, float tilt)
{
    const char* word = CGI::direction_word(direction_words, pan, tilt);
    if (!word)
        return std::string();
    std::string command = word;
    // A speed is appended only for an axis that moves: pan 3.5 and tilt -2 give the word followed
    // by ",3,2". Pan 0.4 still appends ",0".
    if (pan < 0 || pan > 0)
        command += "," + std::to_string(speed_of(pan));
    if (tilt < 0 || tilt > 0)
        command += "," + std::to_string(speed_of(tilt));
    return command;
}

std::string zoom_command(float zoom)
{
    // Zoom -4.2 gives "zoomout,4". Zero or NaN gives an empty command, which is not sent.
    if (zoom < 0)
        return "zoomout," + std::to_string(speed_of(zoom));
    if (zoom > 0)
        return "zoomin," + std::to_string(speed_of(zoom));
    return std::string();
}

} // namespace

PTZ_Control::PTZ_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

std::vector<PTZ_Node> PTZ_Control::nodes()
{
    // The node's name comes from the protocol number in SER_PTZTYPE.
    const std::string name = ptz_protocol_name(client_->properties().get_int("SER_PTZTYPE"));
    std::vector<PTZ_Node> nodes{PTZ_Node("0", name, preset_count, true)};
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << nodes.size() << " nodes\n";
    return nodes;
}

std::vector<PTZ_Preset> PTZ_Control::presets(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    std::vector<PTZ_Preset> presets = CGI::numbered_presets(preset_count);
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << presets.size() << " presets\n";
    return presets;
}

void PTZ_Control::goto_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    // The preset token is URL-encoded and sent as the value of PTZ_PRESETGOTO.
    send_("PTZ_PRESETGOTO", encode_query_value(preset.token));
}

void PTZ_Control::update_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    // Stores the camera's current position under the preset's token.
    send_("PTZ_PRESETSET", encode_query_value(preset.token));
}

void PTZ_Control::goto_home_position(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    send_("PTZ_MOVE", "home");
}

void PTZ_Control::move(const PTZ_Node& node, const Relative_PTZ_Move& move)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    const PTZ_Vector& translation = move.translation;
    // Pan 12.9, tilt -3.2 and zoom 0 give "12,-3,0,0". The values are sent without checking them
    // against the ±100 of move_options.
    send_("PTZ_RELATIVEPOSITION", std::to_string(truncate_to_int(translation.pan)) + "," +
                                      std::to_string(truncate_to_int(translation.tilt)) + "," +
                                      std::to_string(truncate_to_int(translation.zoom)) + ",0");
}

void PTZ_Control::move(const PTZ_Node& node, const Continuous_PTZ_Move& move)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    const PTZ_Vector& velocity = move.velocity;
    // Pan and tilt are sent before zoom, and an all-zero velocity sends nothing. Each command
    // carries the fixed move_timeout.
    for (const std::string& command :
         {pan_tilt_command(velocity.pan, velocity.tilt), zoom_command(velocity.zoom)})
        if (!command.empty())
            send_move_(command);
}

void PTZ_Control::move(const PTZ_Node& node, const Absolute_PTZ_Move& move)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    // The node is checked here, before the base class handles the move.
    Orbisk::PTZ_Control::move(node, move);
}

void PTZ_Control::stop(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    send_("PTZ_MOVE", "stop");
}

PTZ_Move_Options PTZ_Control::move_options(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    PTZ_Move_Options options;
    // The upper duration, 5 seconds, equals move_timeout.
    options.continuous = boost::make_shared<Continuous_PTZ_Move_Options>(
        Range<PTZ_Vector>(PTZ_Vector(-10, -10, -10), PTZ_Vector(10, 10, 10)),
        Range<boost::posix_time::time_duration>(boost::posix_time::milliseconds(10),
                                                boost::posix_time::seconds(5)));
    // ±100 on each axis, as passed through by the relative move; the speed range is 0 to 0.
    options.relative = boost::make_shared<Relative_PTZ_Move_Options>(
        Range<PTZ_Vector>(PTZ_Vector(-100, -100, -100), PTZ_Vector(100, 100, 100)), Range<float>(0, 0));
    return options;
}

// One parameter per request; send_ptz skips only an empty list, which never happens here.
void PTZ_Control::send_(const std::string& name, const std::string& value)
{
    Property_List values;
    values.add(name, value);
    client_->send_ptz(values);
}

void PTZ_Control::send_move_(const std::string& command)
{
    Property_List values;
    values.add("PTZ_MOVE", command);
    // Without it, the camera uses no timeout from this driver. Every continuous command carries
    // 5000.
    values.add("PTZ_TIMEOUT", move_timeout);
    client_->send_ptz(values);
}

} // namespace Truen
} // namespace Orbisk

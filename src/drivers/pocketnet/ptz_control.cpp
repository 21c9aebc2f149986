/*
 * Drives the single PTZ node "0" by building short query lists and sending them through the
 * client. Speeds and angles are clamped to the same ranges that move_options reports, so what
 * callers are offered matches what is sent.
 */
#include "drivers/pocketnet/ptz_control.h"

#include "drivers/cgi/precondition.h"
#include "drivers/cgi/ptz_tables.h"

#include "orbisk/interpolation.h"
#include "orbisk/request_uri.h"
#include "orbisk/text.h"

namespace Orbisk {
namespace PocketNet {

namespace {

const char* const source = "pocketnet-ptz";
const int preset_count = 32;
const Range<float> angle(-180, 180);
const Range<float> speed(1, 100);

// Clamped to 1..100 and then truncated, so 0.5 becomes 1 and 42.9 becomes 42.
int speed_of(float value)
{
    return truncate_to_int(clamp_value(value, speed.min, speed.max));
}

std::string angle_of(float value)
{
    // Clamped to -180..180 and written as text, so 270 goes out as 180.
    return format_number(clamp_value(value, angle.min, angle.max));
}

Property_List pair(const std::string& name, const std::string& value)
{
    Property_List pairs;
    pairs.add(name, value);
    return pairs;
}

} // namespace

PTZ_Control::PTZ_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

std::vector<PTZ_Node> PTZ_Control::nodes()
{
    return {PTZ_Node("0", "", preset_count, true)};
}

std::vector<PTZ_Preset> PTZ_Control::presets(const PTZ_Node&)
{
    return CGI::numbered_presets(preset_count);
}

void PTZ_Control::goto_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    // The token is encoded as a query value so that its characters cannot split or extend the
    // query.
    client_->ptz(pair("gotoserverpresetname", encode_query_value(preset.token)));
}

void PTZ_Control::update_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    // Storing a preset goes to a separate CGI through the client's general call, not through ptz.
    client_->call("/ptzconfig.cgi", pair("serverpresetname", encode_query_value(preset.token)));
}

void PTZ_Control::goto_home_position(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    client_->ptz(pair("move", "home"));
}

void PTZ_Control::move(const PTZ_Node& node, const Relative_PTZ_Move& move)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    Property_List query;
    const PTZ_Vector& translation = move.translation;
    // When no direction word comes back, only the speed is sent.
    if (const char* word = CGI::direction_word(CGI::compass_words, translation.pan, translation.tilt))
        query.add("move", word);
    query.add("speed", speed_of(move.speed));
    client_->ptz(query);
}

void PTZ_Control::move(const PTZ_Node& node, const Absolute_PTZ_Move& move)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    Property_List query;
    query.add("pan", angle_of(move.position.pan));
    query.add("tilt", angle_of(move.position.tilt));
    query.add("speed", speed_of(move.speed));
    client_->ptz(query);
}

PTZ_Move_Options PTZ_Control::move_options(const PTZ_Node&)
{
    // Absolute pan and tilt span -180..180. Relative ones span -1..1, of which only the signs are
    // used. Zoom stays 0 in both.
    return CGI::absolute_and_relative_options(
        Absolute_PTZ_Move_Options(
            Range<PTZ_Vector>(PTZ_Vector(angle.min, angle.min, 0), PTZ_Vector(angle.max, angle.max, 0)),
            speed),
        Relative_PTZ_Move_Options(Range<PTZ_Vector>(PTZ_Vector(-1, -1, 0), PTZ_Vector(1, 1, 0)), speed));
}

} // namespace PocketNet
} // namespace Orbisk

/*
 * Drives the camera's single PTZ node through query requests to "/ptz.cgi", with presets stored
 * through "/ptzconfig.cgi". Every operation first requires the node token "0" and then sends one
 * request; preset and home calls go through send_, while moves build their own query. The node is
 * offered only when the property cache holds a driver name.
 */
#include "drivers/uic/ptz_control.h"

#include "drivers/cgi/precondition.h"
#include "drivers/cgi/ptz_tables.h"

#include "orbisk/interpolation.h"
#include "orbisk/request_uri.h"
#include "orbisk/text.h"

namespace Orbisk {
namespace UIC {

namespace {

const char* const source = "uic-ptz";
const int preset_count = 8;

// The camera's own spelling.
const CGI::Direction_Words direction_words = {
    {"downleft", "down", "downrigth"}, {"left", nullptr, "right"}, {"upleft", "up", "upright"}};

} // namespace

PTZ_Control::PTZ_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

std::vector<PTZ_Node> PTZ_Control::nodes()
{
    const Property_List& properties = client_->properties();
    // The plain driver key is tried before the numbered D0 one; the first present names the node.
    for (const char* name : {"PTZ.Drivers.Driver", "PTZ.Drivers.D0.Driver"})
        if (properties.has(name))
            return {PTZ_Node("0", properties.get(name), preset_count, true)};
    return {};
}

std::vector<PTZ_Preset> PTZ_Control::presets(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    // The presets are the fixed numbered list of preset_count entries, not read from the camera.
    return CGI::numbered_presets(preset_count);
}

void PTZ_Control::goto_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    send_("/ptz.cgi", "gotoserverpresetname", encode_query_value(preset.token));
}

void PTZ_Control::update_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    send_("/ptzconfig.cgi", "serverpresetname", encode_query_value(preset.token));
}

void PTZ_Control::goto_home_position(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    send_("/ptz.cgi", "move", "home");
}

void PTZ_Control::move(const PTZ_Node& node, const Relative_PTZ_Move& move)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    Property_List query;
    const PTZ_Vector& translation = move.translation;
    // With pan and tilt both zero the table's middle entry is null, so no move word is added and
    // only rzoom and speed go out.
    if (const char* word = CGI::direction_word(direction_words, translation.pan, translation.tilt))
        query.add("move", word);
    // Truncation drops the fraction toward zero: a zoom of 2.7 sends rzoom=2 and -2.7 sends -2.
    query.add("rzoom", truncate_to_int(translation.zoom));
    query.add("speed", truncate_to_int(move.speed));
    client_->request("/ptz.cgi", query);
}

void PTZ_Control::move(const PTZ_Node& node, const Absolute_PTZ_Move& move)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    Property_List query;
    query.add("pan", format_number(move.position.pan));
    query.add("tilt", format_number(move.position.tilt));
    query.add("speed", truncate_to_int(move.speed));
    client_->request("/ptz.cgi", query);
}

PTZ_Move_Options PTZ_Control::move_options(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    // Both move kinds share a speed of 1 to 100; absolute pan and tilt span -180 to 180 with zoom
    // fixed at 0, relative pan and tilt only -1 to 1, and relative zoom -9999 to 9999.
    const Range<float> speed(1, 100);
    return CGI::absolute_and_relative_options(
        Absolute_PTZ_Move_Options(Range<PTZ_Vector>(PTZ_Vector(-180, -180, 0), PTZ_Vector(180, 180, 0)),
                                  speed),
        Relative_PTZ_Move_Options(Range<PTZ_Vector>(PTZ_Vector(-1, -1, -9999), PTZ_Vector(1, 1, 9999)),
                                  speed));
}

void PTZ_Control::send_(const std::string& path, const std::string& name, const std::string& value)
{
    Property_List query;
    query.add(name, value);
    client_->request(path, query);
}

} // namespace UIC
} // namespace Orbisk

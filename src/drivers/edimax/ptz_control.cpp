/*
 * Drives the camera's single PTZ node through its CGIs. Each call first requires the node token
 * "0", then builds a query and sends it through the shared client. Presets are addressed by their
 * token as the server preset index. A move becomes one compass word chosen from the signs of pan
 * and tilt.
 */
#include "drivers/edimax/ptz_control.h"

#include "drivers/cgi/precondition.h"
#include "drivers/cgi/ptz_tables.h"

#include "orbisk/request_uri.h"

namespace Orbisk {
namespace Edimax {

namespace {

const char* const source = "edimax-ptz";
// The node's preset count and the list that presets returns both come from this one number, so
// they always agree.
const int preset_count = 8;
const char* const ptz_path = "/camera-cgi/com/ptz.cgi";

} // namespace

PTZ_Control::PTZ_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

std::vector<PTZ_Node> PTZ_Control::nodes()
{
    return {PTZ_Node("0", "PTZ", preset_count, false)};
}

std::vector<PTZ_Preset> PTZ_Control::presets(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    return CGI::numbered_presets(preset_count);
}

void PTZ_Control::goto_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    Property_List query;
    // The preset token itself is the index the camera receives, encoded as a query value.
    query.add("gotoserverpresetIndex", encode_query_value(preset.token));
    client_->request(ptz_path, query);
}

void PTZ_Control::update_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    Property_List query;
    query.add("presetNo", encode_query_value(preset.token));
    query.add("setserverpresetname", encode_query_value(preset.name));
    client_->request("/camera-cgi/com/ptzconfig.cgi", query);
}

void PTZ_Control::move(const PTZ_Node& node, const Relative_PTZ_Move& move)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    Property_List query;
    const PTZ_Vector& translation = move.translation;
    // When direction_word gives no word, the request still goes out, with an empty query.
    if (const char* word = CGI::direction_word(CGI::compass_words, translation.pan, translation.tilt))
        query.add("move", word);
    client_->request(ptz_path, query);
}

PTZ_Move_Options PTZ_Control::move_options(const PTZ_Node& node)
{
    ORBISK_CGI_REQUIRE(node.token == "0", source);
    // Pan and tilt each run from -1 to 1 and zoom is fixed at 0. The speed range of 0 to 0 leaves
    // no speed to choose.
    return CGI::relative_options(Relative_PTZ_Move_Options(
        Range<PTZ_Vector>(PTZ_Vector(-1, -1, 0), PTZ_Vector(1, 1, 0)), Range<float>(0, 0)));
}

} // namespace Edimax
} // namespace Orbisk

/*
 * Drives the camera's pan, tilt and zoom by sending one "Dir" word per request to "/SetPTZ.cgi":
 * preset recall and store, one-step or continuous moves, and stop. The constructor reads
 * "/GetPTZ.cgi" and switches the camera to Pelco-D when it reports another protocol. A move
 * becomes zero, one or two requests, pan and tilt first and then zoom, each word chosen from the
 * signs of the vector alone. Continuous moves add "Start" to the same words and run until stop()
 * sends "Stop".
 */
#include "drivers/hunt/ptz_control.h"

#include "drivers/cgi/ptz_tables.h"

#include "orbisk/request_uri.h"

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace Hunt {

namespace {

const char* const set_ptz = "/SetPTZ.cgi";
// The camera's number of the Pelco-D protocol.
const int pelco_d = 9;
const int preset_count = 32;

// Rows run from down to up and columns from left to right; the middle entry is null, so a vector
// with no pan or tilt sends no pan-tilt request.
const CGI::Direction_Words direction_words = {
    {"DownLeft", "Down", "DownRight"}, {"Left", nullptr, "Right"}, {"UpLeft", "Up", "UpRight"}};

// Only the sign counts: -0.3 gives "ZoomOut", 0.8 gives "ZoomIn", and 0 gives no word, so no zoom
// request is sent.
const char* zoom_word(float zoom)
{
    return zoom < 0 ? "ZoomOut" : (zoom > 0 ? "ZoomIn" : nullptr);
}

Range<PTZ_Vector> unit_directions()
{
    return Range<PTZ_Vector>(PTZ_Vector(-1, -1, -1), PTZ_Vector(1, 1, 1));
}

} // namespace

PTZ_Control::PTZ_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    Property_List settings;
    client_->request_parameters(settings, "/GetPTZ.cgi", Property_List());
    // A camera whose answer has no PTZModel reads as 0, so it is switched too.
    if (settings.get_int("PTZModel", 0) != pelco_d) {
        // Cleared so that only PTZModel is written back, not the other values just read.
        settings.clear();
        settings.set("PTZModel", pelco_d);
        client_->request(set_ptz, settings);
    }
}

std::vector<PTZ_Node> PTZ_Control::nodes()
{
    return {PTZ_Node("1", "PELCO-D", preset_count, false)};
}

std::vector<PTZ_Preset> PTZ_Control::presets(const PTZ_Node&)
{
    return CGI::numbered_presets(preset_count, 1);
}

void PTZ_Control::goto_preset(const PTZ_Node&, const PTZ_Preset& preset)
{
    // Preset "5" sends Dir=Point5 here, and Dir=Preset5 in update_preset.
    set_ptz_("Point" + encode_query_value(preset.token));
}

void PTZ_Control::update_preset(const PTZ_Node&, const PTZ_Preset& preset)
{
    set_ptz_("Preset" + encode_query_value(preset.token));
}

void PTZ_Control::move(const PTZ_Node&, const Relative_PTZ_Move& move)
{
    move_toward_(move.translation, "");
}

void PTZ_Control::move(const PTZ_Node&, const Continuous_PTZ_Move& move)
{
    move_toward_(move.velocity, "Start");
}

void PTZ_Control::stop(const PTZ_Node&)
{
    set_ptz_("Stop");
}

PTZ_Move_Options PTZ_Control::move_options(const PTZ_Node&)
{
    // Both spaces are the unit cube, since only the sign of each axis reaches the camera.
    PTZ_Move_Options options =
        CGI::relative_options(Relative_PTZ_Move_Options(unit_directions(), Range<float>(0, 0)));
    options.continuous = boost::make_shared<Continuous_PTZ_Move_Options>();
    options.continuous->velocity = unit_directions();
    return options;
}

void PTZ_Control::move_toward_(const PTZ_Vector& direction, const char* suffix)
{
    // Pan-tilt and zoom go in separate requests, so a vector with both sends two; zoom -1 with
    // "Start" sends ZoomOutStart.
    if (const char* word = CGI::direction_word(direction_words, direction.pan, direction.tilt))
        set_ptz_(word + std::string(suffix));
    if (const char* word = zoom_word(direction.zoom))
        set_ptz_(word + std::string(suffix));
}

void PTZ_Control::set_ptz_(const std::string& direction)
{
    Property_List query;
    query.add("Dir", direction);
    client_->request(set_ptz, query);
}

} // namespace Hunt
} // namespace Orbisk

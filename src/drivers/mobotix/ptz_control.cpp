#include "drivers/mobotix/ptz_control.h"

#include "drivers/cgi/ptz_tables.h"

#include <Poco/NumberParser.h>

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace MOBOTIX {

namespace {

const int preset_count = 64;
const std::uint8_t receiver_address = 0x01;
const std::uint8_t home_preset = 92;

const Pelco_D_Command stop_command{0x00, 0x00, 0x00, 0x00};
const Pelco_D_Command pan_left{0x00, 0x04, 0x1F, 0x00};
const Pelco_D_Command pan_right{0x00, 0x02, 0x1F, 0x00};
const Pelco_D_Command tilt_down{0x00, 0x10, 0x00, 0x1F};
const Pelco_D_Command tilt_up{0x00, 0x08, 0x00, 0x1F};
const Pelco_D_Command step_left{0x00, 0x41, 0x00, 0x80};
const Pelco_D_Command step_right{0x00, 0x43, 0x00, 0x80};
const Pelco_D_Command step_down{0x00, 0x47, 0x00, 0x80};
const Pelco_D_Command step_up{0x00, 0x45, 0x00, 0x80};

Pelco_D_Command goto_preset_command(int number)
{
    return {0x00, 0x07, 0x00, static_cast<std::uint8_t>(number)};
}

Pelco_D_Command set_preset_command(int number)
{
    return {0x00, 0x03, 0x00, static_cast<std::uint8_t>(number)};
}

} // namespace

PTZ_Control::PTZ_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

std::vector<PTZ_Node> PTZ_Control::nodes()
{
    return {PTZ_Node("0", "PTZ", preset_count, true)};
}

std::vector<PTZ_Preset> PTZ_Control::presets(const PTZ_Node&)
{
    return CGI::numbered_presets(preset_count, 1);
}

void PTZ_Control::goto_preset(const PTZ_Node&, const PTZ_Preset& preset)
{
    send_command_(goto_preset_command(Poco::NumberParser::parse(preset.token)));
}

void PTZ_Control::update_preset(const PTZ_Node&, const PTZ_Preset& preset)
{
    send_command_(set_preset_command(Poco::NumberParser::parse(preset.token)));
}

void PTZ_Control::goto_home_position(const PTZ_Node&)
{
    send_command_(goto_preset_command(home_preset));
}

void PTZ_Control::move(const PTZ_Node&, const Relative_PTZ_Move& move)
{
    const PTZ_Vector& translation = move.translation;
    if (translation.pan < 0)
        send_command_(step_left);
    else if (translation.pan > 0)
        send_command_(step_right);
    if (translation.tilt < 0)
        send_command_(step_down);
    else if (translation.tilt > 0)
        send_command_(step_up);
    if (translation.zoom < 0)
        client_->set_param("general", "camera", "right");
    else if (translation.zoom > 0)
        client_->set_param("general", "camera", "left");
}

void PTZ_Control::move(const PTZ_Node&, const Continuous_PTZ_Move& move)
{
    const PTZ_Vector& velocity = move.velocity;
    if (velocity.pan < 0)
        send_command_(pan_left);
    else if (velocity.pan > 0)
        send_command_(pan_right);
    if (velocity.tilt < 0)
        send_command_(tilt_down);
    else if (velocity.tilt > 0)
        send_command_(tilt_up);
}

void PTZ_Control::stop(const PTZ_Node&)
{
    send_command_(stop_command);
}

PTZ_Move_Options PTZ_Control::move_options(const PTZ_Node&)
{
    PTZ_Move_Options options;
    options.relative = boost::make_shared<Relative_PTZ_Move_Options>(
        Range<PTZ_Vector>(PTZ_Vector(-1, -1, -1), PTZ_Vector(1, 1, 1)), Range<float>(0, 0));
    return options;
}

void PTZ_Control::send_pelco_(std::uint8_t address, const Pelco_D_Command& command)
{
    Property_List query;
    query.add("action", "putrs232");
    query.add("rs232outtext", rs232_text(pelco_d_frame(address, command)));
    client_->request("/control/rcontrol", query);
}

void PTZ_Control::send_command_(const Pelco_D_Command& command)
{
    send_pelco_(receiver_address, command);
}

} // namespace MOBOTIX
} // namespace Orbisk

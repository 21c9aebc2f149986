/*
 * Drives a head on the camera's serial port. Each operation chooses the Pelco-D command 2 and data
 * octets. send_command adds receiver address 1, and send_pelco frames the octets, percent-encodes
 * them and posts them as one request. Relative zoom instead writes the camera's "camera" parameter
 * in section "general".
 */
#include "drivers/mobotix/ptz_control.h"

#include "drivers/cgi/ptz_tables.h"
#include "drivers/mobotix/pelco_d.h"

#include <Poco/NumberParser.h>

#include <boost/make_shared.hpp>

#include <string>

namespace Orbisk {
namespace MOBOTIX {

namespace {

const int preset_count = 64;
const std::uint8_t receiver_address = 0x01;
const std::uint8_t home_preset = 92;
// Pelco-D command 2 of each operation (command 1 is always 0). A preset's number is its data 2.
const std::uint8_t goto_preset_command = 0x07;
const std::uint8_t set_preset_command = 0x03;
const std::uint8_t pan_left = 0x04;
const std::uint8_t pan_right = 0x02;
const std::uint8_t tilt_down = 0x10;
const std::uint8_t tilt_up = 0x08;
const std::uint8_t step_left = 0x41;
const std::uint8_t step_right = 0x43;
const std::uint8_t step_down = 0x47;
const std::uint8_t step_up = 0x45;
// The speed of a continuous move (data 1 for pan, data 2 for tilt), and the size of a step (data 2).
const std::uint8_t pan_tilt_speed = 0x1F;
// A relative move always sends this fixed step size, whatever amount is requested.
const std::uint8_t step_size = 0x80;

// Data 2 is one octet: a larger preset number goes as its low octet.
std::uint8_t low_octet(int number)
{
    // Example: preset 300 is sent as 44, which is 300 minus 256.
    return static_cast<std::uint8_t>(number);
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
    // Example: token "5" gives the frame FF 01 00 07 00 05 0D, whose checksum is 1+0+7+0+5=13.
    send_command(0x00, goto_preset_command, 0x00, low_octet(Poco::NumberParser::parse(preset.token)));
}

void PTZ_Control::update_preset(const PTZ_Node&, const PTZ_Preset& preset)
{
    send_command(0x00, set_preset_command, 0x00, low_octet(Poco::NumberParser::parse(preset.token)));
}

void PTZ_Control::goto_home_position(const PTZ_Node&)
{
    send_command(0x00, goto_preset_command, 0x00, home_preset);
}

void PTZ_Control::move(const PTZ_Node&, const Relative_PTZ_Move& move)
{
    const PTZ_Vector& translation = move.translation;
    // Only the signs count, and pan and tilt go as separate frames with pan first; a zero
    // component sends nothing.
    if (translation.pan < 0)
        send_command(0x00, step_left, 0x00, step_size);
    else if (translation.pan > 0)
        send_command(0x00, step_right, 0x00, step_size);
    if (translation.tilt < 0)
        send_command(0x00, step_down, 0x00, step_size);
    else if (translation.tilt > 0)
        send_command(0x00, step_up, 0x00, step_size);
    // Zooming out writes "right" and zooming in writes "left".
    if (translation.zoom < 0)
        client_->set_param("general", "camera", "right");
    else if (translation.zoom > 0)
        client_->set_param("general", "camera", "left");
}

void PTZ_Control::move(const PTZ_Node&, const Continuous_PTZ_Move& move)
{
    const PTZ_Vector& velocity = move.velocity;
    // Pan speed goes in data 1 and tilt speed in data 2, matching the Pelco-D octet order.
    if (velocity.pan < 0)
        send_command(0x00, pan_left, pan_tilt_speed, 0x00);
    else if (velocity.pan > 0)
        send_command(0x00, pan_right, pan_tilt_speed, 0x00);
    if (velocity.tilt < 0)
        send_command(0x00, tilt_down, 0x00, pan_tilt_speed);
    else if (velocity.tilt > 0)
        send_command(0x00, tilt_up, 0x00, pan_tilt_speed);
}

void PTZ_Control::stop(const PTZ_Node&)
{
    // A frame with all four octets zero stops every movement.
    send_command(0x00, 0x00, 0x00, 0x00);
}

PTZ_Move_Options PTZ_Control::move_options(const PTZ_Node&)
{
    PTZ_Move_Options options;
    // Each axis accepts -1 to 1, matching the sign-only steps, and the speed range is 0 to 0.
    options.relative = boost::make_shared<Relative_PTZ_Move_Options>(
        Range<PTZ_Vector>(PTZ_Vector(-1, -1, -1), PTZ_Vector(1, 1, 1)), Range<float>(0, 0));
    return options;
}

void PTZ_Control::send_pelco(std::uint8_t address, std::uint8_t command1, std::uint8_t command2,
                             std::uint8_t data1, std::uint8_t data2)
{
    Property_List query;
    query.add("action", "putrs232");
    // Example: the sync octet 0xFF is written "%FF".
    query.add("rs232outtext", rs232_text(pelco_d_frame(address, {command1, command2, data1, data2})));
    // The camera's answer tells nothing of the head.
    std::string answer;
    // The answer text is read and discarded.
    client_->request_text(answer, "/control/rcontrol", query);
}

void PTZ_Control::send_command(std::uint8_t command1, std::uint8_t command2, std::uint8_t data1,
                               std::uint8_t data2)
{
    // Every frame uses receiver address 1.
    send_pelco(receiver_address, command1, command2, data1, data2);
}

} // namespace MOBOTIX
} // namespace Orbisk

/*
 * Supplies the default PTZ behaviour. The queries report no nodes, no presets and default move
 * options, while every command (preset, home position, each kind of move and stop) throws
 * Poco::NotImplementedException with a message naming the operation.
 */
#include "orbisk/ptz_control.h"

#include <Poco/Exception.h>

namespace Orbisk {

PTZ_Control::~PTZ_Control() = default;

// No nodes, so a caller that walks nodes() finds nothing to command.
std::vector<PTZ_Node> PTZ_Control::nodes()
{
    return {};
}

std::vector<PTZ_Preset> PTZ_Control::presets(const PTZ_Node&)
{
    return {};
}

// Every command throws instead of ignoring the request, so a caller learns that the move did not
// happen.
void PTZ_Control::goto_preset(const PTZ_Node&, const PTZ_Preset&)
{
    throw Poco::NotImplementedException("PTZ presets are not implemented");
}

void PTZ_Control::update_preset(const PTZ_Node&, const PTZ_Preset&)
{
    throw Poco::NotImplementedException("PTZ preset update is not implemented");
}

void PTZ_Control::goto_home_position(const PTZ_Node&)
{
    throw Poco::NotImplementedException("Home position operations are not supported");
}

void PTZ_Control::update_home_position(const PTZ_Node&)
{
    throw Poco::NotImplementedException("Home position modification is not supported");
}

void PTZ_Control::move(const PTZ_Node&, const Relative_PTZ_Move&)
{
    throw Poco::NotImplementedException("Relative PTZ control is not supported");
}

void PTZ_Control::move(const PTZ_Node&, const Continuous_PTZ_Move&)
{
    throw Poco::NotImplementedException("Continuous PTZ control is not supported");
}

void PTZ_Control::move(const PTZ_Node&, const Absolute_PTZ_Move&)
{
    throw Poco::NotImplementedException("Absolute PTZ control is not supported");
}

void PTZ_Control::stop(const PTZ_Node&)
{
    throw Poco::NotImplementedException("PTZ stop operation is not supported");
}

// Default-constructed options, whatever PTZ_Move_Options holds by default.
PTZ_Move_Options PTZ_Control::move_options(const PTZ_Node&)
{
    return PTZ_Move_Options();
}

} // namespace Orbisk

/*
 * Gives Imaging_Control its base behaviour. Settings and focus options read back as
 * default-constructed values. Setting the imaging and stopping the focus do nothing. Every kind of
 * focus move throws Poco::NotImplementedException.
 */
#include "orbisk/imaging_control.h"

#include <Poco/Exception.h>

namespace Orbisk {

Imaging_Control::~Imaging_Control() = default;

Imaging_Settings Imaging_Control::imaging_settings(const Video_Source&)
{
    return Imaging_Settings();
}

// Ignores the settings without error, so this call does not tell a caller whether they took
// effect.
void Imaging_Control::set_imaging_settings(const Video_Source&, const Imaging_Settings&) {}

void Imaging_Control::move_focus(const Video_Source&, const Relative_Focus_Move&)
{
    throw Poco::NotImplementedException("Relative focus control is not supported");
}

void Imaging_Control::move_focus(const Video_Source&, const Continuous_Focus_Move&)
{
    throw Poco::NotImplementedException("Continuous focus control is not supported");
}

void Imaging_Control::move_focus(const Video_Source&, const Absolute_Focus_Move&)
{
    throw Poco::NotImplementedException("Absolute focus control is not supported");
}

// Succeeds without acting, even though no focus move can be started by this base.
void Imaging_Control::stop_focus(const Video_Source&) {}

Focus_Move_Options Imaging_Control::focus_move_options(const Video_Source&)
{
    return Focus_Move_Options();
}

} // namespace Orbisk

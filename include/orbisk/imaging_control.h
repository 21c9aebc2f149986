#ifndef ORBISK_IMAGING_CONTROL_H
#define ORBISK_IMAGING_CONTROL_H

#include "orbisk/imaging_types.h"
#include "orbisk/media_types.h"

namespace Orbisk {

// Image adjustments of a device's video sources. Defaults: no values, a
// setter that does nothing, and no focus control.
class Imaging_Control {
public:
    virtual ~Imaging_Control() = 0;

    virtual Imaging_Settings imaging_settings(const Video_Source& source);
    virtual void set_imaging_settings(const Video_Source& source, const Imaging_Settings& settings);
    virtual void move_focus(const Video_Source& source, const Relative_Focus_Move& move);
    virtual void move_focus(const Video_Source& source, const Continuous_Focus_Move& move);
    virtual void move_focus(const Video_Source& source, const Absolute_Focus_Move& move);
    virtual void stop_focus(const Video_Source& source);
    virtual Focus_Move_Options focus_move_options(const Video_Source& source);
};

} // namespace Orbisk

#endif

#ifndef ORBISK_PTZ_CONTROL_H
#define ORBISK_PTZ_CONTROL_H

#include "orbisk/ptz_types.h"

#include <vector>

namespace Orbisk {

// Pan, tilt and zoom of a device's nodes. Defaults: empty lists, no move
// options, and Poco::NotImplementedException for every action.
class PTZ_Control {
public:
    virtual ~PTZ_Control() = 0;

    virtual std::vector<PTZ_Node> nodes();
    virtual std::vector<PTZ_Preset> presets(const PTZ_Node& node);
    virtual void goto_preset(const PTZ_Node& node, const PTZ_Preset& preset);
    virtual void update_preset(const PTZ_Node& node, const PTZ_Preset& preset);
    virtual void goto_home_position(const PTZ_Node& node);
    virtual void update_home_position(const PTZ_Node& node);
    virtual void move(const PTZ_Node& node, const Relative_PTZ_Move& move);
    virtual void move(const PTZ_Node& node, const Continuous_PTZ_Move& move);
    virtual void move(const PTZ_Node& node, const Absolute_PTZ_Move& move);
    virtual void stop(const PTZ_Node& node);
    virtual PTZ_Move_Options move_options(const PTZ_Node& node);
};

} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_PSIA_PTZ_CONTROL_H
#define ORBISK_SRC_DRIVERS_PSIA_PTZ_CONTROL_H

#include "orbisk/ptz_control.h"

#include "psia/ptz.h"

#include <memory>

namespace Orbisk {
namespace PSIA {

// Continuous moves, stop and presets of the PTZ channels (a node's token is a channel id, a preset's token a
// preset id). A PSIA failure is logged and the operation returns what it has, except a refusal of the
// credentials, which ends it with Poco::Net::NotAuthenticatedException; home positions, relative and
// absolute moves are not supported.
class PTZ_Control : public Orbisk::PTZ_Control {
public:
    explicit PTZ_Control(const std::shared_ptr<::PSIA::PTZ>& ptz);

    std::vector<PTZ_Node> nodes() override;
    std::vector<PTZ_Preset> presets(const PTZ_Node& node) override;
    void goto_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    void update_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    using Orbisk::PTZ_Control::move;
    // The velocity in the camera's units, -100 to 100 per axis, truncated to integers; the duration is not
    // used.
    void move(const PTZ_Node& node, const Continuous_PTZ_Move& move) override;
    void stop(const PTZ_Node& node) override;
    PTZ_Move_Options move_options(const PTZ_Node& node) override;

private:
    std::shared_ptr<::PSIA::PTZ> ptz_;
};

} // namespace PSIA
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_TRUEN_PTZ_CONTROL_H
#define ORBISK_SRC_DRIVERS_TRUEN_PTZ_CONTROL_H

#include "drivers/truen/client.h"

#include "orbisk/ptz_control.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace Truen {

// The one node "0", a PTZ head attached to the camera and driven through "/httpapi/SendPTZ": 15 presets,
// the home position, relative and continuous moves, and stop.
class PTZ_Control : public Orbisk::PTZ_Control {
public:
    explicit PTZ_Control(const boost::shared_ptr<Client>& client);

    // Named after the head's protocol.
    std::vector<PTZ_Node> nodes() override;
    std::vector<PTZ_Preset> presets(const PTZ_Node& node) override;
    void goto_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    void update_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    void goto_home_position(const PTZ_Node& node) override;
    // Pan, tilt and zoom truncated to integers; the speed is not sent.
    void move(const PTZ_Node& node, const Relative_PTZ_Move& move) override;
    // A pan and tilt command, then a zoom command, each with speeds 0 to 10 and only when it moves; the
    // duration is not sent (the camera stops after 5 seconds).
    void move(const PTZ_Node& node, const Continuous_PTZ_Move& move) override;
    // Not supported.
    void move(const PTZ_Node& node, const Absolute_PTZ_Move& move) override;
    void stop(const PTZ_Node& node) override;
    PTZ_Move_Options move_options(const PTZ_Node& node) override;

private:
    void send_(const std::string& name, const std::string& value);
    void send_move_(const std::string& command);

    boost::shared_ptr<Client> client_;
};

} // namespace Truen
} // namespace Orbisk

#endif

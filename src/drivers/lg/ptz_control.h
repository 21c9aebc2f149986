#ifndef ORBISK_SRC_DRIVERS_LG_PTZ_CONTROL_H
#define ORBISK_SRC_DRIVERS_LG_PTZ_CONTROL_H

#include "drivers/lg/client.h"

#include "orbisk/generic_types.h"
#include "orbisk/ptz_control.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Orbisk {
namespace LG {

// The camera's PTZ protocol as the one node "0", with the camera's own presets, continuous moves within the
// protocol's speed ranges and stop, all through "ControlPTZ" and the preset commands. The protocol and its
// ranges are read once by the constructor; without a protocol there is no node. The node's token goes to
// the camera as its channel.
class PTZ_Control : public Orbisk::PTZ_Control {
public:
    explicit PTZ_Control(const boost::shared_ptr<Client>& client);

    std::vector<PTZ_Node> nodes() override;
    // Tokens are the names the camera lists.
    std::vector<PTZ_Preset> presets(const PTZ_Node& node) override;
    void goto_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    // The preset is removed and added again at the current position.
    void update_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    // The camera's preset "*HOME*".
    void goto_home_position(const PTZ_Node& node) override;
    // Each axis with a speed range and a velocity moves at the velocity's whole part, kept within the range,
    // until stop; the duration is not used.
    void move(const PTZ_Node& node, const Continuous_PTZ_Move& move) override;
    void stop(const PTZ_Node& node) override;
    PTZ_Move_Options move_options(const PTZ_Node& node) override;

    using Orbisk::PTZ_Control::move;

private:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    void control_ptz_(const PTZ_Node& node, const Pairs& pairs);

    boost::shared_ptr<Client> client_;
    Property_List protocol_;
    Range<int> presets_;
    Range<int> pan_speed_;
    Range<int> tilt_speed_;
    Range<int> zoom_speed_;
};

} // namespace LG
} // namespace Orbisk

#endif

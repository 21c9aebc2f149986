#ifndef ORBISK_SRC_DRIVERS_TRENDNET_PTZ_CONTROL_H
#define ORBISK_SRC_DRIVERS_TRENDNET_PTZ_CONTROL_H

#include "drivers/trendnet/client.h"

#include "orbisk/ptz_control.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace TRENDnet {

// The one node "0", the camera's pan and tilt driven through "/cgi/admin/ptctrl.cgi": eight fixed
// positions, the home position, relative moves in degrees and stop.
class PTZ_Control : public Orbisk::PTZ_Control {
public:
    explicit PTZ_Control(const boost::shared_ptr<Client>& client);

    // Reports no home position, although goto_home_position works.
    std::vector<PTZ_Node> nodes() override;
    // "Position1" to "Position8", the camera's own words for them.
    std::vector<PTZ_Preset> presets(const PTZ_Node& node) override;
    void goto_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    void goto_home_position(const PTZ_Node& node) override;
    // Whole degrees of pan, then of tilt, one request each axis that moves; zoom and speed are not sent.
    void move(const PTZ_Node& node, const Relative_PTZ_Move& move) override;
    void stop(const PTZ_Node& node) override;
    PTZ_Move_Options move_options(const PTZ_Node& node) override;

    using Orbisk::PTZ_Control::move;

private:
    void send_move_(const std::string& command);

    boost::shared_ptr<Client> client_;
};

} // namespace TRENDnet
} // namespace Orbisk

#endif

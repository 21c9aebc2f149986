#ifndef ORBISK_SRC_DRIVERS_POCKETNET_PTZ_CONTROL_H
#define ORBISK_SRC_DRIVERS_POCKETNET_PTZ_CONTROL_H

#include "drivers/pocketnet/client.h"

#include "orbisk/ptz_control.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace PocketNet {

// The one node "0", driven through "/ptz.cgi": pan and tilt by absolute and relative moves, 32 server
// presets (stored through "/ptzconfig.cgi") and the home position. The camera's answers are only logged.
class PTZ_Control : public Orbisk::PTZ_Control {
public:
    explicit PTZ_Control(const boost::shared_ptr<Client>& client);

    std::vector<PTZ_Node> nodes() override;
    // Any node has the 32 presets.
    std::vector<PTZ_Preset> presets(const PTZ_Node& node) override;
    void goto_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    void update_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    void goto_home_position(const PTZ_Node& node) override;
    // Only the signs of pan and tilt are sent, as a direction word, with the speed.
    void move(const PTZ_Node& node, const Relative_PTZ_Move& move) override;
    // Pan and tilt within -180..180 and the speed within 1..100; the zoom is not sent.
    void move(const PTZ_Node& node, const Absolute_PTZ_Move& move) override;
    // The same for any node.
    PTZ_Move_Options move_options(const PTZ_Node& node) override;

    using Orbisk::PTZ_Control::move;

private:
    boost::shared_ptr<Client> client_;
};

} // namespace PocketNet
} // namespace Orbisk

#endif

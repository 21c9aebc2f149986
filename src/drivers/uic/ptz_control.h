#ifndef ORBISK_SRC_DRIVERS_UIC_PTZ_CONTROL_H
#define ORBISK_SRC_DRIVERS_UIC_PTZ_CONTROL_H

#include "drivers/uic/client.h"

#include "orbisk/ptz_control.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace UIC {

// The one node "0", driven through "/ptz.cgi": absolute and relative moves, 8 server presets (stored
// through "/ptzconfig.cgi") and the home position.
class PTZ_Control : public Orbisk::PTZ_Control {
public:
    explicit PTZ_Control(const boost::shared_ptr<Client>& client);

    // The node named after the camera's PTZ driver; none when the camera reports no driver.
    std::vector<PTZ_Node> nodes() override;
    std::vector<PTZ_Preset> presets(const PTZ_Node& node) override;
    void goto_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    void update_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    void goto_home_position(const PTZ_Node& node) override;
    // Only the signs of pan and tilt are sent, as a direction word, with the zoom steps and the speed.
    void move(const PTZ_Node& node, const Relative_PTZ_Move& move) override;
    // Pan and tilt in degrees, and the speed; the zoom is not sent.
    void move(const PTZ_Node& node, const Absolute_PTZ_Move& move) override;
    PTZ_Move_Options move_options(const PTZ_Node& node) override;

    using Orbisk::PTZ_Control::move;

private:
    void send_(const std::string& path, const std::string& name, const std::string& value);

    boost::shared_ptr<Client> client_;
};

} // namespace UIC
} // namespace Orbisk

#endif

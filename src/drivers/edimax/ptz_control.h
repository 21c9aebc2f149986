#ifndef ORBISK_SRC_DRIVERS_EDIMAX_PTZ_CONTROL_H
#define ORBISK_SRC_DRIVERS_EDIMAX_PTZ_CONTROL_H

#include "drivers/edimax/client.h"

#include "orbisk/ptz_control.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace Edimax {

// The one node "0": relative moves by direction words and 8 server presets, through the camera's PTZ
// CGIs. No home position.
class PTZ_Control : public Orbisk::PTZ_Control {
public:
    explicit PTZ_Control(const boost::shared_ptr<Client>& client);

    std::vector<PTZ_Node> nodes() override;
    std::vector<PTZ_Preset> presets(const PTZ_Node& node) override;
    void goto_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    // Stores the current position under the preset's token and name.
    void update_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    // Only the signs of pan and tilt are sent, as a direction word; without either, the camera is asked
    // nothing but the PTZ CGI itself.
    void move(const PTZ_Node& node, const Relative_PTZ_Move& move) override;
    PTZ_Move_Options move_options(const PTZ_Node& node) override;

    using Orbisk::PTZ_Control::move;

private:
    boost::shared_ptr<Client> client_;
};

} // namespace Edimax
} // namespace Orbisk

#endif

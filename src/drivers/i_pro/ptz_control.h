#ifndef ORBISK_SRC_DRIVERS_I_PRO_PTZ_CONTROL_H
#define ORBISK_SRC_DRIVERS_I_PRO_PTZ_CONTROL_H

#include "drivers/i_pro/client.h"

#include "orbisk/ptz_control.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace Panasonic {
namespace i_Pro {

// The one node "0" of a camera whose model has PTZ, driven through "/cgi-bin/camctrl" by relative steps,
// presets (stored through "/cgi-bin/camposiset") and the home position. What it offers follows the model.
class PTZ_Control : public Orbisk::PTZ_Control {
public:
    explicit PTZ_Control(const boost::shared_ptr<Client>& client);

    std::vector<PTZ_Node> nodes() override;
    // Tokens "1" to the model's number of presets.
    std::vector<PTZ_Preset> presets(const PTZ_Node& node) override;
    void goto_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    void update_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    void goto_home_position(const PTZ_Node& node) override;
    // Pan and tilt steps in one request, then a zoom step by the sign of the zoom in another, each only for a
    // model that has them; the speed is not used.
    void move(const PTZ_Node& node, const Relative_PTZ_Move& move) override;
    // Relative moves only, with the ranges of the model's features (0 to 0 for those it lacks).
    PTZ_Move_Options move_options(const PTZ_Node& node) override;

    using Orbisk::PTZ_Control::move;

private:
    void control_(const char* path, const char* name, const std::string& value);

    boost::shared_ptr<Client> client_;
};

} // namespace i_Pro
} // namespace Panasonic
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_HUNT_PTZ_CONTROL_H
#define ORBISK_SRC_DRIVERS_HUNT_PTZ_CONTROL_H

#include "drivers/hunt/client.h"

#include "orbisk/ptz_control.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace Hunt {

// Pelco-D pan, tilt and zoom through "/SetPTZ.cgi": the one node "1", 32 presets "1" to "32", moves by
// direction and stop. Any node is taken as the camera's one. The constructor switches the camera to
// Pelco-D when it uses another protocol.
class PTZ_Control : public Orbisk::PTZ_Control {
public:
    explicit PTZ_Control(const boost::shared_ptr<Client>& client);

    std::vector<PTZ_Node> nodes() override;
    std::vector<PTZ_Preset> presets(const PTZ_Node& node) override;
    void goto_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    void update_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    // Only the directions of the translation count: one step that way.
    void move(const PTZ_Node& node, const Relative_PTZ_Move& move) override;
    // Only the directions of the velocity count; the camera moves until stop.
    void move(const PTZ_Node& node, const Continuous_PTZ_Move& move) override;
    void stop(const PTZ_Node& node) override;
    PTZ_Move_Options move_options(const PTZ_Node& node) override;

    using Orbisk::PTZ_Control::move;

private:
    // The pan and tilt command, then the zoom command, each with the suffix, for the signs of the vector.
    void move_toward_(const PTZ_Vector& direction, const char* suffix);
    void set_ptz_(const std::string& direction);

    boost::shared_ptr<Client> client_;
};

} // namespace Hunt
} // namespace Orbisk

#endif

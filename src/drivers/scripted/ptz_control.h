#ifndef ORBISK_SRC_SCRIPTED_PTZ_CONTROL_H
#define ORBISK_SRC_SCRIPTED_PTZ_CONTROL_H

#include "orbisk/http_client.h"
#include "orbisk/ptz_control.h"
#include "scripting/interpreter.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace Scripting {

// Pan, tilt and zoom through the script's entry points ("ptz_nodes",
// "absolute_ptz_move" and the others), one script call per operation. A
// script error or a missing function makes an operation do nothing or give
// its empty result; only a failure of the client that the script ran into is
// thrown.
class PTZ_Control : public Orbisk::PTZ_Control {
public:
    // Throws Poco::RuntimeException "Device has no PTZ control" unless the
    // script's "supports_ptz" returns the boolean true.
    PTZ_Control(const boost::shared_ptr<HTTP_Client>& client,
                const boost::shared_ptr<Interpreter>& interpreter);

    // Asked of the script until it names a node.
    std::vector<PTZ_Node> nodes() override;
    std::vector<PTZ_Preset> presets(const PTZ_Node& node) override;
    void goto_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    // The interface's form, whose preset is const for every driver (the
    // ONVIF driver has the same pair): what the script returns is read into
    // a copy, which the caller does not see. The overload below gives the
    // caller the script's preset.
    void update_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    // The preset takes the token, name and position of the preset that the
    // script returns (name and position default to empty and (0, 0, 0)); it
    // stays as it was when the script returns no preset table or fails.
    void update_preset(const PTZ_Node& node, PTZ_Preset& preset);
    void goto_home_position(const PTZ_Node& node) override;
    void update_home_position(const PTZ_Node& node) override;
    void move(const PTZ_Node& node, const Relative_PTZ_Move& move) override;
    void move(const PTZ_Node& node, const Continuous_PTZ_Move& move) override;
    void move(const PTZ_Node& node, const Absolute_PTZ_Move& move) override;
    void stop(const PTZ_Node& node) override;
    PTZ_Move_Options move_options(const PTZ_Node& node) override;

private:
    boost::shared_ptr<HTTP_Client> client_;
    boost::shared_ptr<Interpreter> interpreter_;
    std::vector<PTZ_Node> nodes_;
};

} // namespace Scripting
} // namespace Orbisk

#endif

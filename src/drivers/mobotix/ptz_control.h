#ifndef ORBISK_SRC_DRIVERS_MOBOTIX_PTZ_CONTROL_H
#define ORBISK_SRC_DRIVERS_MOBOTIX_PTZ_CONTROL_H

#include "drivers/mobotix/client.h"

#include "orbisk/ptz_control.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Orbisk {
namespace MOBOTIX {

// A PTZ head on the camera's serial port, driven by Pelco-D frames that the camera writes out through
// "/control/rcontrol?action=putrs232"; zoom is the camera's own "camera" parameter. The camera's answer
// tells nothing of the head, so every operation succeeds as soon as the camera takes the request. No
// operation checks the node's token.
class PTZ_Control : public Orbisk::PTZ_Control {
public:
    explicit PTZ_Control(const boost::shared_ptr<Client>& client);

    // The node "0", "PTZ", with 64 presets and a home position.
    std::vector<PTZ_Node> nodes() override;
    // "1" to "64": the Pelco-D preset numbers.
    std::vector<PTZ_Preset> presets(const PTZ_Node& node) override;
    // A token that is not a decimal number throws Poco::SyntaxException; a number beyond one octet is
    // sent as its low octet.
    void goto_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    void update_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    // Preset 92.
    void goto_home_position(const PTZ_Node& node) override;
    // One step by the sign of pan and of tilt, and a zoom step by the sign of zoom; amounts and speed are
    // not used.
    void move(const PTZ_Node& node, const Relative_PTZ_Move& move) override;
    // Pan and tilt by their signs until stop; zoom and the duration are not used.
    void move(const PTZ_Node& node, const Continuous_PTZ_Move& move) override;
    void stop(const PTZ_Node& node) override;
    // Relative moves only, although continuous moves are carried out too.
    PTZ_Move_Options move_options(const PTZ_Node& node) override;

    using Orbisk::PTZ_Control::move;

private:
    // One Pelco-D frame to the camera's serial port.
    void send_pelco(std::uint8_t address, std::uint8_t command1, std::uint8_t command2, std::uint8_t data1,
                    std::uint8_t data2);
    // A frame to the head's receiver address, 1.
    void send_command(std::uint8_t command1, std::uint8_t command2, std::uint8_t data1, std::uint8_t data2);

    boost::shared_ptr<Client> client_;
};

} // namespace MOBOTIX
} // namespace Orbisk

#endif

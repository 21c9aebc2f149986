#ifndef ORBISK_SRC_DRIVERS_SAMSUNG_PTZ_CONTROL_H
#define ORBISK_SRC_DRIVERS_SAMSUNG_PTZ_CONTROL_H

#include "drivers/samsung/client.h"
#include "drivers/samsung/models.h"

#include "orbisk/ptz_control.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace Samsung {

// The node "0" of a model with a PTZ CGI: continuous moves by direction words, and, for a model that pans
// and tilts or zooms, numbered presets and stop. The constructor throws Poco::RuntimeException("Device has
// no PTZ support") for a model without PTZ CGI.
class PTZ_Control : public Orbisk::PTZ_Control {
public:
    explicit PTZ_Control(const boost::shared_ptr<Client>& client);

    // "Hardware PTZ" with the camera's preset count as it reports it.
    std::vector<PTZ_Node> nodes() override;
    // "0" to one below the camera's preset count (at most 1000), named "Preset0", ...
    std::vector<PTZ_Preset> presets(const PTZ_Node& node) override;
    void goto_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    void update_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    // Only the signs of the velocity are sent; the head moves until stop.
    void move(const PTZ_Node& node, const Continuous_PTZ_Move& move) override;
    void stop(const PTZ_Node& node) override;
    // Continuous pan and tilt from -1 to 1, and zoom up to the camera's zoom speed, as far as the model
    // has them.
    PTZ_Move_Options move_options(const PTZ_Node& node) override;

    using Orbisk::PTZ_Control::move;

private:
    bool has_presets_and_stop_() const;
    void send_(const Property_List& query);

    boost::shared_ptr<Client> client_;
    Model_Features features_;
    int zoom_max_speed_;
    int max_presets_;
};

} // namespace Samsung
} // namespace Orbisk

#endif

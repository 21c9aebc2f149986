#ifndef ORBISK_SRC_ONVIF_PTZ_CONTROL_H
#define ORBISK_SRC_ONVIF_PTZ_CONTROL_H

#include "orbisk/ptz_control.h"

#include "onvif/media.h"
#include "onvif/ptz.h"

#include <memory>
#include <string>
#include <vector>

namespace Orbisk {
namespace ONVIF {

// The PTZ control of an ONVIF camera. It drives the one node of the PTZ configuration of a media profile:
// the first profile that has a configuration, else the first profile, which is given the camera's first
// configuration. Moves are sent in the camera's own coordinates, each value clamped into the range of the
// first space that the camera lists for that kind of move; a kind without any space is not supported. The
// speeds of absolute and relative moves are not sent. Presets are listed with the node's free places as
// presets without a token, under which update_preset stores a new one. Every operation that takes a node
// asserts that it is the configuration's node; a failed camera call is logged and thrown as
// Poco::RuntimeException.
class PTZ_Control : public Orbisk::PTZ_Control {
public:
    using Spaces_2D = std::vector<::ONVIF::Space2DDescription>;
    using Spaces_1D = std::vector<::ONVIF::Space1DDescription>;

    // Finds or makes the profile and reads the configuration's options and its node. Throws the wrapper's
    // error when a call fails, and Poco::NotFoundException when the camera has no profile or no PTZ
    // configuration to give one.
    PTZ_Control(const std::shared_ptr<::ONVIF::Media>& media, const std::shared_ptr<::ONVIF::PTZ>& ptz);

    // The configuration's node, as the camera described it; the camera is not asked again.
    std::vector<PTZ_Node> nodes() override;
    std::vector<PTZ_Preset> presets(const PTZ_Node& node) override;
    // A preset without a token (a free place) is not gone to.
    void goto_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    // Stores the current position under the preset; one without a token becomes a new preset on the camera.
    void update_preset(const PTZ_Node& node, const PTZ_Preset& preset) override;
    // The same, giving a new preset the token that the camera chose.
    void update_preset(const PTZ_Node& node, PTZ_Preset& preset);
    void move(const PTZ_Node& node, const Relative_PTZ_Move& move) override;
    // A duration above 0 goes to the camera as the move's timeout; otherwise it moves until stopped.
    void move(const PTZ_Node& node, const Continuous_PTZ_Move& move) override;
    void move(const PTZ_Node& node, const Absolute_PTZ_Move& move) override;
    void stop(const PTZ_Node& node) override;
    // Speed and duration ranges are 0 to 0: the moves do not send them.
    PTZ_Move_Options move_options(const PTZ_Node& node) override;

private:
    void check_node_(const PTZ_Node& node) const;
    const std::string& profile_token_() const { return profile_.token; }
    std::string store_preset_(const PTZ_Node& node, const PTZ_Preset& preset, const Log_Prefix& prefix);
    // Runs one camera call of an operation after construction, turning its error into the runtime error.
    template <class Call> auto camera_call_(const Log_Prefix& prefix, Call call);
    // Sends the core vector, clamped into the first spaces of the move's kind, through send().
    template <class Move, class Send>
    void send_move_(const Log_Prefix& prefix, const PTZ_Node& node, const Move& move,
                    const PTZ_Vector& vector, const Spaces_2D& pan_tilt, const Spaces_1D& zoom, Send send);

    std::shared_ptr<::ONVIF::Media> media_;
    ::ONVIF::PTZNode node_;
    std::shared_ptr<::ONVIF::PTZ> ptz_;
    ::ONVIF::Profile profile_;
    ::ONVIF::PTZConfigurationOptions options_;
};

} // namespace ONVIF
} // namespace Orbisk

#endif

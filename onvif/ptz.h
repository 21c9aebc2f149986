#ifndef ONVIF_PTZ_H
#define ONVIF_PTZ_H

#include "onvif/device_types.h"
#include "onvif/ptz_types.h"
#include "onvif/service.h"

#include <memory>
#include <string>
#include <vector>

class PTZBindingProxy;
class PTZ10BindingProxy;

namespace ONVIF {

// The PTZ service of a camera: moves, stop, presets, home position, status, nodes and configurations. The
// binding, 2.x or 1.x, is chosen once from the camera's version list; each operation fills that binding's own
// elements (the 1.x AbsoluteMove target is Destination, its Stop request StopRequest, its GetConfiguration
// token ConfigurationToken). Every operation is one blocking SOAP call; nothing is cached, checked or
// retried, and failures are the Error that CheckError selects. An answer without the record it returns
// throws Error "No \"Input\" object provided". The forms without a speed or a timeout leave it out.
class PTZ : public Service {
public:
    // The 2.x binding when the list holds any 2.x version, else the 1.x binding.
    PTZ(const std::string& url, const std::string& user, const std::string& password, int clock_offset,
        const std::vector<OnvifVersion>& versions);
    ~PTZ() override;

    void AbsoluteMove(const std::string& ProfileToken, const PTZVector& Position);
    void AbsoluteMove(const std::string& ProfileToken, const PTZVector& Position, const PTZVector& Speed);
    void RelativeMove(const std::string& ProfileToken, const PTZVector& Translation);
    void RelativeMove(const std::string& ProfileToken, const PTZVector& Translation, const PTZVector& Speed);
    void ContinuousMove(const std::string& ProfileToken, const PTZVector& Velocity);
    // The timeout in milliseconds, sent as an xsd:duration.
    void ContinuousMove(const std::string& ProfileToken, const PTZVector& Velocity, Duration Timeout);
    // Both flags are always sent.
    void Stop(const std::string& ProfileToken, bool PanTilt, bool Zoom);

    // Stores the current position under the preset; both texts are sent, also when empty. Returns the
    // PresetToken of the camera's answer, or the argument when a 1.x answer carries none.
    std::string SetPreset(const std::string& ProfileToken, const std::string& PresetToken,
                          const std::string& PresetName);
    // A new preset: the 2.x binding sends no PresetToken and returns the camera's; through the 1.x binding
    // the name serves as the token too.
    std::string SetPreset(const std::string& ProfileToken, const std::string& PresetName);
    void GotoPreset(const std::string& ProfileToken, const std::string& PresetToken);
    void GotoPreset(const std::string& ProfileToken, const std::string& PresetToken, const PTZVector& Speed);
    void RemovePreset(const std::string& ProfileToken, const std::string& PresetToken);
    std::vector<PTZPreset> GetPresets(const std::string& ProfileToken);

    void GotoHomePosition(const std::string& ProfileToken);
    void GotoHomePosition(const std::string& ProfileToken, const PTZVector& Speed);
    void SetHomePosition(const std::string& ProfileToken);

    std::string SendAuxiliaryCommand(const std::string& ProfileToken, const std::string& AuxiliaryData);
    PTZStatus GetStatus(const std::string& ProfileToken);

    std::vector<PTZConfiguration> GetConfigurations();
    PTZConfiguration GetConfiguration(const std::string& ConfigurationToken);
    void SetConfiguration(const PTZConfiguration& Configuration, bool ForcePersistence);
    PTZConfigurationOptions GetConfigurationOptions(const std::string& ConfigurationToken);

    std::vector<PTZNode> GetNodes();
    PTZNode GetNode(const std::string& NodeToken);

private:
    template <class Request20, class Response20, class Request10, class Response10, class Fill, class Read>
    auto exchange_(std::string_view function, const char* name,
                   int (PTZBindingProxy::*operation20)(Request20*, Response20&),
                   int (PTZ10BindingProxy::*operation10)(Request10*, Response10&), Fill fill, Read read);
    template <class Request20, class Response20, class Request10, class Response10, class Fill>
    void command_(std::string_view function, const char* name,
                  int (PTZBindingProxy::*operation20)(Request20*, Response20&),
                  int (PTZ10BindingProxy::*operation10)(Request10*, Response10&), Fill fill);
    void absolute_move_(std::string_view function, const std::string& ProfileToken, const PTZVector& Position,
                        const PTZVector* Speed);
    void relative_move_(std::string_view function, const std::string& ProfileToken,
                        const PTZVector& Translation, const PTZVector* Speed);
    void continuous_move_(std::string_view function, const std::string& ProfileToken,
                          const PTZVector& Velocity, const Duration* Timeout);
    void goto_preset_(std::string_view function, const std::string& ProfileToken,
                      const std::string& PresetToken, const PTZVector* Speed);
    void goto_home_position_(std::string_view function, const std::string& ProfileToken,
                             const PTZVector* Speed);

    std::unique_ptr<PTZ10BindingProxy> proxy10_;
    std::unique_ptr<PTZBindingProxy> proxy20_;
};

} // namespace ONVIF

#endif

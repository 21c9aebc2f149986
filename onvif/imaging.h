#ifndef ONVIF_IMAGING_H
#define ONVIF_IMAGING_H

#include "onvif/device_types.h"
#include "onvif/imaging_types.h"
#include "onvif/service.h"

#include <memory>
#include <string>
#include <vector>

class ImagingBindingProxy;
class Imaging10BindingProxy;

namespace ONVIF {

// The imaging service of a camera: the imaging settings of a video source, and the options (ranges and
// modes) that it accepts. The binding, 2.x or 1.x, is chosen once from the camera's version list; the
// operations send that version's messages under the same names. Every operation is one blocking SOAP call;
// nothing is cached, checked or retried, and failures are the Error that CheckError selects. An answer
// without its settings or options throws Error "No \"Input\" object provided".
class Imaging : public Service {
public:
    // The 2.x binding when the list holds any 2.x version, else the 1.x binding.
    Imaging(const std::string& url, const std::string& user, const std::string& password, int clock_offset,
            const std::vector<OnvifVersion>& versions);
    ~Imaging() override;

    ImagingSettings GetImagingSettings(const std::string& VideoSourceToken);
    // Absent members of the settings are left out of the request; ForcePersistence is always sent.
    void SetImagingSettings(const std::string& VideoSourceToken, const ImagingSettings& Settings,
                            bool ForcePersistence);
    // ForcePersistence false.
    void SetImagingSettings(const std::string& VideoSourceToken, const ImagingSettings& Settings);
    ImagingOptions GetOptions(const std::string& VideoSourceToken);

private:
    template <class Request20, class Response20, class Request10, class Response10, class Fill, class Read>
    auto exchange_(std::string_view function, const char* name,
                   int (ImagingBindingProxy::*operation20)(Request20*, Response20&),
                   int (Imaging10BindingProxy::*operation10)(Request10*, Response10&), Fill fill, Read read);

    std::unique_ptr<Imaging10BindingProxy> proxy10_;
    std::unique_ptr<ImagingBindingProxy> proxy20_;
};

} // namespace ONVIF

#endif

#ifndef ONVIF_DEVICE_H
#define ONVIF_DEVICE_H

#include "onvif/device_types.h"
#include "onvif/service.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DeviceBindingProxy;

namespace ONVIF {

// The device management service of a camera: its capabilities (the other services' addresses and the
// supported ONVIF versions), its identity and its clock. Every operation is one blocking SOAP call that
// throws the Error that the camera's answer or the transport failure selects.
class Device : public Service {
public:
    // "http://host[:port]/onvif/device_service", the port left out when it is 0 or 80; an IPv6 literal host
    // is bracketed.
    static std::string service_url(const std::string& host, std::uint16_t port);

    Device(const std::string& url, const std::string& user, const std::string& password, int clock_offset);
    ~Device() override;

    // An empty list asks for every category. Parts that the camera does not report stay empty.
    Capabilities GetCapabilities(const std::vector<CapabilityCategory>& categories);
    DeviceInformation GetDeviceInformation();
    SystemDateTime GetSystemDateAndTime();
    std::string GetWsdlUrl();

private:
    std::unique_ptr<DeviceBindingProxy> proxy_;
};

} // namespace ONVIF

#endif

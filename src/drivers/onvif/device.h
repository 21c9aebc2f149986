#ifndef ORBISK_SRC_ONVIF_DEVICE_H
#define ORBISK_SRC_ONVIF_DEVICE_H

#include "drivers/onvif/imaging_control.h"
#include "drivers/onvif/media_control.h"
#include "drivers/onvif/ptz_control.h"

#include "orbisk/device.h"
#include "orbisk/generic_types.h"

#include "onvif/device.h"
#include "onvif/imaging.h"
#include "onvif/media.h"
#include "onvif/ptz.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orbisk {
namespace ONVIF {

// The versions that pick the 1.x or 2.x binding of the PTZ and imaging services: the requested one when it
// is not {0, 0}, otherwise the camera's supported versions (none when its capabilities lack them).
std::vector<::ONVIF::OnvifVersion> version_list(const ::ONVIF::OnvifVersion& requested,
                                                const ::ONVIF::Capabilities& capabilities);

// Models that speak the 2.x PTZ and imaging services without listing a 2.x version.
bool needs_version_2(const ::ONVIF::DeviceInformation& information);

// The device of a camera that speaks ONVIF. The constructor does all the talking that identifies the camera:
// capabilities, supported versions, then the service wrappers and controls on the reported service
// addresses, with the endpoint's host and port put in. It throws Poco::Net::NotAuthenticatedException when
// the camera refuses the credentials in any of these calls and Poco::ProtocolException for any other failure
// of the device service, so that the device manager tries the next API; a service that cannot be made
// leaves its control empty.
class Device : public Orbisk::Device {
public:
    // The timeout and the cancel event are not used: every SOAP call has the library's fixed timeouts.
    // {0, 0} lets the camera's version list decide.
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const Cancel_Event& cancel,
           const ::ONVIF::OnvifVersion& version);

    std::string api_name() override;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control() override;
    boost::shared_ptr<Orbisk::Media_Control> media_control() override;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control() override;
    Device_Information device_information() override;

private:
    void add_imaging_(const std::string& address, const Credentials& credentials);
    void add_media_(const std::string& address, const Credentials& credentials);
    void add_ptz_(const std::string& address, const Credentials& credentials);
    // Runs one service's construction; an ONVIF error, an address that does not parse or a camera that lacks
    // what the control needs (Poco::NotFoundException) is logged and ends that service alone. A refusal of
    // the credentials (ONVIF::NotAuthorizedError) goes on to end the device's construction.
    void try_to_make_(const char* control, const std::function<void()>& make);

    std::shared_ptr<::ONVIF::Device> device_;
    std::shared_ptr<::ONVIF::Imaging> imaging_;
    std::shared_ptr<::ONVIF::Media> media_;
    std::shared_ptr<::ONVIF::PTZ> ptz_;
    boost::shared_ptr<Imaging_Control> imaging_control_;
    boost::shared_ptr<Media_Control> media_control_;
    boost::shared_ptr<PTZ_Control> ptz_control_;
    // Handed to the services whose binding depends on the version.
    std::vector<::ONVIF::OnvifVersion> versions_;
};

} // namespace ONVIF
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_PSIA_DEVICE_H
#define ORBISK_SRC_DRIVERS_PSIA_DEVICE_H

#include "drivers/psia/client.h"
#include "drivers/psia/imaging_control.h"
#include "drivers/psia/media_control.h"
#include "drivers/psia/ptz_control.h"

#include "orbisk/device.h"
#include "orbisk/generic_types.h"

#include "psia/audio.h"
#include "psia/ptz.h"
#include "psia/streaming.h"
#include "psia/system.h"
#include "psia/video.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Orbisk {
namespace PSIA {

// The device of a camera that speaks PSIA. The constructor probes the services' descriptions in the order
// Audio, PTZ, Streaming, System, Video and keeps those that answer; a camera without the System service is
// not a PSIA camera (Poco::ProtocolException "PSIA device has no System service"), unless its probe was
// refused for the credentials, with 401 or 403 (Poco::Net::NotAuthenticatedException, whatever the other
// probes answered). Transport failures pass; a PSIA::Error becomes Poco::ProtocolException. The controls
// are made on first request, on the services that answered; the media control's failures pass as they are
// (PSIA::Error among them). Once the device is made, an operation that would log a refusal of the
// credentials and go on ends with Poco::Net::NotAuthenticatedException instead.
class Device : public Orbisk::Device {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const Cancel_Event& cancel);

    std::string api_name() override;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control() override;
    boost::shared_ptr<Orbisk::Media_Control> media_control() override;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control() override;
    // Model, firmware version, serial number and hardware version; a PSIA failure is logged and leaves the
    // information empty (a refusal of the credentials throws, as above).
    Device_Information device_information() override;

private:
    // The service when its description answers, else empty (logged as unavailable).
    template <class Service> std::shared_ptr<Service> probe_(const char* unavailable);

    std::shared_ptr<Client> client_;
    std::shared_ptr<::PSIA::Audio> audio_;
    std::shared_ptr<::PSIA::Streaming> streaming_;
    std::shared_ptr<::PSIA::System> system_;
    std::shared_ptr<::PSIA::Video> video_;
    std::shared_ptr<::PSIA::PTZ> ptz_;
    boost::shared_ptr<Imaging_Control> imaging_control_;
    boost::shared_ptr<Media_Control> media_control_;
    boost::shared_ptr<PTZ_Control> ptz_control_;
};

} // namespace PSIA
} // namespace Orbisk

#endif

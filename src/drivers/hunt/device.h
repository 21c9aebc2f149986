#ifndef ORBISK_SRC_DRIVERS_HUNT_DEVICE_H
#define ORBISK_SRC_DRIVERS_HUNT_DEVICE_H

#include "drivers/hunt/client.h"

#include "orbisk/device.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace Hunt {

// A Hunt camera, recognised by the firmware version of "/GetVer.cgi"; a camera of another family throws
// Poco::ProtocolException("Is not a Hunt device"). Its controls exist as its camera type says.
class Device : public Orbisk::Device {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    // With a video input.
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control() override;
    // With an audio or a video input.
    boost::shared_ptr<Orbisk::Media_Control> media_control() override;
    // When the camera reports PTZ.
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control() override;
    // The manufacturer alone; no request is sent.
    Device_Information device_information() override;

private:
    bool recognise_();

    boost::shared_ptr<Client> client_;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control_;
    boost::shared_ptr<Orbisk::Media_Control> media_control_;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control_;
};

} // namespace Hunt
} // namespace Orbisk

#endif

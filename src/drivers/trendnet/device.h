#ifndef ORBISK_SRC_DRIVERS_TRENDNET_DEVICE_H
#define ORBISK_SRC_DRIVERS_TRENDNET_DEVICE_H

#include "drivers/trendnet/client.h"

#include "orbisk/device.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace TRENDnet {

// A TRENDnet network camera, recognised by its product type. The constructor reads the property cache; a
// camera without one throws Poco::ProtocolException("Is not a TRENDnet device"), one of another product
// type Poco::ProtocolException("Unsupported product type", type).
class Device : public Orbisk::Device {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    // Imaging for a camera with a video stream, media for one with video or audio, PTZ for one with pan
    // and tilt.
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control() override;
    boost::shared_ptr<Orbisk::Media_Control> media_control() override;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control() override;
    Device_Information device_information() override;

private:
    bool recognise_();
    bool has_(const char* capability);
    bool has_video_();

    boost::shared_ptr<Client> client_;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control_;
    boost::shared_ptr<Orbisk::Media_Control> media_control_;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control_;
};

} // namespace TRENDnet
} // namespace Orbisk

#endif

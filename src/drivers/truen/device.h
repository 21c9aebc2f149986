#ifndef ORBISK_SRC_DRIVERS_TRUEN_DEVICE_H
#define ORBISK_SRC_DRIVERS_TRUEN_DEVICE_H

#include "drivers/truen/client.h"

#include "orbisk/device.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace Truen {

// A camera with the "httpapi" CGI interface that says it is an IP camera. The constructor reads the
// property cache; a camera without the interface throws Poco::ProtocolException("Is not a Truen device"),
// one that is no IP camera Poco::ProtocolException("Is not an IP camera").
class Device : public Orbisk::Device {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    // Imaging and media for a camera with video inputs, PTZ for one with a PTZ protocol set.
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control() override;
    boost::shared_ptr<Orbisk::Media_Control> media_control() override;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control() override;
    Device_Information device_information() override;

private:
    bool has_video_();
    bool has_ptz_();

    boost::shared_ptr<Client> client_;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control_;
    boost::shared_ptr<Orbisk::Media_Control> media_control_;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control_;
};

} // namespace Truen
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_TRUEN_DEVICE_H
#define ORBISK_SRC_DRIVERS_TRUEN_DEVICE_H

#include "drivers/cgi/device.h"
#include "drivers/truen/client.h"
#include "drivers/truen/imaging_control.h"
#include "drivers/truen/media_control.h"
#include "drivers/truen/ptz_control.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace Truen {

// A camera with the "httpapi" CGI interface that says it is an IP camera. The constructor reads the
// property cache; a camera without the interface throws Poco::ProtocolException("Is not a Truen device"),
// one that is no IP camera Poco::ProtocolException("Is not an IP camera").
class Device : public CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control> {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    Device_Information device_information() override;

private:
    // Imaging and media for a camera with video inputs, PTZ for one with a PTZ protocol set.
    bool has_imaging_() override;
    bool has_media_() override;
    bool has_ptz_() override;
    bool has_video_();
};

} // namespace Truen
} // namespace Orbisk

#endif

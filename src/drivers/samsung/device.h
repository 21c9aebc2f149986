#ifndef ORBISK_SRC_DRIVERS_SAMSUNG_DEVICE_H
#define ORBISK_SRC_DRIVERS_SAMSUNG_DEVICE_H

#include "drivers/cgi/device.h"
#include "drivers/samsung/client.h"
#include "drivers/samsung/imaging_control.h"
#include "drivers/samsung/media_control.h"
#include "drivers/samsung/ptz_control.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace Samsung {

// A Samsung Techwin camera or encoder, recognised by the firmware version its "about" CGI reports. The
// constructor reads the property cache; a camera of another family throws
// Poco::ProtocolException("Is not a Samsung Techwin device"). What it offers depends on its model.
class Device : public CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control> {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    // Empty, with a debug line, for a model without PTZ; tried again on the next call.
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control() override;
    // Status "on" for the hard reset, "off" for the soft one; another mode sends the reset without a status.
    void reset_to_factory_defaults(const Reset_Mode& mode) override;
    Device_Information device_information() override;
    // The system log as the camera writes it; the access log is not supported; any other kind is empty.
    std::string log_files(const Log_Kind& kind) override;
    void reboot() override;

private:
    bool recognise_();
    // Imaging and media only for a camera with video.
    bool has_imaging_() override;
    bool has_media_() override;
    bool has_video_();
};

} // namespace Samsung
} // namespace Orbisk

#endif

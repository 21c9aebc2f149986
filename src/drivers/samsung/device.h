#ifndef ORBISK_SRC_DRIVERS_SAMSUNG_DEVICE_H
#define ORBISK_SRC_DRIVERS_SAMSUNG_DEVICE_H

#include "drivers/samsung/client.h"

#include "orbisk/device.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace Samsung {

// A Samsung Techwin camera or encoder, recognised by the firmware version its "about" CGI reports. The
// constructor reads the property cache; a camera of another family throws
// Poco::ProtocolException("Is not a Samsung Techwin device"). What it offers depends on its model.
class Device : public Orbisk::Device {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control() override;
    boost::shared_ptr<Orbisk::Media_Control> media_control() override;
    // Empty, with a debug line, for a model without PTZ; tried again on the next call.
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control() override;
    // Another mode than hard or soft sends nothing and throws Poco::InvalidArgumentException.
    void reset_to_factory_defaults(const Reset_Mode& mode) override;
    Device_Information device_information() override;
    // The system log as the camera writes it; the access log is not supported; any other kind is empty.
    std::string log_files(const Log_Kind& kind) override;
    void reboot() override;

private:
    bool recognise_();
    bool has_video_();

    boost::shared_ptr<Client> client_;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control_;
    boost::shared_ptr<Orbisk::Media_Control> media_control_;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control_;
};

} // namespace Samsung
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_UIC_DEVICE_H
#define ORBISK_SRC_DRIVERS_UIC_DEVICE_H

#include "drivers/uic/client.h"

#include "orbisk/device.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace UIC {

// A camera with Alinking firmware, recognised by its HTTP API version or, without one, by its brand and
// product type. The constructor reads the property cache; a camera of another family throws
// Poco::ProtocolException("Is not a UIC device").
class Device : public Orbisk::Device {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control() override;
    boost::shared_ptr<Orbisk::Media_Control> media_control() override;
    // Only for a camera that reports PTZ.
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control() override;
    // Another mode than hard or soft sends nothing.
    void reset_to_factory_defaults(const Reset_Mode& mode) override;
    Device_Information device_information() override;
    // The system log as the camera writes it; the access log is not supported; any other kind is empty.
    std::string log_files(const Log_Kind& kind) override;
    void reboot() override;

private:
    bool recognise_();
    bool has_ptz_();

    boost::shared_ptr<Client> client_;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control_;
    boost::shared_ptr<Orbisk::Media_Control> media_control_;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control_;
};

} // namespace UIC
} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_UIC_DEVICE_H
#define ORBISK_SRC_DRIVERS_UIC_DEVICE_H

#include "drivers/cgi/device.h"
#include "drivers/uic/client.h"
#include "drivers/uic/imaging_control.h"
#include "drivers/uic/media_control.h"
#include "drivers/uic/ptz_control.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace UIC {

// A camera with Alinking firmware, recognised by its HTTP API version or, without one, by its brand and
// product type. The constructor reads the property cache; a camera of another family throws
// Poco::ProtocolException("Is not a UIC device").
class Device : public CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control> {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    // Another mode than hard or soft sends nothing.
    void reset_to_factory_defaults(const Reset_Mode& mode) override;
    Device_Information device_information() override;
    // The system log as the camera writes it; the access log is not supported; any other kind is empty.
    std::string log_files(const Log_Kind& kind) override;
    void reboot() override;

private:
    bool recognise_();
    // PTZ only for a camera that reports it.
    bool has_ptz_() override;
};

} // namespace UIC
} // namespace Orbisk

#endif

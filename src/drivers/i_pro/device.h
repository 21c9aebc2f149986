#ifndef ORBISK_SRC_DRIVERS_I_PRO_DEVICE_H
#define ORBISK_SRC_DRIVERS_I_PRO_DEVICE_H

#include "drivers/i_pro/client.h"

#include "orbisk/device.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace Panasonic {
namespace i_Pro {

// A Panasonic i-Pro camera, recognised by the "NAME" its information CGI reports, whatever the model; what
// its controls offer follows the model. A camera of another family throws
// Poco::ProtocolException("Is not a Panasonic i-Pro device").
class Device : public Orbisk::Device {
public:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel);

    std::string api_name() override;
    boost::shared_ptr<Orbisk::Media_Control> media_control() override;
    // Only for the models that have one; the others log that they have none.
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control() override;
    Device_Information device_information() override;

private:
    void recognise_();
    bool has_ptz_();

    boost::shared_ptr<Client> client_;
    boost::shared_ptr<Orbisk::Media_Control> media_control_;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control_;
};

} // namespace i_Pro
} // namespace Panasonic
} // namespace Orbisk

#endif

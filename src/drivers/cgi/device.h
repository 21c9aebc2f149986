#ifndef ORBISK_SRC_DRIVERS_CGI_DEVICE_H
#define ORBISK_SRC_DRIVERS_CGI_DEVICE_H

#include "drivers/cgi/lazy_control.h"

#include "orbisk/device.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace Orbisk {
namespace CGI {

// What every device of a vendor on the frame holds: its client, made from the device's arguments, and its
// three controls, each made on the first call whose capability test passes (lazy_control) and handed the
// client. A vendor's device adds its recognition, its capability tests and its own operations.
template <class Client, class Imaging, class Media, class PTZ> class Device : public Orbisk::Device {
public:
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control() override
    {
        return lazy_control<Imaging>(imaging_control_, client_, [this] { return has_imaging_(); });
    }

    boost::shared_ptr<Orbisk::Media_Control> media_control() override
    {
        return lazy_control<Media>(media_control_, client_, [this] { return has_media_(); });
    }

    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control() override
    {
        return lazy_control<PTZ>(ptz_control_, client_, [this] { return has_ptz_(); });
    }

protected:
    Device(const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
        : client_(boost::make_shared<Client>(endpoint, credentials, timeout, cancel))
    {
    }

    // The capability tests, asked on each call until the control is made: every camera of the family has
    // the control unless its vendor's test says otherwise.
    virtual bool has_imaging_() { return true; }
    virtual bool has_media_() { return true; }
    virtual bool has_ptz_() { return true; }

    const boost::shared_ptr<Client> client_;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control_;
    boost::shared_ptr<Orbisk::Media_Control> media_control_;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control_;
};

} // namespace CGI
} // namespace Orbisk

#endif

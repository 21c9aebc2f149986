#ifndef ORBISK_DEVICE_MANAGER_H
#define ORBISK_DEVICE_MANAGER_H

#include "orbisk/device.h"
#include "orbisk/generic_types.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Orbisk {

// What a finder would know of a discovered device; no finder exists.
struct Endpoint_Information {};

class Discovery_Listener {
public:
    virtual ~Discovery_Listener();
    virtual void on_found(const Endpoint& endpoint, const Endpoint_Information& information) = 0;
    virtual void on_lost(const Endpoint& endpoint) = 0;
};

using Found_Callback = boost::function<void(const Endpoint&, const Endpoint_Information&)>;
using Lost_Callback = boost::function<void(const Endpoint&)>;

// Makes one driver's Device for a camera, or throws: Poco::ProtocolException
// for a camera of another family. The API name comes first (the scripted
// driver takes it as the script's path), then the arguments of the driver
// constructors, in their order.
using Device_Factory = boost::function<boost::shared_ptr<Device>(
    const std::string& api, const Endpoint& endpoint, const Credentials& credentials,
    const boost::posix_time::time_duration& timeout, const Cancel_Event& cancel)>;

// Turns a camera into a Device by trying device APIs in order until one
// driver recognises it.
class Device_Manager {
public:
    Device_Manager();
    virtual ~Device_Manager();
    Device_Manager(const Device_Manager&) = delete;
    Device_Manager& operator=(const Device_Manager&) = delete;

    // Empty when no API accepted the camera. Authentication failures and
    // unexpected errors end the search and reach the caller.
    virtual boost::shared_ptr<Device> create_device(const std::vector<std::string>& apis,
                                                    const Endpoint& endpoint,
                                                    const Credentials& credentials,
                                                    const Cancel_Event& cancel,
                                                    const boost::posix_time::time_duration& timeout);
    virtual boost::shared_ptr<Device> create_device(const Endpoint& endpoint, const Credentials& credentials,
                                                    const Cancel_Event& cancel,
                                                    const boost::posix_time::time_duration& timeout);
    virtual void start_discovery(Discovery_Listener& listener);
    virtual void start_discovery(const Found_Callback& found);
    virtual void start_discovery(const Found_Callback& found, const Lost_Callback& lost);
    virtual void stop_discovery();

    // The default API list: "Hunt", the driver scripts, then the built-in
    // families, ONVIF and PSIA.
    static std::vector<std::string> supported_apis();

    // Seams for tests: replace the driver that a built-in API name makes
    // (case ignored; Poco::NotFoundException for any other name), or the
    // scripted driver that every other name makes. Not to be called while
    // create_device runs.
    void set_factory(const std::string& api, const Device_Factory& factory);
    void set_script_factory(const Device_Factory& factory);

    class Implementation;

private:
    std::unique_ptr<Implementation> implementation_;
};

} // namespace Orbisk

#endif

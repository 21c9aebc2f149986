/*
 * Builds the table of built-in camera drivers and exposes the scripted driver's factory on its
 * own. Each table entry pairs an API name with a factory that constructs a driver from an
 * endpoint, credentials, timeout and cancel event. Most entries are make_device instances, which
 * ignore the leading string argument. The ONVIF entries are closures holding a protocol version.
 * The scripted factory is the only one here that uses that string, as a script path.
 */
#include "driver_table.h"

#include "drivers/edimax/device.h"
#include "drivers/hunt/device.h"
#include "drivers/i_pro/device.h"
#include "drivers/lg/device.h"
#include "drivers/mobotix/device.h"
#include "drivers/onvif/device.h"
#include "drivers/pocketnet/device.h"
#include "drivers/psia/device.h"
#include "drivers/samsung/device.h"
#include "drivers/scripted/device.h"
#include "drivers/trendnet/device.h"
#include "drivers/truen/device.h"
#include "drivers/uic/device.h"

namespace Orbisk {

namespace {

using boost::posix_time::time_duration;

// The ONVIF driver; the version picks the binding of the PTZ and imaging services, {0, 0} leaving it to the
// camera.
Device_Factory onvif_driver(int major, int minor)
{
    const ::ONVIF::OnvifVersion version{major, minor};
    // The version is captured by value, so each of the three ONVIF entries keeps its own version
    // even though they share this function.
    return [version](const std::string&, const Endpoint& endpoint, const Credentials& credentials,
                     const time_duration& timeout, const Cancel_Event& cancel) -> boost::shared_ptr<Device> {
        return boost::shared_ptr<Device>(new ONVIF::Device(endpoint, credentials, timeout, cancel, version));
    };
}

// A driver whose constructor takes the device manager's arguments as they come.
template <class Driver>
boost::shared_ptr<Device> make_device(const std::string&, const Endpoint& endpoint,
                                      const Credentials& credentials, const time_duration& timeout,
                                      const Cancel_Event& cancel)
{
    return boost::shared_ptr<Device>(new Driver(endpoint, credentials, timeout, cancel));
}

} // namespace

const std::vector<Built_In_Driver>& built_in_drivers()
{
    // A function-local static is built once, on the first call, and every later call returns the
    // same vector. The entry order is the default API list order, and scripts_position counts from
    // its start. Inserting an entry before "Hunt" therefore changes which API the scripts follow.
    static const std::vector<Built_In_Driver> drivers{
        {"Hunt", make_device<Hunt::Device>},
        {"Edimax", make_device<Edimax::Device>},
        {"LG", make_device<LG::Device>},
        {"MOBOTIX", make_device<MOBOTIX::Device>},
        {"Panasonic i-Pro", make_device<Panasonic::i_Pro::Device>},
        {"PocketNet", make_device<PocketNet::Device>},
        {"Samsung", make_device<Samsung::Device>},
        {"TRENDnet", make_device<TRENDnet::Device>},
        {"Truen", make_device<Truen::Device>},
        {"UIC", make_device<UIC::Device>},
        {"ONVIF", onvif_driver(0, 0)},
        {"ONVIFv1", onvif_driver(1, 0)},
        {"ONVIFv2", onvif_driver(2, 0)},
        {"PSIA", make_device<PSIA::Device>},
    };
    return drivers;
}

// Unlike the table's factories, this one passes its first argument on to the driver, as the path
// of the script to run.
boost::shared_ptr<Device> make_scripted_device(const std::string& path, const Endpoint& endpoint,
                                               const Credentials& credentials, const time_duration& timeout,
                                               const Cancel_Event& cancel)
{
    return boost::shared_ptr<Device>(new Scripting::Device(path, endpoint, credentials, timeout, cancel));
}

} // namespace Orbisk

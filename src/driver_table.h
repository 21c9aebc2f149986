#ifndef ORBISK_DRIVER_TABLE_H
#define ORBISK_DRIVER_TABLE_H

#include "orbisk/device_manager.h"

#include <cstddef>
#include <vector>

namespace Orbisk {

struct Built_In_Driver {
    const char* api;
    Device_Factory factory;
};

// Every built-in API name with the driver it makes, in the order of the
// default API list.
const std::vector<Built_In_Driver>& built_in_drivers();

// Where the driver scripts stand in the default API list: right after the
// first built-in API.
const std::size_t scripts_position = 1;

// The scripted driver, which every name that is not a built-in API makes.
boost::shared_ptr<Device> make_scripted_device(const std::string& path, const Endpoint& endpoint,
                                               const Credentials& credentials,
                                               const boost::posix_time::time_duration& timeout,
                                               const Cancel_Event& cancel);

} // namespace Orbisk

#endif

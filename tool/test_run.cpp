/*
 * Builds one device from the settings and writes its test report to standard output while a run
 * log is open. A non-empty general URI setting yields a general device directly; otherwise the
 * Root's device manager tries the configured API, or every supported one, at host and port with
 * the credentials and timeout. A missing device ends the run with an exception.
 */
#include "test_run.h"

#include "program_path.h"
#include "run_log.h"
#include "settings.h"
#include "test_device.h"

#include "orbisk/general_device.h"
#include "orbisk/root.h"

#include <Poco/URI.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <iostream>
#include <stdexcept>

namespace {

boost::shared_ptr<Orbisk::Device> create_device(Orbisk::Root& root)
{
    if (!settings::general_uri.empty())
        return boost::shared_ptr<Orbisk::Device>(
            new Orbisk::General_Device(Poco::URI(settings::general_uri), Poco::URI()));

    Orbisk::Device_Manager& manager = root.device_manager();
    // An empty API setting means every supported API is offered to the manager.
    const std::vector<std::string> apis =
        settings::api.empty() ? Orbisk::Device_Manager::supported_apis() : std::vector<std::string>{settings::api};
    return manager.create_device(apis, Orbisk::Endpoint(settings::host, settings::port),
                                 Orbisk::Credentials(settings::username, settings::password),
                                 Orbisk::Cancel_Event(), boost::posix_time::seconds(settings::timeout));
}

} // namespace

void run_tests()
{
    // Declared in the order of their use, so they go in reverse on every
    // path: the device before Root, Root before logging is switched off.
    Run_Log run_log(program_file_name("log"));
    Orbisk::Root root;
    boost::shared_ptr<Orbisk::Device> device = create_device(root);
    // The throw leaves the run before any report is written.
    if (!device)
        throw std::runtime_error("Couldn't create device");
    test_device(std::cout, device);
}

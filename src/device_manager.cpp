/*
 * Creates devices by trying named device APIs in turn, each with the factory of a built-in driver
 * or, for any other name, the script factory. It also holds discovery state: finders report
 * endpoints through the implementation, which passes each endpoint on once until it is lost, using
 * a set guarded by a mutex. Driver factories are copied per manager and can be replaced one API at
 * a time.
 */
#include "orbisk/device_manager.h"

#include "driver_table.h"

#include "orbisk/logging.h"
#include "orbisk/scripts_directory.h"
#include "orbisk/text.h"

#include <Poco/Exception.h>
#include <Poco/Mutex.h>
#include <Poco/Net/NetException.h>

#include <boost/ptr_container/ptr_vector.hpp>
#include <boost/unordered_set.hpp>

namespace Orbisk {

namespace {

using boost::posix_time::time_duration;

// A discovery mechanism. None exists: the manager only keeps their place.
class Finder {
public:
    virtual ~Finder() = default;
    virtual void start(const Found_Callback& found, const Lost_Callback& lost) = 0;
    virtual void stop() = 0;
};

} // namespace

Discovery_Listener::~Discovery_Listener() = default;

// Owns the manager's driver copy, its factories, its callbacks, its finders and the set of
// endpoints currently reported as found.
class Device_Manager::Implementation {
public:
    using Driver = Built_In_Driver;

    Implementation();

    Driver* built_in(const std::string& api);
    const Device_Factory& factory(const std::string& api);

    // What a finder calls, from its own thread: each endpoint is reported
    // found once until it is reported lost.
    void on_found(const Endpoint& endpoint, const Endpoint_Information& information);
    void on_lost(const Endpoint& endpoint);

    std::vector<Driver> drivers;
    Device_Factory script_driver;
    Found_Callback found;
    Lost_Callback lost;
    boost::ptr_vector<Finder> finders;
    boost::unordered_set<Endpoint> known;
    Poco::Mutex mutex; // guards known
};

// A copy of the driver table, so that tests can replace a row.
Device_Manager::Implementation::Implementation()
    : drivers(built_in_drivers()), script_driver(make_scripted_device), known(11)
{
}

// Matches case-insensitively and returns the first match. The pointer refers into drivers, which
// nothing here resizes after construction.
Device_Manager::Implementation::Driver* Device_Manager::Implementation::built_in(const std::string& api)
{
    for (Driver& driver : drivers)
        if (iequals(api, driver.api))
            return &driver;
    return nullptr;
}

// Any name that is not a built-in API goes to the script factory, so an unknown name is still
// tried as a script.
const Device_Factory& Device_Manager::Implementation::factory(const std::string& api)
{
    const Driver* driver = built_in(api);
    return driver ? driver->factory : script_driver;
}

// Without a found callback, nothing is recorded. The insert rejects a duplicate, so a repeated
// report reaches the callback only once, and the callback runs after the lock is released so that
// the set is not held while it runs.
void Device_Manager::Implementation::on_found(const Endpoint& endpoint,
                                              const Endpoint_Information& information)
{
    if (!found)
        return;
    bool inserted = false;
    {
        Poco::Mutex::ScopedLock lock(mutex);
        inserted = known.insert(endpoint).second;
    }
    if (inserted)
        found(endpoint, information);
}

// Reports only endpoints that were recorded as found, and removes them so that a later find is
// reported again.
void Device_Manager::Implementation::on_lost(const Endpoint& endpoint)
{
    if (!lost)
        return;
    bool erased = false;
    {
        Poco::Mutex::ScopedLock lock(mutex);
        erased = known.erase(endpoint) > 0;
    }
    if (erased)
        lost(endpoint);
}

// Reserves room for finders, but none are created here, so discovery starts nothing.
Device_Manager::Device_Manager() : implementation_(new Implementation)
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    log(Log_Level::info) << "Creating finders...\n";
    implementation_->finders.reserve(4);
}

// Stops every finder before the implementation goes away, because the finders were handed
// callbacks that refer to it.
Device_Manager::~Device_Manager()
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Finalizing\n";
    for (Finder& finder : implementation_->finders)
        finder.stop();
}

// Tries the APIs in order and returns the first device created. Protocol errors, missing responses
// and other HTTP errors go on to the next API. An authentication failure, and any other
// std::exception (every Poco exception not caught above included), ends the search and is
// rethrown. An empty list, or failure on every API, returns an empty pointer.
boost::shared_ptr<Device> Device_Manager::create_device(const std::vector<std::string>& apis,
                                                        const Endpoint& endpoint,
                                                        const Credentials& credentials,
                                                        const Cancel_Event& cancel,
                                                        const boost::posix_time::time_duration& timeout)
{
    for (const std::string& api : apis) {
        log(Log_Level::info) << "Trying " << Escaped{api} << " for endpoint " << endpoint << "...\n";
        // Exception texts may carry a camera's words: escaped on the way out.
        try {
            // Each attempt gets the whole timeout, so the total time grows with the number of APIs
            // tried.
            return implementation_->factory(api)(api, endpoint, credentials, timeout, cancel);
        } catch (const Poco::ProtocolException& e) {
            log(Log_Level::info) << "Failed, error message \"" << Escaped{e.message()} << "\"\n";
        } catch (const Poco::Net::NoMessageException& e) {
            log(Log_Level::info) << "No response received, error message \"" << Escaped{e.message()}
                                 << "\"\n";
        } catch (const Poco::Net::NotAuthenticatedException& e) {
            // Before HTTPException, from which it derives.
            log(Log_Level::info) << "Not authenticated, error message \"" << Escaped{e.message()} << "\"\n";
            throw;
        } catch (const Poco::Net::HTTPException& e) {
            log(Log_Level::info) << "Server failed, error message \"" << Escaped{e.message()} << "\"\n";
        } catch (const std::exception& e) {
            const std::string what = e.what();
            log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Exception, error message \"" << Escaped{what}
                                  << "\"\n";
            throw;
        }
    }
    log(Log_Level::notice) << "No device could be created for " << endpoint << '\n';
    return boost::shared_ptr<Device>();
}

boost::shared_ptr<Device> Device_Manager::create_device(const Endpoint& endpoint,
                                                        const Credentials& credentials,
                                                        const Cancel_Event& cancel,
                                                        const boost::posix_time::time_duration& timeout)
{
    // Tries APIs in the order supported_apis() lists them, scripts at their place among the
    // built-in drivers.
    return create_device(supported_apis(), endpoint, credentials, cancel, timeout);
}

void Device_Manager::start_discovery(Discovery_Listener& listener)
{
    // The listener must outlive the discovery: only its address is kept.
    Discovery_Listener* target = &listener;
    start_discovery([target](const Endpoint& e, const Endpoint_Information& i) { target->on_found(e, i); },
                    [target](const Endpoint& e) { target->on_lost(e); });
}

void Device_Manager::start_discovery(const Found_Callback& found)
{
    // Passes a no-op rather than an empty function, so on_lost still removes lost endpoints from
    // the set and they can be reported as found again.
    start_discovery(found, [](const Endpoint&) {});
}

// The callbacks are stored before any finder starts. Each finder gets lambdas that refer to the
// implementation, which stays valid as long as the manager lives.
void Device_Manager::start_discovery(const Found_Callback& found, const Lost_Callback& lost)
{
    Implementation& impl = *implementation_;
    impl.found = found;
    impl.lost = lost;
    for (Finder& finder : impl.finders)
        finder.start([&impl](const Endpoint& e, const Endpoint_Information& i) { impl.on_found(e, i); },
                     [&impl](const Endpoint& e) { impl.on_lost(e); });
}

// Clearing the set means that after a restart every endpoint found is reported again.
void Device_Manager::stop_discovery()
{
    for (Finder& finder : implementation_->finders)
        finder.stop();
    Poco::Mutex::ScopedLock lock(implementation_->mutex);
    implementation_->known.clear();
}

// Script names go in just before the driver at index scripts_position. For drivers A, B and C with
// position 1, the order is A, the scripts, B, C. The list comes from the shared table, not the
// manager's copy.
std::vector<std::string> Device_Manager::supported_apis()
{
    std::vector<std::string> apis;
    const std::vector<Built_In_Driver>& drivers = built_in_drivers();
    for (std::size_t i = 0; i < drivers.size(); ++i) {
        if (i == scripts_position)
            Scripting::get_scripts(apis);
        apis.emplace_back(drivers[i].api);
    }
    return apis;
}

// Only a built-in API can be replaced, and any other name throws NotFoundException. The change
// affects only this manager's copy of the table.
void Device_Manager::set_factory(const std::string& api, const Device_Factory& factory)
{
    Implementation::Driver* driver = implementation_->built_in(api);
    if (!driver)
        throw Poco::NotFoundException("Not a built-in device API", api);
    driver->factory = factory;
}

// Used for every API name that is not built in.
void Device_Manager::set_script_factory(const Device_Factory& factory)
{
    implementation_->script_driver = factory;
}

} // namespace Orbisk

/*
 * Creates the library's managers lazily on first request, each under one mutex: one device
 * manager, one HTTP stream manager, and a pool of RTSP stream managers sized from a processor
 * count. The pool's managers are handed out in turn. The destructor releases all of them in a
 * fixed order.
 */
#include "orbisk/root.h"

#include "orbisk/interpolation.h"

#include <thread>

namespace Orbisk {

namespace {

unsigned hardware_processor_count()
{
    return std::thread::hardware_concurrency();
}

const unsigned max_rtsp_stream_managers = 16;

} // namespace

// The count function is read only once, when the RTSP pool is first built.
Root::Root() : Root(hardware_processor_count) {}

Root::Root(const boost::function<unsigned()>& processor_count) : processor_count_(processor_count)
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

Root::~Root()
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Finalizing\n";
    // First to last, then HTTP, then the device manager: the order in which
    // their threads and sessions are let go is part of the contract.
    while (!rtsp_stream_managers_.empty())
        rtsp_stream_managers_.erase(rtsp_stream_managers_.begin());
    http_stream_manager_.reset();
    device_manager_.reset();
}

Device_Manager& Root::device_manager()
{
    boost::mutex::scoped_lock lock(mutex_);
    if (!device_manager_) {
        log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Creating device manager\n";
        device_manager_.reset(new Device_Manager);
    }
    return *device_manager_;
}

HTTP_Stream_Manager& Root::http_stream_manager()
{
    boost::mutex::scoped_lock lock(mutex_);
    if (!http_stream_manager_) {
        log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Creating HTTP stream manager\n";
        http_stream_manager_.reset(new HTTP_Stream_Manager);
    }
    return *http_stream_manager_;
}

RTSP_Stream_Manager& Root::rtsp_stream_manager()
{
    boost::mutex::scoped_lock lock(mutex_);
    if (rtsp_stream_managers_.empty()) {
        // hardware_concurrency may return 0 when the count is unknown. The clamp turns 0 into 1
        // and, for example, 32 into 16.
        const unsigned count = clamp(processor_count_(), 1u, max_rtsp_stream_managers);
        for (unsigned i = 0; i < count; ++i)
            rtsp_stream_managers_.push_back(new RTSP_Stream_Manager);
        log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << rtsp_stream_managers_.size()
                              << " RTSP stream managers\n";
    }
    // The pool never changes size after it is built, so turn_ stays in range. With four managers,
    // successive calls get 0, 1, 2, 3, 0.
    RTSP_Stream_Manager& manager = rtsp_stream_managers_[turn_];
    turn_ = (turn_ + 1) % rtsp_stream_managers_.size();
    return manager;
}

} // namespace Orbisk

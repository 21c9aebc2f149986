#ifndef ORBISK_ROOT_H
#define ORBISK_ROOT_H

#include "orbisk/device_manager.h"
#include "orbisk/generic_types.h"
#include "orbisk/http_stream_manager.h"
#include "orbisk/rtsp_stream_manager.h"
#include "orbisk/stream_managers.h"

#include <boost/function.hpp>
#include <boost/ptr_container/ptr_vector.hpp>
#include <boost/thread/mutex.hpp>

#include <memory>

namespace Orbisk {

// The library's single top-level object. It owns the device manager, the
// HTTP stream manager and a pool of RTSP stream managers, each made on first
// request. Construct one before using the library; destroy it after every
// device and stream handle has been released.
class Root : public Generic_Singleton<Root>, public Stream_Managers {
public:
    Root();
    // For tests: the processor count that sizes the RTSP pool.
    explicit Root(const boost::function<unsigned()>& processor_count);
    ~Root() override;

    // Both singletons' instance() name this object.
    using Generic_Singleton<Root>::instance;

    Device_Manager& device_manager();
    HTTP_Stream_Manager& http_stream_manager() override;
    RTSP_Stream_Manager& rtsp_stream_manager() override;

private:
    boost::mutex mutex_;
    boost::function<unsigned()> processor_count_;
    std::unique_ptr<Device_Manager> device_manager_;
    std::unique_ptr<HTTP_Stream_Manager> http_stream_manager_;
    boost::ptr_vector<RTSP_Stream_Manager> rtsp_stream_managers_;
    unsigned turn_ = 0;
};

} // namespace Orbisk

#endif

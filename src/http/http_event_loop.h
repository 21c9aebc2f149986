#ifndef ORBISK_SRC_HTTP_EVENT_LOOP_H
#define ORBISK_SRC_HTTP_EVENT_LOOP_H

#include <boost/asio/io_service.hpp>

#include <atomic>

namespace Orbisk {

// The event loop of the HTTP media sessions, shared by the manager and every
// session: a session's sockets and timer must not outlive the loop they are
// registered with, and a handle may be released after the manager is gone.
struct HTTP_Event_Loop {
    boost::asio::io_service io_service;
    // Set once the loop thread has ended for good; from then on nothing runs
    // the loop, and a session's stop needs no hand-over.
    std::atomic<bool> finished{false};
};

} // namespace Orbisk

#endif

#ifndef ORBISK_SRC_DRIVERS_I_PRO_KEEP_ALIVE_SENDER_H
#define ORBISK_SRC_DRIVERS_I_PRO_KEEP_ALIVE_SENDER_H

#include "orbisk/generic_types.h"
#include "orbisk/http_client.h"
#include "orbisk/media_types.h"

#include <Poco/Event.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace Orbisk {
namespace Panasonic {
namespace i_Pro {

class Keep_Alive_Queue;

// Sends the keep-alive requests of a camera's streams from a thread of its own, over an HTTP client of its
// own; the frame callbacks only ask for a request here. Sent from the frame callback itself, a keep-alive
// would block the HTTP stream manager's one loop thread, which receives every HTTP stream of the process,
// until the camera answers: up to the request's deadline, twice the network timeout, and longer while an
// answer trickles in. Meanwhile no HTTP stream of any camera would get a frame, and releasing any HTTP
// stream would wait for it too (a session stops on the loop thread); a camera that takes the connection and
// never answers would do so once per interval per stream. Sent over the device's client, the request would
// also share one HTTP session with the caller's thread, which uses it at the same time.
class Keep_Alive_Sender {
public:
    Keep_Alive_Sender(const Endpoint& endpoint, const Credentials& credentials,
                      const boost::posix_time::time_duration& timeout);
    // Stops the thread; a request in flight is cut off within half a second.
    ~Keep_Alive_Sender();
    Keep_Alive_Sender(const Keep_Alive_Sender&) = delete;
    Keep_Alive_Sender& operator=(const Keep_Alive_Sender&) = delete;

    // A frame callback that hands each frame to deliver and, with the first frame that arrives once the
    // interval has passed since the callback was made or since its last request, asks for the request
    // target (path and query). A target already waiting is not asked for twice, so a camera slower to answer
    // than the interval builds up no queue of requests; a request that fails is logged. The callback holds
    // no pointer to the sender or its control: requests asked for after the sender is gone are dropped.
    Frame_Callback pacing(const Frame_Callback& deliver, const std::string& target,
                          std::chrono::steady_clock::duration interval);

private:
    void run_();

    std::shared_ptr<Keep_Alive_Queue> queue_;
    boost::shared_ptr<Poco::Event> cancel_;
    HTTP_Client client_;
    std::thread thread_;
};

} // namespace i_Pro
} // namespace Panasonic
} // namespace Orbisk

#endif

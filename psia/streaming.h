#ifndef PSIA_STREAMING_H
#define PSIA_STREAMING_H

#include "psia/service.h"
#include "psia/types.h"

#include <string>
#include <vector>

namespace PSIA {

// "/PSIA/Streaming": the encoded streams and their RTSP addresses.
class Streaming : public Service {
public:
    explicit Streaming(const std::shared_ptr<HTTP_Client>& client);

    // GET "/PSIA/Streaming/channels".
    std::vector<Streaming_Channel> channels(bool capabilities);
    // PUT of the whole channel to the path of its id.
    void update_channel(const Streaming_Channel& channel);
    // "rtsp://[user:password@]host[:port]/PSIA/Streaming/channels/<id>", the port when the channel reports
    // one; no request. The user information is percent-encoded, so a password holding '@', ':' or '/'
    // cannot move the stream to another host; it is left out when user name and password are both empty.
    std::string stream_url(const Streaming_Channel& channel);
};

} // namespace PSIA

#endif

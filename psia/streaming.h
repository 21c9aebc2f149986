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
    ~Streaming() override;

    // The availability probe of "/PSIA/Streaming/description".
    bool supported() override;

    // GET "/PSIA/Streaming/channels".
    std::vector<Streaming_Channel> channels(bool capabilities);
    // PUT of the whole channel to the path of its id.
    void update_channel(const Streaming_Channel& channel);
    // "rtsp://[user:password@]host[:port]/PSIA/Streaming/channels/<id>", the port when the channel reports
    // one; no request, and nothing raised. The user information is there when the user name or the
    // password is not empty; both, and the id, are percent-encoded.
    std::string stream_url(const Streaming_Channel& channel);

private:
    std::unique_ptr<Service_Private> priv_;
};

} // namespace PSIA

#endif

#ifndef OBK_TESTS_PSIA_SERVICES_H
#define OBK_TESTS_PSIA_SERVICES_H

// The five PSIA services on the driver's transport, talking to a fake PSIA camera: the fixture of the
// client library's tests.

#include "fake_psia_camera.h"

#include "drivers/psia/client.h"

#include "psia/audio.h"
#include "psia/ptz.h"
#include "psia/streaming.h"
#include "psia/system.h"
#include "psia/video.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <memory>

namespace test_support {

// The driver's transport, set to the endpoint and credentials as the device sets it.
inline std::shared_ptr<Orbisk::PSIA::Client> make_psia_client(const Orbisk::Endpoint& endpoint,
                                                              const Orbisk::Credentials& credentials,
                                                              const Orbisk::Cancel_Event& cancel = {})
{
    auto client = std::make_shared<Orbisk::PSIA::Client>(boost::posix_time::seconds(10), cancel);
    client->set_host(endpoint.host);
    client->set_port(endpoint.port);
    client->set_user(credentials.username);
    client->set_password(credentials.password);
    return client;
}

struct Psia_Services {
    explicit Psia_Services(const Orbisk::Credentials& credentials = Orbisk::Credentials(),
                           int rtsp_port = 554)
        : camera(rtsp_port), client(make_psia_client(camera.endpoint(), credentials)), system(client),
          video(client), audio(client), streaming(client), ptz(client)
    {
    }

    Fake_Psia_Camera camera;
    std::shared_ptr<Orbisk::PSIA::Client> client;
    PSIA::System system;
    PSIA::Video video;
    PSIA::Audio audio;
    PSIA::Streaming streaming;
    PSIA::PTZ ptz;
};

} // namespace test_support

#endif

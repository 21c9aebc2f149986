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

struct Psia_Services {
    explicit Psia_Services(const Orbisk::Credentials& credentials = Orbisk::Credentials(),
                           int rtsp_port = 554)
        : camera(rtsp_port),
          client(std::make_shared<Orbisk::PSIA::Client>(
              camera.endpoint(), credentials, boost::posix_time::seconds(10), Orbisk::Cancel_Event())),
          system(client), video(client), audio(client), streaming(client), ptz(client)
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

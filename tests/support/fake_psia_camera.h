#ifndef OBK_TESTS_FAKE_PSIA_CAMERA_H
#define OBK_TESTS_FAKE_PSIA_CAMERA_H

// A fake PSIA camera for tests and the bundled test camera: a Fake_Http_Camera whose routes answer the
// PSIA resources with the canned documents of psia_documents.h.
//
// Quick start:
//
//   Fake_Psia_Camera camera(rtsp_port);           // listening at once, every service present
//   camera.http().require_auth({{Auth_Scheme::basic}, "psia", "admin", "secret"});
//   camera.set_document("/PSIA/Streaming/channels", xml);
//   camera.set_answer("/PSIA/PTZ/description", Answer::with_status(404));
//   Orbisk::PSIA::Device device(camera.endpoint(), {"admin", "secret"}, ...);
//   camera.requests()[0].target
//
// Resources. Each resource path answers a GET with its document (status 200, "application/xml"), also
// with "/capabilities" appended; a PUT replaces the document with its body (so what was written reads
// back), and a PUT or any other method gets 200 with an empty body. The five service descriptions, the
// device information, the video input channels (list, channels 1 and 2), the audio channels,
// the streaming channels, the PTZ channels, channel 1's presets and the writable paths of channel 1
// (streaming channel, video input, presets 1 and 2 and their goto, continuous move) are built in.
// set_document() replaces or adds a document; set_answer() answers a path (both forms) with any
// Fake_Http_Camera answer regardless of the method. Paths without a route get 404.
//
// Threads. As Fake_Http_Camera: requests are answered on its connection threads; all public functions may
// be called from any thread.

#include "fake_http_camera.h"

#include "orbisk/generic_types.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace test_support {

// The video of the streaming channel: its current size and whether it offers option lists (H.264 and
// MJPEG, 1280x720 and 640x480) or only what it sends.
struct Video_Size {
    int width = 1280;
    int height = 720;
    bool option_lists = true;
};

class Fake_Psia_Camera {
public:
    // The streaming channel reports the RTSP port given.
    explicit Fake_Psia_Camera(int rtsp_port = 554, const Video_Size& video = Video_Size());

    std::uint16_t port() const { return http_.port(); }
    Orbisk::Endpoint endpoint() const { return http_.endpoint(); }
    Fake_Http_Camera& http() { return http_; }

    void set_document(const std::string& path, const std::string& document);
    void set_answer(const std::string& path, const Answer& answer);

    std::vector<Recorded_Request> requests() const { return http_.requests(); }
    // The requests of one method, in order.
    std::vector<Recorded_Request> requests(const std::string& method) const;

private:
    Answer answer_(const std::string& path, const Recorded_Request& request);
    void add_route_(const std::string& path);

    mutable std::mutex mutex_;
    std::map<std::string, std::string> documents_;
    std::map<std::string, Answer> answers_;
    Fake_Http_Camera http_;
};

} // namespace test_support

#endif

#include "test_camera.h"

#include "jpeg_picture_source.h"
#include "psia_documents.h"

#include <iostream>

namespace test_support {

namespace {

const char* const boundary = "obk-test-camera-picture";

std::string multipart_head()
{
    return std::string("HTTP/1.0 200 OK\r\n"
                       "Content-Type: multipart/x-mixed-replace; boundary=") +
           boundary +
           "\r\n"
           "Cache-Control: no-cache\r\n"
           "Connection: close\r\n\r\n";
}

std::string jpeg_part(const std::string& picture)
{
    return std::string("--") + boundary +
           "\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(picture.size()) + "\r\n\r\n" +
           picture + "\r\n";
}

void stream_pictures(Stream_Writer& writer)
{
    // A wait bounded well below a second, so that a stopping camera is
    // noticed at once.
    const std::chrono::milliseconds wait(200);
    try {
        Jpeg_Picture_Source pictures;
        if (!writer.write(multipart_head()))
            return;
        std::string picture;
        while (!writer.stopping()) {
            if (pictures.next(picture, wait) && !writer.write(jpeg_part(picture)))
                return;
        }
    } catch (const std::exception& failure) {
        // On the connection's own thread: nobody else to tell.
        std::cerr << "test camera: " << failure.what() << '\n';
    }
}

// What the ONVIF face reports: the standard fake camera, described as what
// it is and cut down to the one video and one audio encoding that the RTSP
// mount "/av" really sends, so that every pair the media test selects
// streams; with its imaging and PTZ services, so that obk_test tests those
// too.
void describe_onvif_face(Onvif_State& state, const std::string& authority, const std::string& stream_uri)
{
    state.manufacturer = "Orbisk";
    state.model = "obk_test_camera";
    state.hardware_id = "TEST-1";
    state.reported_authority = authority;
    state.report_imaging = true;
    state.report_ptz = true;
    state.stream_uri = stream_uri;

    const Fake_Resolution size{160, 120};
    Fake_Video_Source& source = state.video_sources.at(0);
    source.framerate = 10;
    source.resolution = size;
    Fake_Video_Encoder_Configuration& video = state.video_encoder_configurations.at(0);
    video.resolution = size;
    video.frame_rate_limit = 10;
    video.bitrate_limit = 128;
    video.jpeg_resolutions.clear();
    video.mpeg4_resolutions.clear();
    video.h264_resolutions = {size};
    state.profiles.at(0).ptz = state.ptz_configurations.at(0).token;
}

// The address of the PSIA streaming channel "1" on the RTSP face.
const char* const psia_mount = "/PSIA/Streaming/channels/1";

// What the PSIA face reports of its streaming channel: the size that the mount sends, without other
// options, so that the one configuration the driver derives streams.
Video_Size psia_video()
{
    Video_Size size;
    size.width = 160;
    size.height = 120;
    size.option_lists = false;
    return size;
}

} // namespace

const char* const Test_Camera::multipart_target = "/video.mjpg";

Answer multipart_jpeg_stream()
{
    return Answer::streamed(stream_pictures);
}

Test_Camera::Test_Camera() : rtsp_(), psia_(0, psia_video())
{
    rtsp_.add_mount(psia_mount, RTSP_Test_Server::h264_video() + " " + RTSP_Test_Server::pcmu_audio("pay1"));
    rtsp_.start();
    psia_.set_document("/PSIA/Streaming/channels",
                       psia_documents::streaming_channel_list(rtsp_.port(), 160, 120, false));
    const std::string authority = "127.0.0.1:" + std::to_string(onvif_.port());
    onvif_.edit([&](Onvif_State& state) { describe_onvif_face(state, authority, rtsp_url()); });
    http().route(multipart_target, multipart_jpeg_stream());
}

Test_Camera::~Test_Camera() = default;

std::string Test_Camera::rtsp_url() const
{
    return rtsp_.url("/av");
}

std::string Test_Camera::http_url() const
{
    return "http://127.0.0.1:" + std::to_string(onvif_.port()) + multipart_target;
}

std::string Test_Camera::onvif_url() const
{
    return "http://127.0.0.1:" + std::to_string(onvif_.port()) + "/onvif/device_service";
}

std::string Test_Camera::psia_url() const
{
    return "http://127.0.0.1:" + std::to_string(psia_.port()) + "/PSIA";
}

std::vector<Test_Camera::Url> Test_Camera::urls() const
{
    return {{"rtsp", rtsp_url()}, {"http", http_url()}, {"onvif", onvif_url()}, {"psia", psia_url()}};
}

} // namespace test_support

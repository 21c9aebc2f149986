#include "test_camera.h"

#include "jpeg_picture_source.h"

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

} // namespace

const char* const Test_Camera::multipart_target = "/video.mjpg";

Answer multipart_jpeg_stream()
{
    return Answer::streamed(stream_pictures);
}

Test_Camera::Test_Camera()
{
    rtsp_.start();
    http_.route(multipart_target, multipart_jpeg_stream());
}

Test_Camera::~Test_Camera() = default;

std::string Test_Camera::rtsp_url() const
{
    return rtsp_.url("/av");
}

std::string Test_Camera::http_url() const
{
    return "http://127.0.0.1:" + std::to_string(http_.port()) + multipart_target;
}

std::vector<Test_Camera::Url> Test_Camera::urls() const
{
    return {{"rtsp", rtsp_url()}, {"http", http_url()}};
}

} // namespace test_support

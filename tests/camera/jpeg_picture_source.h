#ifndef OBK_TESTS_JPEG_PICTURE_SOURCE_H
#define OBK_TESTS_JPEG_PICTURE_SOURCE_H

#include <gst/gst.h>

#include <chrono>
#include <string>

namespace test_support {

// Live JPEG pictures, 10 a second at 320x240, of a moving test pattern, made
// by GStreamer (videotestsrc, jpegenc) from construction to destruction.
// Pictures that nobody takes in time are dropped, so a slow reader always
// gets recent ones. Used from one thread at a time.
class Jpeg_Picture_Source {
public:
    // Throws std::runtime_error when the pipeline cannot be made or started.
    Jpeg_Picture_Source();
    ~Jpeg_Picture_Source();
    Jpeg_Picture_Source(const Jpeg_Picture_Source&) = delete;
    Jpeg_Picture_Source& operator=(const Jpeg_Picture_Source&) = delete;

    // Waits, bounded, for the next picture; false when none came in time.
    // Throws std::runtime_error once the pipeline has failed or ended.
    bool next(std::string& picture, std::chrono::milliseconds timeout);

private:
    void throw_if_failed_();

    GstElement* pipeline_ = nullptr;
    GstElement* sink_ = nullptr;
};

} // namespace test_support

#endif

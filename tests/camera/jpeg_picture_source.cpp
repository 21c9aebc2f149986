/*
 * Runs a live GStreamer pipeline that encodes a moving test pattern to JPEG into an app sink and
 * hands out the encoded pictures one by one. The constructor parses and starts the pipeline and
 * keeps the sink it finds by name; next pulls a sample within a timeout and copies its bytes. When
 * nothing arrives, throw_if_failed_ turns a pending bus error or end of stream into an exception.
 * The destructor stops the pipeline before releasing both references.
 */
#include "jpeg_picture_source.h"

#include <gst/app/gstappsink.h>

#include <stdexcept>

namespace test_support {

namespace {

const char* const description =
    "videotestsrc is-live=true pattern=ball ! video/x-raw,width=320,height=240,framerate=10/1"
    " ! jpegenc quality=75 ! appsink name=pictures max-buffers=2 drop=true sync=false";

std::string error_text(GError* error)
{
    // The message is copied before the error is freed; a null error or message gives "unknown
    // error".
    const std::string text = error && error->message ? error->message : "unknown error";
    if (error)
        g_error_free(error);
    return text;
}

} // namespace

Jpeg_Picture_Source::Jpeg_Picture_Source()
{
    gst_init(nullptr, nullptr);
    GError* error = nullptr;
    pipeline_ = gst_parse_launch(description, &error);
    // gst_parse_launch can return a pipeline and still set an error, so both are checked and such
    // a pipeline is released.
    if (!pipeline_ || error) {
        if (pipeline_)
            gst_object_unref(pipeline_);
        throw std::runtime_error("cannot make the JPEG pipeline: " + error_text(error));
    }
    // gst_bin_get_by_name returns a reference of its own, released in the destructor and on the
    // failure path below.
    sink_ = gst_bin_get_by_name(GST_BIN(pipeline_), "pictures");
    if (!sink_ || gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        if (sink_)
            gst_object_unref(sink_);
        // The pipeline is brought to NULL before its last reference goes.
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
        throw std::runtime_error("cannot start the JPEG pipeline");
    }
}

Jpeg_Picture_Source::~Jpeg_Picture_Source()
{
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(sink_);
    gst_object_unref(pipeline_);
}

bool Jpeg_Picture_Source::next(std::string& picture, std::chrono::milliseconds timeout)
{
    GstSample* sample = gst_app_sink_try_pull_sample(
        GST_APP_SINK(sink_), static_cast<GstClockTime>(timeout.count()) * GST_MSECOND);
    if (!sample) {
        throw_if_failed_();
        return false;
    }
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    // When the buffer cannot be mapped, picture keeps its old content and false is returned.
    const bool mapped = buffer && gst_buffer_map(buffer, &map, GST_MAP_READ);
    if (mapped) {
        picture.assign(reinterpret_cast<const char*>(map.data), map.size);
        gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    return mapped;
}

void Jpeg_Picture_Source::throw_if_failed_()
{
    GstBus* bus = gst_element_get_bus(pipeline_);
    // Takes only error messages, without blocking; other messages stay on the bus.
    GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    if (message) {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        gst_message_unref(message);
        throw std::runtime_error("the JPEG pipeline failed: " + error_text(error));
    }
    if (gst_app_sink_is_eos(GST_APP_SINK(sink_)))
        throw std::runtime_error("the JPEG pipeline ended");
}

} // namespace test_support
